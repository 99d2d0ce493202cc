// The resource manager: raw resources of a module, and its numbered lists of texts.
//
// A list is one resource, named by the list's number. Each entry is a little-endian 16-bit entry number, the
// text with its NUL, and a pad byte where the next entry would start at an odd offset. The number 0xFFFF ends
// it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vxbasekit/export.h"
#include "vxbasekit/status.h"
#include "vxbasekit/tstring.h"
#include "vxplatform/module.h"

namespace Util {

inline constexpr int kStringListType = 319;
inline constexpr int kPkidListType = 316;  // The same form as a string list.

// A loaded resource. It owns its bytes, so it may outlive its module.
class VXBASEKIT_API Resource {
 public:
  // Null until a load succeeds.
  void* GetData() { return m_bytes.empty() ? nullptr : m_bytes.data(); }
  uint32_t GetSize() const { return static_cast<uint32_t>(m_bytes.size()); }

 private:
  friend class ResourceManager;
  std::vector<BYTE> m_bytes;
};

class VXBASEKIT_API ResourceManager {
 public:
  // Each fails with Status::kNotFound, and an empty `out`, when the module, resource or entry is missing.
  Status Load(HINSTANCE module, const char* name, const char* type, Resource& out) const;
  Status LoadString(HINSTANCE module, int16_t list, uint16_t index, TString& out,
                    int type = kStringListType) const;
};

VXBASEKIT_API const ResourceManager& GetResourceManager();

// The text of the first entry with that number. A damaged list is read only as far as it is whole.
VXBASEKIT_API std::optional<std::string_view> FindListEntry(std::span<const BYTE> list, uint16_t index);

struct ListEntry {
  uint16_t index;
  std::string text;
};

// Gives `module` a list of these entries, in place of any list of that number and type.
VXBASEKIT_API void AddStringList(HINSTANCE module, int16_t list, const std::vector<ListEntry>& entries,
                                 int type = kStringListType);

}  // namespace Util
