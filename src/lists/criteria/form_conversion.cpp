// EditToCrit: from the editable form to the record.
#include <algorithm>
#include <cstring>
#include <span>

#include "lists/criteria/clone.h"
#include "lists/criteria/form_dates.h"
#include "lists/criteria/list_slots.h"
#include "vxtools/lists/criteria/criteria_editing.h"

namespace {

using Form = TCritEditTag;

// A byte of the form and its place in `flags1`.
struct FlagRow {
  // Apart from kNonZero, the value is itself the mask that FlagsOf lays over the byte.
  enum Reading : uint8_t { kNonZero = 0, kLowBit = 0x1, kTwoLowBits = 0x3 };

  uint8_t CritEditValues::*byte;
  int shift;
  Reading reading = kNonZero;
};

// The rows are joined by OR, so no two may share a bit. A row with kTwoLowBits also takes the bit
// after its shift: 7 and 8, 15 and 16, 24 and 25.
constexpr FlagRow kFlagRows[] = {
    {&Form::flagBit2, 2},
    {&Form::flagBit5, 5},
    {&Form::nothingMatches, 6},
    {&Form::flagBits7To8, 7, FlagRow::kTwoLowBits},
    {&Form::flagBit9, 9},
    {&Form::flagBit14, 14},
    {&Form::flagBits15To16, 15, FlagRow::kTwoLowBits},
    {&Form::flagBit17, 17},
    {&Form::flagBit19, 19},
    {&Form::flagBit20, 20},
    {&Form::flagBit21, 21, FlagRow::kLowBit},
    {&Form::flagBit22, 22, FlagRow::kLowBit},
    {&Form::flagBit23, 23},
    {&Form::flagBits24To25, 24, FlagRow::kTwoLowBits},
    {&Form::flagBit28, 28},
    {&Form::flagBit29, 29},
    {&Form::flagBit30, 30},
};

uint32_t FlagsOf(const Form& form) {
  uint32_t flags = 0;
  for (const FlagRow& row : kFlagRows) {
    const uint32_t byte = form.*row.byte;
    // In a kNonZero row, a byte of 4 with shift 5 gives 0x20. In a kTwoLowBits row, a byte of 3
    // with shift 7 gives 0x180, while a byte of 4 gives nothing.
    flags |= (row.reading == FlagRow::kNonZero ? byte != 0 : byte & row.reading) << row.shift;
  }
  return flags;
}

void ClearAfterNul(std::span<char> text) {
  // The search stops one short of the end, so the last character is always cleared and a text
  // without a NUL gets one.
  std::ranges::fill(text.subspan(strnlen(text.data(), text.size() - 1)), '\0');
}

// Records are compared over the whole width of their texts, so what editing has left behind a NUL must go.
void CopySharedFields(const Form& form, TCritType& crit) {
  // The casts assign only the base classes that form and record have in common.
  static_cast<CritExactFields&>(crit) = form;
  static_cast<CritLooseFields&>(crit) = form;

  const std::span<char> texts[] = {
      crit.docNumFrom, crit.docNumTo, crit.selectorText, crit.text1,  crit.text2,  crit.text3,  crit.text4,
      crit.text5,      crit.text6,    crit.text7,        crit.text8,  crit.text9,  crit.text10, crit.text11,
      crit.text12,     crit.text14,   crit.text15,       crit.text16, crit.text17, crit.text18, crit.text19};
  for (const std::span<char> text : texts) ClearAfterNul(text);
  for (auto& text : crit.customFieldText) ClearAfterNul({text, sizeof text});
}

void ConvertDates(Form& form, TCritType& crit) {
  // Expanding works on the caller's form itself, which is why it is not const here. It has to come
  // before the copying, which reads the resulting dates.
  for (const auto range : kFormDateRanges) ExpandDateCrit(&(form.*range));
  ExpandDateCrit(&form.relativeCrit);

  const auto copy = [](const DateCritTag& range, DateType32& from, DateType32& to) {
    from = range.from;
    to = range.to;
  };
  copy(form.range1, crit.range1From, crit.range1To);
  copy(RelativeRangeOf(form), crit.relativeFrom, crit.relativeTo);
  copy(form.range3, crit.range3From, crit.range3To);
  copy(form.range4, crit.range4From, crit.range4To);
  copy(form.range5, crit.range5From, crit.range5To);
  // This range is not in kFormDateRanges, so it is copied just as the form has it.
  copy(form.range6, crit.range6From, crit.range6To);
  copy(form.range7, crit.range7From, crit.range7To);
  copy(form.range8, crit.range8From, crit.range8To);
  if (form.useBaseDate) crit.baseDate = LegalOrNull(form.baseDate);
}

bool IsInUse(const EdListCritTag& slot) {
  // Unlike Restricts, this ignores kCritKeepCode but counts a positive kind.
  return slot.code != kCritAll || slot.bits || (slot.flags & kCritRestrictingFlags) != 0 || slot.kind > 0;
}

void ConvertLists(const Form& form, TCritType& crit) {
  for (const ListSlot& slot : kListSlots) {
    EdListCritEditToCrit(&crit.listCrit[slot.inRecord], &form.listCrit[slot.inForm], slot.list,
                         slot.conversionMode);
  }
  // The converted slots are examined, so this has to follow the loop.
  if (IsInUse(crit.listCrit[CritSlot::kNames3]) || IsInUse(crit.listCrit[CritSlot::kNames4])) {
    for (const int need : kNeedsForNames3And4) crit.needs[need] = 1;
  }
}

// A choice and its variant have one code in the record. Anything else is passed on.
uint8_t RecordSelector(uint8_t formCode) {
  constexpr uint8_t kByChoice[] = {12, 10, 11, 13};
  constexpr size_t kChoices = std::size(kByChoice);
  // Codes 1 to 4 are the choices and 5 to 8 their variants. Code 6 gives (6 - 1) % 4 = 1 and so
  // 10, the same as code 2; 0 and codes from 9 up stay as they are.
  return formCode >= 1 && formCode <= 2 * kChoices ? kByChoice[(formCode - 1) % kChoices] : formCode;
}

void ConvertSelector(const Form& form, TCritType& crit) {
  crit.selectorCode = RecordSelector(form.selectorCode);
  // Both needs are judged by the form, before any translation of the code.
  crit.needs[kNeedSelector] = form.selectorCode != 0;
  crit.needs[kNeedSelectorText] = form.selectorText[0] != '\0';
}

}  // namespace

// Builds a new record that the caller owns, or answers null if none could be made. The form
// remains the caller's, but its date criteria come back expanded.
TCritType* EditToCrit(TCritEditTag* form) {
  TCritType* crit = GetTCrit();
  if (!crit) return nullptr;

  CopySharedFields(*form, *crit);
  ConvertDates(*form, *crit);
  ConvertLists(*form, *crit);
  ConvertSelector(*form, *crit);
  crit->SetView(form->GetView());
  // This replaces the whole word, so whatever default flags1 had is gone.
  crit->flags1 = FlagsOf(*form);
  crit->long7 = form->signedOpt;  // NOLINT(bugprone-signed-char-misuse): a number, and not a character.
  // The record deletes its text vector, so it needs one of its own.
  crit->textVector = Clone(form->textVector);
  return crit;
}
