#include "vxplatform/registry/registry.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>

#include "registry/key_file.h"
#include "vxplatform/files/file_system.h"
#include "vxplatform/mutex.h"
#include "vxplatform/text/code_page.h"

namespace Platform {
namespace {

using Names = std::vector<std::string>;

// What a handle stands for.
struct OpenKey {
  KeyFile file;
  std::string identity;
  REGSAM access = KEY_ALL_ACCESS;

  bool Allows(REGSAM rights) const { return (access & rights) == rights; }

  DWORD Read(KeyContents& contents) const {
    const DWORD error = file.Read(contents);
    const bool isGone = error == ERROR_FILE_NOT_FOUND || (!error && contents.identity != identity);
    return isGone ? ERROR_KEY_DELETED : error;
  }
};

// A walk over names that is under way. Reading them afresh for every index would be quadratic.
struct Walk {
  Names names;
  DWORD lastIndex = 0;
};

enum class Listing { kKeys, kValues };

struct Handles {
  Mutex mutex;
  std::map<HKEY, OpenKey> open VX_GUARDED_BY(mutex);
  std::map<std::pair<HKEY, Listing>, Walk> walks VX_GUARDED_BY(mutex);
  // No number is used twice, so a closed handle stays invalid. They start above those of the roots.
  uintptr_t next VX_GUARDED_BY(mutex) = uintptr_t{1} << 32;
};

Handles& AllHandles() {
  static auto& handles = *new Handles;  // Destructors of statics still close keys.
  return handles;
}

const char* RootName(HKEY key) {
  const std::pair<HKEY, const char*> roots[] = {{HKEY_CLASSES_ROOT, "classes_root"},
                                                {HKEY_CURRENT_USER, "current_user"},
                                                {HKEY_LOCAL_MACHINE, "local_machine"},
                                                {HKEY_USERS, "users"},
                                                {HKEY_CURRENT_CONFIG, "current_config"}};
  for (const auto& [root, name] : roots) {
    if (root == key) return name;
  }
  return nullptr;
}

std::optional<OpenKey> Resolve(HKEY handle) {
  if (const char* name = RootName(handle)) return OpenKey{KeyFile::Root(name)};
  Handles& handles = AllHandles();
  const MutexLock lock(handles.mutex);
  const auto found = handles.open.find(handle);
  return found == handles.open.end() ? std::nullopt : std::optional(found->second);
}

HKEY NewHandle(OpenKey key) {
  Handles& handles = AllHandles();
  const MutexLock lock(handles.mutex);
  const auto handle = reinterpret_cast<HKEY>(handles.next++);
  handles.open.emplace(handle, std::move(key));
  return handle;
}

// Runs `use` on the key of a handle that has `rights`, and on what it holds now.
template <typename Use>
DWORD WithKey(HKEY handle, REGSAM rights, Use use) {
  const auto key = Resolve(handle);
  if (!key) return ERROR_INVALID_HANDLE;
  if (!key->Allows(rights)) return ERROR_ACCESS_DENIED;
  KeyContents contents;
  if (const DWORD error = key->Read(contents)) return error;
  return use(*key, contents);
}

// The same, while nobody else can change the registry.
template <typename Change>
DWORD WithLockedKey(HKEY handle, REGSAM rights, Change change) {
  const auto key = Resolve(handle);
  if (!key) return ERROR_INVALID_HANDLE;
  if (!CreateFolders(key->file.RegistryFolder(), Privacy::kPrivate)) return GetLastError();
  const FolderLock lock(key->file.RegistryFolder(), Privacy::kPrivate);
  return lock.IsHeld() ? WithKey(handle, rights, change) : GetLastError();
}

std::string_view OrEmpty(const char* text) { return text ? text : ""; }

// Only the empty path is the key itself. An empty name inside one is refused: passed over, it would hand a
// caller the parent of the key that it meant, and its writes would land there.
DWORD SplitPath(std::string_view path, Names& names) {
  if (path.empty()) return ERROR_SUCCESS;
  for (size_t start = 0;;) {
    const size_t end = std::min(path.find('\\', start), path.size());
    if (end == start) return ERROR_BAD_PATHNAME;
    if (end - start > kMaxRegistryKeyName) return ERROR_INVALID_PARAMETER;
    names.emplace_back(path.substr(start, end - start));
    if (end == path.size()) return ERROR_SUCCESS;
    start = end + 1;
  }
}

// Moves `file` down the path and reads the key that it comes to.
DWORD Descend(const char* path, KeyFile& file, KeyContents& contents) {
  Names names;
  if (const DWORD error = SplitPath(OrEmpty(path), names)) return error;
  for (const std::string& name : names) file = file.Child(name);
  return file.Read(contents);
}

std::string NewIdentity() {
  std::random_device random;
  return fmt::format("{:08x}{:08x}", random(), random());
}

// Parents come first, so whatever a killed process leaves behind is still a tree.
DWORD MakeMissingKeys(KeyFile file, const char* path, const char* keyClass, bool& madeAny) {
  Names names;
  if (const DWORD error = SplitPath(OrEmpty(path), names)) return error;
  for (const std::string& name : names) {
    file = file.Child(name);
    KeyContents existing;
    DWORD error = file.Read(existing);
    if (error == ERROR_FILE_NOT_FOUND) {
      error = file.Write({name, std::string(OrEmpty(keyClass)), NewIdentity()});
      madeAny = true;
    }
    if (error) return error;
  }
  return ERROR_SUCCESS;
}

auto FindValue(KeyContents& contents, const char* name) {
  return std::ranges::find_if(contents.values, [&](const RegistryValue& value) {
    return EqualIgnoringCase(value.name, OrEmpty(name));
  });
}

DWORD ReadNames(HKEY handle, Listing listing, Names& names) {
  const REGSAM rights = listing == Listing::kKeys ? KEY_ENUMERATE_SUB_KEYS : KEY_QUERY_VALUE;
  return WithKey(handle, rights, [&](const OpenKey& key, KeyContents& contents) {
    if (listing == Listing::kKeys) return key.file.ListChildren(names);
    for (RegistryValue& value : contents.values) names.push_back(std::move(value.name));
    return ERROR_SUCCESS;
  });
}

DWORD NameAt(HKEY handle, Listing listing, DWORD index, char* name, DWORD* size) {
  Handles& handles = AllHandles();
  MutexLock lock(handles.mutex);
  auto walk = handles.walks.find({handle, listing});
  if (walk == handles.walks.end() || index <= walk->second.lastIndex) {
    lock.Unlock();
    Names names;
    if (const DWORD error = ReadNames(handle, listing, names)) return error;
    lock.Lock();
    walk = handles.walks.insert_or_assign({handle, listing}, Walk{std::move(names)}).first;
  }
  walk->second.lastIndex = index;

  if (index >= walk->second.names.size()) return ERROR_NO_MORE_ITEMS;
  const std::string& found = walk->second.names[index];
  if (found.size() >= *size) return ERROR_MORE_DATA;
  std::copy_n(found.c_str(), found.size() + 1, name);
  *size = static_cast<DWORD>(found.size());
  return ERROR_SUCCESS;
}

}  // namespace
}  // namespace Platform

using namespace Platform;

DWORD RegOpenKeyExA(HKEY parent, const char* path, REGSAM access, HKEY* key) {
  *key = nullptr;
  return WithKey(parent, 0, [&](const OpenKey& from, KeyContents& contents) {
    KeyFile file = from.file;
    const DWORD error = Descend(path, file, contents);
    if (!error) *key = NewHandle({std::move(file), contents.identity, access});
    return error;
  });
}

DWORD RegCreateKeyExA(HKEY parent, const char* path, const char* keyClass, REGSAM access, HKEY* key,
                      DWORD* disposition) {
  bool isNew = false;
  DWORD error = RegOpenKeyExA(parent, path, access, key);
  if (error == ERROR_FILE_NOT_FOUND) {
    error = WithLockedKey(parent, KEY_CREATE_SUB_KEY, [&](const OpenKey& from, KeyContents&) {
      const DWORD failure = MakeMissingKeys(from.file, path, keyClass, isNew);
      return failure ? failure : RegOpenKeyExA(parent, path, access, key);
    });
  }
  if (!error && disposition) *disposition = isNew ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  return error;
}

DWORD RegCloseKey(HKEY key) {
  Handles& handles = AllHandles();
  const MutexLock lock(handles.mutex);
  for (const Listing listing : {Listing::kKeys, Listing::kValues}) handles.walks.erase({key, listing});
  return handles.open.erase(key) || RootName(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

DWORD RegDeleteKeyA(HKEY parent, const char* path) {
  return WithLockedKey(parent, KEY_CREATE_SUB_KEY, [&](const OpenKey& from, KeyContents& contents) {
    KeyFile file = from.file;
    Names children;
    if (const DWORD error = Descend(path, file, contents)) return error;
    if (const DWORD error = file.ListChildren(children)) return error;
    return file.IsRoot() || !children.empty() ? ERROR_ACCESS_DENIED : file.Remove();
  });
}

DWORD RegQueryValueExA(HKEY key, const char* name, DWORD* type, void* data, DWORD* size) {
  if (data && !size) return ERROR_INVALID_PARAMETER;
  return WithKey(key, KEY_QUERY_VALUE, [&](const OpenKey&, KeyContents& contents) {
    const auto value = FindValue(contents, name);
    if (value == contents.values.end()) return ERROR_FILE_NOT_FOUND;
    const bool lacksRoom = data && value->data.size() > *size;
    if (type) *type = value->type;
    if (size) *size = static_cast<DWORD>(value->data.size());
    if (lacksRoom) return ERROR_MORE_DATA;
    if (data) std::ranges::copy(value->data, static_cast<char*>(data));
    return ERROR_SUCCESS;
  });
}

DWORD RegSetValueExA(HKEY key, const char* name, DWORD type, const void* data, DWORD size) {
  if (OrEmpty(name).size() > kMaxRegistryValueName || (size && !data)) return ERROR_INVALID_PARAMETER;
  const std::string_view bytes(static_cast<const char*>(data), size);
  return WithLockedKey(key, KEY_SET_VALUE, [&](const OpenKey& open, KeyContents& contents) {
    auto value = FindValue(contents, name);
    if (value == contents.values.end()) {
      value = contents.values.insert(value, {std::string(OrEmpty(name))});
    } else if (value->type == type && value->data == bytes) {
      return ERROR_SUCCESS;
    }
    value->type = type;
    value->data = bytes;
    return open.file.Write(contents);
  });
}

DWORD RegDeleteValueA(HKEY key, const char* name) {
  return WithLockedKey(key, KEY_SET_VALUE, [&](const OpenKey& open, KeyContents& contents) {
    const auto value = FindValue(contents, name);
    if (value == contents.values.end()) return ERROR_FILE_NOT_FOUND;
    contents.values.erase(value);
    return open.file.Write(contents);
  });
}

DWORD RegEnumKeyExA(HKEY key, DWORD index, char* name, DWORD* size) {
  return NameAt(key, Listing::kKeys, index, name, size);
}

DWORD RegEnumValueA(HKEY key, DWORD index, char* name, DWORD* size) {
  return NameAt(key, Listing::kValues, index, name, size);
}
