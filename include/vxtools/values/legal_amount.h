// Amounts as users type them: checking and tidying the text, and reading its number.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vxplatform/types.h"
#include "vxtools/export.h"

// What a field accepts. Without any of these it takes money: two decimals, within money's limit. The first
// four allow five decimals, and a percent or a quantity has the limit of a quantity.
inline constexpr uint32_t kAmountMayBePercent = 0x00000010;
inline constexpr uint32_t kAmountIsRate = 0x00000020;
inline constexpr uint32_t kAmountIsPercent = 0x00000100;  // Whether or not the '%' was typed.
inline constexpr uint32_t kAmountIsQuantity = 0x00000800;
inline constexpr uint32_t kAmountNoAutoDecimal = 0x00004000;
inline constexpr uint32_t kAmountIsTime = 0x00040000;  // A duration; the options of TimeType::SetTime apply.
inline constexpr uint32_t kAmountAutoDecimalInQuantity = 0x00080000;

inline constexpr HRESULT kAmountMustNotBePercent = MakeResult(0x80041580);
inline constexpr HRESULT kAmountIsNoTime = MakeResult(0x80041581);
inline constexpr HRESULT kAmountHasTwoDecimalPoints = MakeResult(0x80041582);
inline constexpr HRESULT kAmountHasOverTwoDecimals = MakeResult(0x80041583);
inline constexpr HRESULT kAmountHasMisplacedSign = MakeResult(0x80041584);
inline constexpr HRESULT kAmountHasBadCharacter = MakeResult(0x80041585);
inline constexpr HRESULT kAmountIsTooLarge = MakeResult(0x80041586);
inline constexpr HRESULT kAmountHasOverFiveDecimals = MakeResult(0x80041587);

// The bytes that LegalAmount needs beyond the length of a text that it rewrites.
inline constexpr size_t kLegalAmountSpareRoom = 32;

// S_OK when `text` is blank or an amount, E_FAIL when it is null; else one of the codes above, and with
// `showMessages` a warning to the user.
//
// The text is tidied as far as the check gets: spaces and grouping separators go, a trailing sign moves to
// the front, a duration takes its display form, and if the user prefers automatic decimals "1234" becomes
// "12.34".
VXTOOLS_API HRESULT LegalAmount(char* text, uint32_t options, bool showMessages);
// The same on a copy, or E_OUTOFMEMORY.
VXTOOLS_API HRESULT LegalAmount(const char* text, uint32_t options, bool showMessages);

// The decimal number at the start of `text`, written with the system's decimal separator; 0 without one.
VXTOOLS_API double LocaleStringToDouble(const char* text);

// 10 to the power `n`, and 0 for a negative `n`. From 10 on it fails a check and answers 1.
VXTOOLS_API int32_t lpow10(int n);
