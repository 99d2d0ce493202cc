#include "config/store/xml_layout.h"

#include <fmt/core.h>

#include "config/store/xpath.h"

const char* GetXMLStoreRootName(eVXMainKeyTag store) {
  if (GetStoreKind(store) != kXmlKind && store != kProductStore && store != kCommonStore) return nullptr;
  return IsCommonStore(store) ? kCommonRootTag : kProductRootTag;
}

const char* KeyAttributeOf(std::string_view tag) {
  if (tag == kVersionTag) return "number";
  return tag == kFlavorTag ? "name" : nullptr;
}

XmlElement XmlStep::AppendTo(XmlElement& parent) const {
  XmlElement element = parent.AppendChild(tag);
  if (key) element.SetAttribute(KeyAttributeOf(tag), *key);
  return element;
}

bool AddNamedSteps(std::string_view segments, std::vector<XmlStep>& steps) {
  for (size_t start = 0, end; start <= segments.size(); start = end + 1) {
    end = std::min(segments.find('/', start), segments.size());
    const std::string_view name = segments.substr(start, end - start);
    if (!IsXmlName(name)) return false;
    steps.push_back({std::string(name)});
  }
  return true;
}

std::string JoinSteps(std::string start, std::span<const XmlStep> steps) {
  for (const XmlStep& step : steps) {
    start.append("/").append(step.tag);
    if (step.key) start += fmt::format("[@{}={}]", KeyAttributeOf(step.tag), XPathLiteral(*step.key));
  }
  return start;
}
