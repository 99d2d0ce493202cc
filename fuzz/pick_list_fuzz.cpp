// Any bytes as a stored pick list, and as the one choice of a list that is written and read again.
#include "fuzzer.h"
#include "vxtools/lists/custom_fields/custom_field_defs.h"
#include "vxtools/lists/imports/bridgekit.h"

void FuzzOne(std::string_view input) {
  std::vector<Util::TString> choices;
  CCustomFieldDefs::CopyPickList(std::string(input), choices);

  const std::string_view choice = input.substr(0, input.find('\0'));
  CVXXMLBuilder builder;
  builder.AddStringElement("Choice", choice);
  choices.clear();
  CCustomFieldDefs::CopyPickList({builder.GetBufferPointer(), builder.GetBufferSize()}, choices);
  Check(choices.size() == 1 && choices[0] == choice, "a choice is read as it was written");
}
