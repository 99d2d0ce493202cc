#include "vxtools/core/string_lists.h"

#include "vxbasekit/ops.h"
#include "vxbasekit/resources.h"
#include "vxtools/core/imports/hostshell.h"

namespace {

constexpr int kNoMaximum = -1;

bool IsListType(const char* type) {
  return type == MAKEINTRESOURCEA(Util::kStringListType) || type == MAKEINTRESOURCEA(Util::kPkidListType);
}

int TypeNumber(const char* type) { return static_cast<int>(reinterpret_cast<uintptr_t>(type)); }

// Loads an entry, or else the one that stands in for it. The status is that of the entry asked for.
Util::Status Load(Util::TString& out, HINSTANCE module, int16_t list, uint16_t index, int type) {
  const Util::ResourceManager& resources = Util::GetResourceManager();
  Util::Status status = resources.LoadString(module, list, index, out, type);
  if (status.Failed() && list == kWarningMessageList && module == GetVXWinInstance()) {
    resources.LoadString(module, kMoreWarningsList, index, out);
  }
  return status;
}

void LoadCharacters(char* out, HINSTANCE module, int16_t list, uint16_t index, int type, int maxLength) {
  Util::TString text;
  Util::LocalOps().ReportStatus(Load(text, module, list, index, type));

  *out = '\0';
  if (maxLength == kNoMaximum) {
    Util::CopyText(out, text.Length() + 1, text);
  } else if (maxLength > 0) {
    Util::CopyText(out, maxLength, text);
  }
}

}  // namespace

Util::Status GetIndResStringC(Util::TString& out, HINSTANCE module, int16_t list, uint16_t index,
                              const char* type) {
  const Util::LocalOps ops;
  if (!IsListType(type)) {
    out.Clear();
    VX_LOG_ERROR(Util::kLevelError, "Error: Invalid argument, resource type [%u]", TypeNumber(type));
    return ops.ReportStatus(Util::Status::GetInvalidArg());
  }
  const Util::Status status = Load(out, module, list, index, TypeNumber(type));
  return out.IsEmpty() ? ops.ReportStatus(status) : Util::Status::GetSucceeded();
}

void GetIndStringC(Util::TString& out, HINSTANCE module, int16_t list, uint16_t index) {
  GetIndResStringC(out, module, list, index, MAKEINTRESOURCEA(Util::kStringListType));
}

Util::TString GetVXWinString(int16_t list, uint16_t index) {
  Util::TString text;
  GetIndStringC(text, GetVXWinInstance(), list, index);
  return text;
}

void GetIndStringC(char* out, HINSTANCE module, int16_t list, uint16_t index, int maxLength) {
  LoadCharacters(out, module, list, index, Util::kStringListType, maxLength);
}

void GetIndStringC(char* out, HINSTANCE module, int16_t list, uint16_t index) {
  LoadCharacters(out, module, list, index, Util::kStringListType, kNoMaximum);
}

void GetIndPkidStringC(char* out, HINSTANCE module, int16_t list, uint16_t index) {
  LoadCharacters(out, module, list, index, Util::kPkidListType, kNoMaximum);
}

void GetVXWinString(char* out, int16_t list, int16_t index) {
  GetIndStringC(out, GetVXWinInstance(), list, index);
}

Util::TString GetRFmtStr(HINSTANCE module, int16_t list, int16_t index) {
  Util::TString text;
  Util::GetResourceManager().LoadString(module, list, index, text);
  return text;
}

int GetIndStringLengthC(HINSTANCE module, int16_t list, uint16_t index) {
  return GetIndResStringLengthC(module, list, index, MAKEINTRESOURCEA(Util::kStringListType));
}

int GetIndResStringLengthC(HINSTANCE module, int16_t list, uint16_t index, const char* type) {
  Util::TString text;
  if (IsListType(type)) Util::GetResourceManager().LoadString(module, list, index, text, TypeNumber(type));
  return static_cast<int>(text.Length());
}
