// Rostra's description of what may be typed into a custom field, and the formats that it offers for that.
#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

#include "vxbasekit/tstring.h"
#include "vxtools/export.h"

// A format as a field keeps it: a copy of a model's texts, as they were at `version`.
struct CFFormat {
  bool operator==(const CFFormat&) const = default;

  Util::TString name;
  Util::TString pattern;
  Util::TString errorText;  // For a value that does not match the pattern.
  Util::TString hintText;
  int16_t version = 0;
};

struct CustomFieldsDataType {
  // Each is the number of a bit in ItemTypes.
  enum CFItemType {
    kService,
    kInventory,
    kAssembly,
    kPart,
    kFixedAsset,
    kOtherCharge,
    kGroup,
    kItemTypeCount,
  };
  using ItemTypes = std::bitset<kItemTypeCount>;

  bool operator==(const CustomFieldsDataType&) const = default;

  int typeId = 0;  // The id of the format's model.
  CFFormat format;

  // Whether a value must be given on transactions and on lists; for an item field, with which types of item.
  bool txnRequired = false;
  bool listRequired = false;
  ItemTypes txnItemTypes;
  ItemTypes listItemTypes;

  std::vector<Util::TString> pickChoices;  // If there are any, a value must be one of them.
};

struct CFFormatModel : CFFormat {
  int id = 0;
};

// The formats that the application knows. A model that is improved gets a higher version.
class VXTOOLS_IMPORT CFFormatModelList {
 public:
  static constexpr int kDefaultId = 0;

  CFFormatModelList();

  // The default model for an id that none has.
  CFFormatModel GetByID(int id) const;

  auto begin() const { return m_models.begin(); }
  auto end() const { return m_models.end(); }

 private:
  std::vector<CFFormatModel> m_models;
};
