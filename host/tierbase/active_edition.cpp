#include <cstring>

#include "vxhost/edition.h"
#include "vxtools/core/imports/tierbase.h"

namespace {

class ActiveDetails final : public ISKUDetails {
 public:
  CString GetCodeName() const override { return CString(Host::ActiveEdition().codeName); }

  bool GetTokenText(const char* token, CString& text) const override {
    const auto& tokens = Host::ActiveEdition().tokens;
    const auto found = tokens.find(token);
    if (found == tokens.end()) return false;
    text = CString(found->second);
    return true;
  }

  bool HasFeature(const char* key) const override { return Host::ActiveEdition().features.contains(key); }
};

}  // namespace

Host::Edition& Host::ActiveEdition() {
  static Edition edition;
  return edition;
}

const ISKUDetails* CActiveSKU::operator->() const {
  static constexpr ActiveDetails details;
  return &details;
}

const char* CActiveSKU::GetStratumName() { return Host::ActiveEdition().stratumName.c_str(); }

bool CActiveSKU::IsCurrentStratum(const char* stratumName) {
  return std::strcmp(GetStratumName(), stratumName) == 0;
}
