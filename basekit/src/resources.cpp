/*
 * Loads resources from a module, and writes and searches numbered string lists. AddStringList and
 * FindListEntry must agree on the layout: a two-byte number, the text with its terminator, and
 * padding to an even offset.
 */
#include "vxbasekit/resources.h"

#include "vxplatform/errors.h"

namespace Util {
namespace {

// Ends the list, so it cannot serve as an entry's index.
constexpr uint16_t kEndOfList = 0xFFFF;
constexpr size_t kNumberSize = 2;

// Low byte first, as FindListEntry puts it together again.
void AppendNumber(std::string& bytes, uint16_t number) {
  bytes += static_cast<char>(number);
  bytes += static_cast<char>(number >> 8);
}

}  // namespace

const ResourceManager& GetResourceManager() {
  static constexpr ResourceManager manager;
  return manager;
}

Status ResourceManager::Load(HINSTANCE module, const char* name, const char* type, Resource& out) const {
  const auto bytes = Platform::FindResource(module, name, type);
  out.m_bytes.assign(bytes.begin(), bytes.end());
  // The null pointer, not a size of zero, marks a missing resource. The output is empty then.
  return bytes.data() ? Status() : Status(Status::kNotFound, Platform::ErrorText(GetLastError()));
}

Status ResourceManager::LoadString(HINSTANCE module, int16_t list, uint16_t index, TString& out,
                                   int type) const {
  // Texts are loaded on the way to reporting the last error, which a missing one must not replace.
  const DWORD lastError = GetLastError();
  const auto text =
      FindListEntry(Platform::FindResource(module, MAKEINTRESOURCEA(list), MAKEINTRESOURCEA(type)), index);
  SetLastError(lastError);

  out = text.value_or("");
  return text ? Status() : Status(Status::kNotFound, Format("List %d has no entry %u.", list, index));
}

// The result points into the list's own bytes. The first of several equal indexes wins, and a text
// without a terminator ends the search.
std::optional<std::string_view> FindListEntry(std::span<const BYTE> list, uint16_t index) {
  const std::string_view bytes(reinterpret_cast<const char*>(list.data()), list.size());
  for (size_t at = 0; at + kNumberSize < bytes.size();) {
    const auto number = static_cast<uint16_t>(list[at] | list[at + 1] << 8);
    const size_t text = at + kNumberSize;
    const size_t nul = bytes.find('\0', text);
    if (number == kEndOfList || nul == bytes.npos) break;
    if (number == index) return bytes.substr(text, nul - text);
    // Skips the terminator and any padding: a terminator at offset 4 leads to 6, and one at 5
    // leads to 6 too.
    at = nul + 1 + (nul + 1) % 2;
  }
  return std::nullopt;
}

void AddStringList(HINSTANCE module, int16_t list, const std::vector<ListEntry>& entries, int type) {
  std::string bytes;
  for (const ListEntry& entry : entries) {
    AppendNumber(bytes, entry.index);
    bytes.append(entry.text.c_str()).push_back('\0');
    bytes.resize(bytes.size() + bytes.size() % 2);
  }
  AppendNumber(bytes, kEndOfList);
  Platform::AddResource(module, MAKEINTRESOURCEA(list), MAKEINTRESOURCEA(type), bytes);
}

}  // namespace Util
