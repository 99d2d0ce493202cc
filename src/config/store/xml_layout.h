// How the stores lie in their document, and the steps of which a node's address is made:
//
//   //SORRELMARK/VERSION[@number="17.0"]/FLAVOR[@name="pro"]/Branch
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vxtools/config/store/store.h"
#include "vxtools/config/store/xml_document.h"

inline constexpr char kProductRootTag[] = "SORRELMARK";
inline constexpr char kCommonRootTag[] = "SORRELMARKCOMMON";
inline constexpr char kVersionTag[] = "VERSION";
inline constexpr char kFlavorTag[] = "FLAVOR";

// Null for a store that has no root element.
const char* GetXMLStoreRootName(eVXMainKeyTag store);

// The attribute that tells version or flavor elements apart, and is their value. Null for any other tag.
const char* KeyAttributeOf(std::string_view tag);

// One step down. Its tag is always an XML name and its key is only ever compared, so whatever a caller passes
// for a name, it cannot turn into another expression.
struct XmlStep {
  std::string tag;
  std::optional<std::string> key;  // Only the step to a version or a flavor has one.

  // Makes the element that the step would find.
  XmlElement AppendTo(XmlElement& parent) const;
};

// Adds a step for each segment of "a/b/c". False when one of them is not an XML name.
bool AddNamedSteps(std::string_view segments, std::vector<XmlStep>& steps);

// `start`, followed by "/" and the text of each step.
std::string JoinSteps(std::string start, std::span<const XmlStep> steps);
