// The bytes that an installation supplies to the secure content engine. None has a built-in value, and an
// operation that lacks one fails with kNoKey.
//
// They are printable text in the section "SecureContent" of the configuration-value store.
#pragma once

#include <string_view>

#include "vxtools/export.h"
#include "vxtools/secure/support/buffer.h"

namespace SCE {

struct Setting {
  std::string_view key;
  uint32_t size;
};

// The initialisation vector of kSchemeProductFile.
inline constexpr Setting kFixedVectorSetting = {"FixedVector", 16};

// A passphrase's key is the SHA-1 digest of the passphrase and the salt, and then the tail.
inline constexpr Setting kPassphraseSaltSetting = {"PassphraseSalt", 8};
inline constexpr Setting kPassphraseTailSetting = {"PassphraseKeyTail", 4};

// Invalid when the setting is missing, malformed or of another size.
VXTOOLS_API Buffer ReadSetting(const Setting& setting);

// False when `value` has another size or the store cannot be written.
VXTOOLS_API bool WriteSetting(const Setting& setting, const Buffer& value);

}  // namespace SCE
