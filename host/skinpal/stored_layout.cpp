/*
 * Packs a style's layout into one run of bytes for the database and unpacks it again. BindLayout
 * writes entries only for the parts that are there, and ReadLayout hands them one by one to
 * TakeEntry, which refuses an unknown tag.
 */
#include "skinpal/stored_layout.h"

#include <string>

namespace Skinpal {
namespace {

// An entry is one of these, a number of one byte, and a terminated text.
enum Tag : char {
  kLogo = 'L',
  kImages = 'I',
  kImageFile = 'F',
  kNameColumn = 'N',
  kItemColumn = 'T',
  kSalesTax = 'S'
};
constexpr size_t kTextOffset = 2;

bool TakeEntry(FormLayout& layout, char tag, uint8_t number, std::string_view text) {
  switch (tag) {
    case kLogo: layout.logo = {number != 0, text}; return true;
    case kImages: layout.images = {number != 0, {}}; return true;
    case kImageFile:
      // A file name belongs to the images entry before it, so BindLayout has to write kImages
      // first.
      if (layout.images) layout.images->fileNames.emplace_back(text);
      return layout.images.has_value();
    case kNameColumn: layout.nameColumns[number] = text; return true;
    case kItemColumn: layout.itemColumns[number] = text; return true;
    case kSalesTax: layout.showsSalesTax = number != 0; return true;
    default: return false;
  }
}

}  // namespace

void BindLayout(const EdListRecord& record, Vaultserve::Query& query) {
  std::string stored;
  const auto put = [&](Tag tag, int number, const Util::TString& text) {
    // The number keeps one byte. TakeEntry reads it back unsigned, so positions from 0 to 255
    // survive.
    stored.append({tag, static_cast<char>(number)}).append(text.c_str()).push_back('\0');
  };

  const FormLayout& layout = LayoutAccess::In(record);
  if (layout.logo) put(kLogo, layout.logo->isInUse, layout.logo->fileName);
  if (layout.images) {
    put(kImages, layout.images->isInUse, "");
    for (const Util::TString& file : layout.images->fileNames) put(kImageFile, 0, file);
  }
  for (const auto& [position, title] : layout.nameColumns) put(kNameColumn, position, title);
  for (const auto& [position, title] : layout.itemColumns) put(kItemColumn, position, title);
  if (layout.showsSalesTax) put(kSalesTax, 1, "");
  query.Bind(Vaultserve::BytesAt(stored.data(), stored.size()));
}

bool ReadLayout(EdListRecord& record, const Vaultserve::Query& query, int column) {
  FormLayout& layout = static_cast<CustomStyleType&>(record).layout;
  // An absent logo or image list leaves no entry, so whatever the record held must be cleared
  // first.
  layout = {.logo = std::nullopt, .images = std::nullopt};
  for (std::string_view rest = query.Text(column); !rest.empty();) {
    // The search starts past the number, which may itself be a zero byte. For 'T', 3, "Size" and
    // the terminator, end is 6, the text is the 4 bytes from 2, and 7 bytes are removed.
    const size_t end = rest.find('\0', kTextOffset);
    if (end == rest.npos || !TakeEntry(layout, rest[0], rest[1], rest.substr(kTextOffset, end - kTextOffset)))
      return false;
    rest.remove_prefix(end + 1);
  }
  return true;
}

}  // namespace Skinpal
