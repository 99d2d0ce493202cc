#include "vxtools/core/res_string.h"

#include <memory>

#include "vxbasekit/resources.h"
#include "vxtools/core/imports/hostshell.h"
#include "vxtools/core/imports/tierbase.h"
#include "vxtools/core/raw_resources.h"

namespace {

constexpr uint16_t kEndOfList = 0xFFFF;

// A list's bytes, valid until the next call; empty if it cannot be loaded. Texts tend to come in runs from
// one list, so the last one is kept.
std::span<const BYTE> LoadList(HINSTANCE module, int16_t list) {
  static struct {
    std::unique_ptr<Util::Resource> resource;
    HINSTANCE module;
    int16_t list;
  } last;

  if (!last.resource || last.module != module || last.list != list) {
    last.resource.reset(GlueLoadResource(module, MAKEINTRESOURCEA(list), Util::kStringListType));
    last.module = module;
    last.list = list;
  }
  if (!last.resource) return {};
  return {static_cast<const BYTE*>(last.resource->GetData()), last.resource->GetSize()};
}

void ExpandTokens(CString& text) {
  for (int open = text.Find("%"); open >= 0;) {
    const int close = text.Find("%", open + 1);
    if (close < 0) return;

    const CString token(text.GetString() + open, close - open + 1);
    CString value = token;
    if (CActiveSKU()->GetTokenText(token, value)) text.Replace(token, value);
    open = text.Find("%", open + value.GetLength());
  }
}

}  // namespace

bool CResString::VXLoadString(HINSTANCE module, int16_t list, uint16_t index) {
  Empty();
  if (index == kEndOfList) return false;
  const std::span<const BYTE> entries = LoadList(module, list);
  if (entries.empty()) return false;

  if (const auto text = Util::FindListEntry(entries, index)) {
    *this = CString(*text);
    ExpandTokens(*this);
    return true;
  }
  return list == kWarningMessageList && module == GetVXWinInstance() &&
         VXLoadString(module, kMoreWarningsList, index);
}

void CResString::VXFormat(const char* p1, const char* p2, const char* p3, const char* p4) {
  Replace("%1", p1);
  if (!p2 || Replace("%2", p2) == 0) return;
  if (!p3 || Replace("%3", p3) == 0) return;
  if (p4) Replace("%4", p4);
}
