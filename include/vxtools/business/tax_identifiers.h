// Checking and laying out tax identification numbers.
//
// Each object works in place on a text that stays the caller's, and copies share it. The text may grow, so
// its buffer needs kIDTextSize bytes at least. An empty text is always valid.
//
// BizLogicVerify answers S_OK or a code below, and shows nothing. Verify answers whether that succeeded and,
// unless it is to be `quiet`, tells the user what is wrong. Format answers whether it has laid the text out.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vxplatform/types.h"
#include "vxtools/export.h"

inline constexpr size_t kIDTextSize = 24;

inline constexpr HRESULT kInvalidSSN = MakeResult(0x80042750);
// These two are for derived classes with stricter rules.
inline constexpr HRESULT kInvalidSSNArea = MakeResult(0x80042751);
inline constexpr HRESULT kInvalidSSNGroup = MakeResult(0x80042752);
inline constexpr HRESULT kInvalidFederalID = MakeResult(0x80042753);

class VXTOOLS_API IDType {
 public:
  explicit IDType(char* text) : m_text(text) {}
  virtual ~IDType();

  virtual bool Verify(bool quiet) = 0;
  virtual bool Format() = 0;

 protected:
  char* m_text;
};

// An employer identification number, "12-3456789": nine digits, all among the first ten characters. The
// host's words for "applied for", or the first of them, are valid too.
class VXTOOLS_API FederalIDType : public IDType {
 public:
  using IDType::IDType;

  bool Verify(bool quiet) override;
  // Spells "applied for" out. A text of fewer than nine digits stays as it is.
  bool Format() override;
  virtual HRESULT BizLogicVerify();
};

// A social security number, "123-45-6789": nine digits, with anything between them.
class VXTOOLS_API SSNType : public IDType {
 public:
  // Already runs HasAppliedFor.
  explicit SSNType(char* text);

  bool Verify(bool quiet) override;
  // A text of fewer than nine digits stays as it is.
  bool Format() override;
  virtual HRESULT BizLogicVerify();

  // Whether the text said "applied for". If so it is now "000-00-0000".
  virtual bool HasAppliedFor();

  // Keeps the digits and the dashes.
  void StripNonDigits();
};

// Either of the two; an employer's number where it could be both. The only warning is the employer's.
class VXTOOLS_API FederalIDOrSSNType : public FederalIDType, public SSNType {
 public:
  explicit FederalIDOrSSNType(char* text) : FederalIDType(text), SSNType(text) {}

  bool Verify(bool quiet) override;
  bool Format() override;
};

// A business or tax registration number of one of the regions 0 to 17. Every check removes the blanks from
// the text. In any other region everything is valid.
class VXTOOLS_API BusinessNumberType : public IDType {
 public:
  using IDType::IDType;

  // Without a region there is nothing to check: this answers `quiet`.
  bool Verify(bool quiet) override { return quiet; }
  // Removes the blanks, makes the letters capitals, and answers false.
  bool Format() override;

  virtual bool Verify(int16_t region, bool quiet);
  // S_OK or E_FAIL.
  virtual HRESULT BizLogicVerify(int16_t region);
  // The same, and then for a British number of eleven characters "GB-12-345-6789". That form does not verify.
  virtual bool Format(int16_t region);
};

// The user id of online banking: at most 32 letters, digits, dashes and blanks. No warning is ever shown.
class VXTOOLS_API OFXUserIDType : public IDType {
 public:
  using IDType::IDType;

  bool Verify(bool quiet) override;
  // Changes nothing, and answers whether there is a text.
  bool Format() override;
};
