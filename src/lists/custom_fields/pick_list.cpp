// A pick list as the XML document in which it is stored.
#include "vxbasekit/ops.h"
#include "vxplatform/text/wide_text.h"
#include "vxtools/lists/custom_fields/custom_field_defs.h"
#include "vxtools/lists/custom_fields/xml_reader.h"
#include "vxtools/lists/imports/bridgekit.h"

using namespace MSXML2;

namespace {

constexpr char kRootElement[] = "Choices";
constexpr char kChoiceElement[] = "Choice";

}  // namespace

// Without choices `xml` is left untouched, so the caller must pass an empty string. Otherwise
// "Red" and "Blue" become two Choice elements inside one Choices element.
void CCustomField::GetPickListStr(Util::TString& xml) const {
  if (m_dataType.pickChoices.empty()) return;
  CVXXMLBuilder builder;
  builder.AddAggregate(kRootElement);
  for (const Util::TString& choice : m_dataType.pickChoices)
    builder.AddStringElement(kChoiceElement, choice.c_str());
  builder.EndAggregate(kRootElement);
  // The buffer belongs to the builder, so its text is taken while the builder still exists.
  xml = std::string_view(builder.GetBufferPointer(), builder.GetBufferSize());
}

// Appends to `choices` and does not clear them first. Empty text is simply no list, while text
// that does not parse is logged and adds nothing.
void CCustomFieldDefs::CopyPickList(const std::string& xml, std::vector<Util::TString>& choices) {
  if (xml.empty()) return;
  std::string error;
  const Reference<IXMLDOMDocument2> document(XMLReader::LoadXML(xml, error));
  if (!document) {
    VX_LOG_ERROR(Util::kLevelWarning, "Custom Fields picklist XML parse error. Reason: %s", error.c_str());
    return;
  }

  IXMLDOMNodeList* found = nullptr;
  if (FAILED(document->getElementsByTagName(Platform::ToWide(kChoiceElement), &found)) || !found) return;
  const Reference<IXMLDOMNodeList> elements(found);
  for (int32_t i = 0; i < elements->GetLength(); ++i) {
    IXMLDOMNode* item = nullptr;
    elements->get_item(i, &item);
    const Reference<IXMLDOMNode> element(item);
    std::string choice;
    // An element whose value cannot be read is passed over; the others keep their order.
    if (element && SUCCEEDED(XMLReader::GetNodeValue(item, choice))) choices.emplace_back(std::move(choice));
  }
}
