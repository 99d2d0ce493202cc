/*
 * Keeps binary settings as printable text in one configuration section, and lets a value through,
 * in either direction, only when its length is exactly the size that its setting declares.
 */
#include "vxtools/secure/secure_settings.h"

#include <string.h>

#include "vxbasekit/config_values.h"
#include "vxtools/secure/support/printable.h"

namespace SCE {
namespace {

constexpr std::string_view kSection = "SecureContent";

}  // namespace

Buffer ReadSetting(const Setting& setting) {
  std::string text;
  FileSystem::DCE::GetValue2(kSection, setting.key, text);
  Buffer value = Decode::Run(Buffer(AsBytes(text)));
  // The string is not used again, so a plain memset could be optimised away.
  explicit_bzero(text.data(), text.size());
  return value.GetLength() == setting.size ? std::move(value) : Buffer();
}

bool WriteSetting(const Setting& setting, const Buffer& value) {
  const Buffer text = Encode(value).Result();
  return text && value.GetLength() == setting.size &&
         FileSystem::DCE::SetValue(kSection, setting.key, text.Text());
}

}  // namespace SCE
