#include "vxtools/app/product_texts.h"

#include <algorithm>
#include <string>

#include "vxplatform/rectangle.h"
#include "vxtools/core/imports/hostshell.h"
#include "vxtools/core/imports/tierbase.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"

namespace {

// The accountant's edition shares their stratum, but is not sold in the tier.
constexpr std::string_view kCorvaneTier[] = {
    "corvane",       "corvanebuild",    "corvanecharity",   "corvanemfg",
    "corvaneretail", "corvaneservices", "corvanewholesale",
};

constexpr char kCorvaneFullNameAndBlank[] = "Corvane Solutions ";
constexpr char kAccountantName[] = "Accountant";

// Removed in this order.
constexpr const char* kWordsOfEveryEdition[] = {"Daxmor Sorrelmark ", "Sorrelmark ",
                                                "Sorrelmark: ", "Edition"};

CString TokenText(const char* token) {
  CString text;
  CActiveSKU()->GetTokenText(token, text);
  return text;
}

void GetReleaseDetail(char* out, void (*ofAddOn)(int16_t, char*), uint16_t entry) {
  if (CActiveSKU()->HasFeature(kProLegacyFeatures)) {
    ofAddOn(kLegacyFeaturesAddOn, out);
  } else {
    GetIndStringC(out, GetVXWinInstance(), kProductList, entry, kProductTextSize);
  }
}

CString Trimmed(std::string_view text) { return CString(Util::Trimmed(text)); }

CString Without(CString text, const char* part) {
  text.Replace(part, "");
  return text;
}

CString Joined(CString first, const char* separator, const CString& second) {
  return (first += separator) += second;
}

// Version 23.0 is that of 2023.
CString YearOfCorvaneVersion(const CString& version) {
  const size_t dot = version.View().find('.');
  return dot == std::string_view::npos ? version : CString("20" + std::string(version.View().substr(0, dot)));
}

void SplitCorvaneName(std::string_view edition, const CString& fullVersion, CResString& nameAndVersion,
                      CResString& editionPart) {
  const CString version = Without(fullVersion, kCorvaneFullNameAndBlank);
  const size_t blank = edition.find(' ');
  const CString name = blank == edition.npos ? CString() : Trimmed(edition.substr(0, blank));
  nameAndVersion = Joined(name, ": ", YearOfCorvaneVersion(version));

  if (const size_t colon = edition.rfind(':'); colon != edition.npos)
    editionPart = Trimmed(Without(CString(edition.substr(colon + 1)), version).View());
}

void SplitStandardName(std::string_view edition, const CString& version, CResString& nameAndVersion,
                       CResString& editionPart) {
  std::string_view name = edition;
  if (edition.find(kAccountantName) != edition.npos) {
    editionPart.Empty();
  } else if (const size_t blank = edition.find(' '); blank != edition.npos) {
    name = edition.substr(0, blank);
    editionPart = Trimmed(edition.substr(blank + 1));
  }
  nameAndVersion = Joined(Trimmed(name), " ", version);
}

}  // namespace

void UtilGetProdName(CResString& out, bool, bool withVersion, bool withEdition) {
  out = TokenText(!withVersion  ? "%SKU_NAME%"
                  : withEdition ? "%SKU_NAME_VERSION_EDITION%"
                                : "%SKU_NAME_VERSION%");
}

void UtilGetVersionStr(char* out) { GetReleaseDetail(out, AddOnListGetVersionStr, ProductTexts::kVersion); }

void UtilGetReleaseStr(char* out) { GetReleaseDetail(out, AddOnListGetReleaseStr, ProductTexts::kRelease); }

void GetSKUText(CResString& edition, CResString& nameAndVersion, CResString& editionPart) {
  const CString version = TokenText("%SKU_VERSION%");
  for (const char* words : kWordsOfEveryEdition) edition.Replace(words, "");
  edition = Trimmed(edition.View());

  if (CActiveSKU::IsCurrentStratum(kCorvaneStratumName)) {
    SplitCorvaneName(edition.View(), version, nameAndVersion, editionPart);
  } else {
    edition = Trimmed(Without(edition, version).View());
    SplitStandardName(edition.View(), version, nameAndVersion, editionPart);
  }
}

bool IsACorvaneSKU() { return std::ranges::count(kCorvaneTier, CActiveSKU()->GetCodeName().View()) != 0; }

void VXTIVRA_UtilGetProdName(char* out, int first, int withVersion) {
  CResString name;
  UtilGetProdName(name, first != 0, withVersion != 0, /*withEdition=*/false);
  Util::CopyText(out, kProductTextSize, name.View());
}

void VXTIVRA_HelpMenuButtonGetRect(HWND, RECT* rect) { SetRectEmpty(rect); }
