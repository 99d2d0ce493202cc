#include "vxtools/config/edition_file.h"

#include <string_view>

#include "config/product_file_reader.h"
#include "vxbasekit/tstring.h"

namespace {

constexpr std::string_view kFlavorEntry = "Flavor=";
constexpr size_t kLongestText = 37;
static_assert(kLongestText - kFlavorEntry.size() < kEditionFlavorSize);

}  // namespace

FlavorFileResult ReadFlavorFile(char* out, const char* path) {
  *out = '\0';
  const ProductFileText file = ReadProductFile(path);
  if (!file.text) return file.wasRead ? kFlavorFileNotDecrypted : kFlavorFileUnreadable;

  const std::string_view text = file.text.get();
  if (text.size() > kLongestText) return kFlavorFileTooLong;
  const size_t entry = text.find(kFlavorEntry);
  if (entry == text.npos) return kFlavorEntryMissing;
  Util::CopyText(out, kEditionFlavorSize, text.substr(entry + kFlavorEntry.size()));
  return kFlavorRead;
}

const char* GetEditionFileFlavor(const char* path, bool reload) {
  static char flavor[kEditionFlavorSize];
  static bool isValid = false;
  if (!isValid || reload) isValid = ReadFlavorFile(flavor, path) == kFlavorRead;
  return flavor;
}
