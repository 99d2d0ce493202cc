#include <algorithm>

#include "vxhost/custom_fields.h"

std::vector<CFFormatModel>& Host::CustomFieldFormats() {
  static std::vector<CFFormatModel> models = {
      {{"Any Text", ".*", "", "Type any text.", 1}, CFFormatModelList::kDefaultId},
      {{"Whole Number", "-?[0-9]+", "This is not a whole number.", "For example 1234.", 1}, 1},
      {{"Decimal Number", R"(-?[0-9]+(\.[0-9]+)?)", "This is not a number.", "For example 12.34.", 1}, 2},
      {{"Phone Number", R"(\+?[0-9][0-9 ()-]*)", "This is not a phone number.", "For example 555-0100.", 1},
       3},
      {{"Pick List", ".*", "This is not one of the choices.", "Choose from the list.", 1}, 4},
  };
  return models;
}

CFFormatModelList::CFFormatModelList() : m_models(Host::CustomFieldFormats()) {}

CFFormatModel CFFormatModelList::GetByID(int id) const {
  const auto model = std::ranges::find(m_models, id, &CFFormatModel::id);
  if (model != m_models.end()) return *model;
  return id == kDefaultId ? CFFormatModel() : GetByID(kDefaultId);
}
