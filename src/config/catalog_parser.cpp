#include "config/catalog_parser.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <new>
#include <optional>
#include <span>

#include "vxtools/config/stratum.h"

namespace {

using Catalog = ProductInfoCatalog;

constexpr int kFormatVersion = 1;
constexpr size_t kMaxRows = 100;
constexpr size_t kMaxName = 19;
constexpr size_t kMaxCaption = 255;
constexpr size_t kMaxGroupName = 29;
constexpr size_t kMaxVersion = 5;

// The count alone decides how large the index of names is, and at most kMaxRows of its entries hold one.
constexpr int kMaxGroupCount = 10'000;

constexpr int kFirstGroupId = 100;
constexpr int kFirstProductId = 1;
constexpr int kFirstItemId = 0;

struct InvalidCatalog {};

void Require(bool condition) {
  if (!condition) throw InvalidCatalog();
}

// The decimal number that `text` starts with, after any blanks; 0 when there is none.
int Number(std::string_view text) {
  const int64_t number = std::strtoll(std::string(text).c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<int64_t>(number, INT_MIN, INT_MAX));
}

std::string Limited(std::string_view text, size_t maxLength) {
  Require(text.size() <= maxLength);
  return std::string(text);
}

struct Entry {
  std::string_view key, value;
};

// What is still unread of a section's text.
class Section {
 public:
  Section() = default;
  explicit Section(std::string_view text) : m_rest(text) {}

  // Asked before the first entry is read. A single stray character, such as a line end, counts as nothing.
  bool HasEntries() const { return m_rest.size() >= 2; }
  bool IsUsedUp() const { return m_rest.empty(); }
  bool ContinuesWith(char c) const { return m_rest.starts_with(c); }

  Entry Next() { return {TakeUpTo('='), TakeUpTo('|')}; }

 private:
  std::string_view TakeUpTo(char end) {
    const size_t length = m_rest.find(end);
    Require(length != m_rest.npos);
    const std::string_view taken = m_rest.substr(0, length);
    m_rest.remove_prefix(length + 1);
    return taken;
  }

  std::string_view m_rest;
};

// Cuts a text into its sections, front to back.
class SectionCutter {
 public:
  SectionCutter(std::string_view text, std::string_view firstHeader) : m_rest(text) { UpTo(firstHeader); }

  // The section that ends at this header.
  Section UpTo(std::string_view header) {
    const size_t length = m_rest.find(header);
    Require(length != m_rest.npos);
    const Section section(m_rest.substr(0, length));
    m_rest.remove_prefix(length + header.size());
    return section;
  }

  Section Last() const { return Section(m_rest); }

 private:
  std::string_view m_rest;
};

// The sections that follow Format Info, in the order of the file.
enum SectionIndex {
  kProductSections = 0,
  kAttributeSections = 6,
  kChannelSections = 8,
  kCountrySections = 10,
  kGroupSection = 12,
  kMetaSection = 13
};

constexpr std::string_view kHeaders[] = {
    "[[Product Caption]]", "[[Product Name]]",  "[[Product Version]]",   "[[Product Licenses]]",
    "[[Product Add-On]]",  "[[Product Group]]", "[[Attribute Caption]]", "[[Attribute Name]]",
    "[[Channel Caption]]", "[[Channel Name]]",  "[[Country Caption]]",   "[[Country Name]]",
    "[[Group List]]",      "[[Meta Data]]"};

using Sections = std::array<Section, kMetaSection>;

// Reads a table that has one section for each column. Row n takes the n-th entry of each, and these must all
// have the key `firstId` + n. The shortest section decides how many rows there are.
template <size_t kColumns, typename Row>
void ReadRows(Section* firstSection, int firstId, std::vector<Row>& rows, const auto& makeRow) {
  const std::span<Section, kColumns> sections(firstSection, kColumns);
  if (!std::ranges::all_of(sections, &Section::HasEntries)) return;

  while (std::ranges::none_of(sections, &Section::IsUsedUp)) {
    std::array<std::string_view, kColumns> keys, values;
    for (size_t column = 0; column < kColumns; ++column) {
      const Entry entry = sections[column].Next();
      keys[column] = entry.key;
      values[column] = entry.value;
    }
    const int id = firstId + static_cast<int>(rows.size());
    Require(rows.size() < kMaxRows && std::ranges::count(keys, keys[0]) == kColumns && Number(keys[0]) == id);
    rows.push_back(makeRow(id, values));
  }
}

Catalog::Group* FindGroup(Catalog& catalog, int id) {
  const auto found = std::ranges::find(catalog.groups.rows, id, &Catalog::Group::id);
  return found != catalog.groups.rows.end() ? &*found : nullptr;
}

// The entries end at any '[', so a later writer may put sections of its own behind them. The catalogue keeps
// the format version of an earlier file when this one names none, but only this one's can make it valid.
void ReadFormatInfo(Section section, Catalog& catalog) {
  std::optional<int> formatVersion;
  do {
    const auto [key, value] = section.Next();
    if (key == "FormatVersion") catalog.formatVersion = *(formatVersion = Number(value));
  } while (!section.IsUsedUp() && !section.ContinuesWith('['));
  Require(formatVersion == kFormatVersion);
}

void ReadGroups(Section* section, Catalog& catalog) {
  ReadRows<1>(section, kFirstGroupId, catalog.groups.rows, [](int id, const auto& values) {
    return Catalog::Group{.id = id, .name = Limited(values[0], kMaxGroupName)};
  });
}

void ReadProducts(Section* sections, Catalog& catalog) {
  ReadRows<6>(sections, kFirstProductId, catalog.products.rows, [&](int id, const auto& values) {
    const auto& [caption, name, version, licenses, addOn, groupId] = values;
    const Catalog::Group* group = FindGroup(catalog, Number(groupId));
    const char* stratum = group ? GetStratumForFlavor(group->name.c_str()) : nullptr;
    return Catalog::Product{.name = Limited(name, kMaxName),
                            .caption = Limited(caption, kMaxCaption),
                            .id = id,
                            .licenses = Number(licenses),
                            .version = Number(version),
                            .groupId = Number(groupId),
                            .isAddOn = Number(addOn) == 1,
                            .stratum = stratum ? stratum : ""};
  });
}

void ReadItems(Section* sections, Catalog::Table<Catalog::Item>& table) {
  ReadRows<2>(sections, kFirstItemId, table.rows, [](int id, const auto& values) {
    const auto& [caption, name] = values;
    return Catalog::Item{.name = Limited(name, kMaxName), .caption = Limited(caption, kMaxCaption), .id = id};
  });
}

void ReadMetaData(Section section, Catalog& catalog) {
  do {
    const Entry entry = section.Next();
    const auto offerTo = [&](auto&... tables) {
      ((tables.metaValue = entry.key == tables.name ? Number(entry.value) : tables.metaValue), ...);
    };
    offerTo(catalog.products, catalog.attributes, catalog.channels, catalog.countries, catalog.groups);
    if (entry.key == "Version") catalog.version = Limited(entry.value, kMaxVersion);
  } while (!section.IsUsedUp());
}

void LinkProducts(Catalog& catalog) {
  for (const Catalog::Product& product : catalog.products.rows) {
    Catalog::Group* group = FindGroup(catalog, product.groupId);
    Require(group != nullptr);
    group->productIds.insert(group->productIds.begin(), product.id);
  }
}

void IndexGroupNames(Catalog& catalog) {
  const auto& groups = catalog.groups;
  Require(groups.metaValue > 0 && groups.metaValue <= kMaxGroupCount);
  for (const Catalog::Group& group : groups.rows) catalog.groupNames.push_back(group.name.c_str());
  catalog.groupNames.resize(groups.metaValue);
}

}  // namespace

bool ParseCatalog(std::string_view text, ProductInfoCatalog& catalog) try {
  SectionCutter cutter(text, "[[Format Info]]");
  ReadFormatInfo(cutter.UpTo(kHeaders[0]), catalog);
  Sections sections;
  for (size_t i = 0; i < kMetaSection; ++i) sections[i] = cutter.UpTo(kHeaders[i + 1]);

  ReadGroups(&sections[kGroupSection], catalog);
  ReadProducts(&sections[kProductSections], catalog);
  ReadItems(&sections[kAttributeSections], catalog.attributes);
  ReadItems(&sections[kChannelSections], catalog.channels);
  ReadItems(&sections[kCountrySections], catalog.countries);
  ReadMetaData(cutter.Last(), catalog);
  LinkProducts(catalog);
  IndexGroupNames(catalog);
  return true;
} catch (const InvalidCatalog&) {
  return false;
} catch (const std::bad_alloc&) {
  return false;
}
