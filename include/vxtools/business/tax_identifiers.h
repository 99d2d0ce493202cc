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
  // Only lays the number out, and checks nothing, so Verify comes first. The first nine digits become
  // "12-3456789", and the answer is true whatever follows them: "12-34567890" becomes a valid-looking
  // "12-3456789". "Applied for" is spelled out. A text of fewer than nine digits stays as it is, and the
  // answer is false.
  bool Format() override;
  virtual HRESULT BizLogicVerify();
};

// A social security number, "123-45-6789": nine digits, with anything between them.
class VXTOOLS_API SSNType : public IDType {
 public:
  // Already runs HasAppliedFor.
  explicit SSNType(char* text);

  bool Verify(bool quiet) override;
  // Only lays the number out, and checks nothing, so Verify comes first. The first nine digits become
  // "123-45-6789", and the answer is true whatever follows them. A text of fewer than nine digits stays as it
  // is, and the answer is false.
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
  // Lays out only a text that verifies as one of the two, as that one.
  bool Format() override;
};

// A business or tax registration number of one of the regions 0 to 17. Every check first removes the blanks
// from the text; then the lengths are exact, and a letter may be in either case. Region 2 alone has a check
// digit.
//
//   region         valid
//   0              an employer's number, else a social security number, as FederalIDOrSSNType takes them
//   1              anything
//   2              9 digits, whose sum is a multiple of 10 when the 2nd, 4th, 6th and 8th count doubled, less
//                  9 where the double is above 9
//   3              11 characters: "GB", then 9 digits
//   4              nothing: only the empty text, which every region takes
//   5, 9, 10, 15   9 digits
//   6, 7, 13       8 digits
//   8              11 characters: two that are each a digit or a letter other than O and I, then 9 digits
//   11             8 characters: 7 digits, of which the 2nd may be a letter instead, then a letter
//   12             11 digits
//   14             12 characters: 9 digits, "B", then 2 digits that are not both 0
//   16             9 characters: digits, but the 2nd and the 9th may be letters, and at least one of them is
//   17             12 digits
//
// In any other region everything is valid.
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
