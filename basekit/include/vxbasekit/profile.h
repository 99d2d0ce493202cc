// Ini files. Section and key names are matched without regard to case or surrounding blanks; a line that
// starts with ';' is a comment; of two entries with one name the first counts. Every call reads the file
// afresh.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "vxbasekit/export.h"
#include "vxbasekit/tstring.h"

namespace Util {

// The value without surrounding blanks or a pair of quotes; none when the file, section or key is missing.
VXBASEKIT_API std::optional<TString> ReadProfileValue(std::string_view section, std::string_view key,
                                                      std::string_view iniPath);

}  // namespace Util

// Copies the value, or else `defaultValue` (null: empty), cut to `size` bytes with its NUL. Answers its
// length.
VXBASEKIT_API uint32_t _UtilGetPrivateProfileString(const char* section, const char* key,
                                                    const char* defaultValue, char* out, uint32_t size,
                                                    const char* iniPath);

// The decimal or "0x" number that the value starts with, wrapped to 32 bits; 0 when it starts with none.
// A missing or empty value gives `defaultValue`.
VXBASEKIT_API int32_t _UtilGetPrivateProfileInt(const char* section, const char* key, int32_t defaultValue,
                                                const char* iniPath);

// Sets a value; a null `value` removes the key, a null `key` the section. The rest of the file stays byte for
// byte. Concurrent writers lose nothing, and a write that fails leaves the file as it was. Names and values
// that would not read back (a line end in any, '=' in a key, ']' in a section) are refused.
VXBASEKIT_API bool _UtilWritePrivateProfileString(const char* section, const char* key, const char* value,
                                                  const char* iniPath);
