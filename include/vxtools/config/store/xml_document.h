// An XML document and its elements, as far as the parameter store needs them. All text is Windows-1252,
// whatever the document's declaration says.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vxtools/export.h"

namespace pugi {
struct xml_node_struct;
}
class XmlTree;

// No document whose elements are nested deeper than this is loaded. The parameter store never writes one, and
// on a deeper one the indentation of a save would grow with the square of the depth.
inline constexpr int kDeepestXmlNesting = 516;

// Whether `name` can be a tag. A colon is not allowed: the store has no namespaces.
VXTOOLS_API bool IsXmlName(std::string_view name);

// Refers to an element, and is always safe to use. It sees the changes that are made through others. Once its
// element is removed, or its document is loaded anew, it goes on seeing the element as it was then.
//
// Only an element that is not null may be asked anything. A change that finds no memory throws _com_error.
class VXTOOLS_API XmlElement {
 public:
  XmlElement() = default;
  XmlElement(const XmlElement& other) : XmlElement(other.m_tree, other.m_node) {}
  XmlElement& operator=(const XmlElement& other);
  ~XmlElement();

  explicit operator bool() const { return m_node != nullptr; }

  std::string Tag() const;
  std::optional<std::string> Attribute(const char* name) const;
  // All the text within the element, at any depth.
  std::string Text() const;
  // Texts and comments count as nodes.
  bool HasExactlyOneChildNode() const;
  // A document without it could not be read again.
  bool IsDocumentElement() const;

  std::vector<XmlElement> Children() const;
  // The first with this tag, or null.
  XmlElement Child(std::string_view tag) const;

  // `tag` must be an XML name.
  XmlElement AppendChild(std::string_view tag);
  void SetAttribute(const char* name, std::string_view value);
  // Replaces all that the element holds.
  void SetText(std::string_view text);
  void Remove();

 private:
  friend class XmlDocument;
  friend class XmlTree;

  XmlElement(std::shared_ptr<XmlTree> tree, pugi::xml_node_struct* node);
  void PointTo(std::shared_ptr<XmlTree> tree, pugi::xml_node_struct* node);

  std::shared_ptr<XmlTree> m_tree;
  pugi::xml_node_struct* m_node = nullptr;
};

class VXTOOLS_API XmlDocument {
 public:
  XmlDocument();
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  // A text that is not a well-formed document, or nests deeper than kDeepestXmlNesting, changes nothing but
  // the reason.
  bool LoadXMLDocumentText(std::string_view text);
  const std::string& ParseErrorReason() const { return m_parseErrorReason; }

  // Keeps the declaration and the comments.
  std::string Serialize() const;

  XmlElement DocumentElement() const;

  // Both look at the first match of an XPath 1.0 expression; an invalid expression matches nothing. Only the
  // second takes a match that is not an element.
  XmlElement SelectElement(std::string_view xpath) const;
  std::optional<std::string> SelectText(std::string_view xpath) const;

  // Gives the prefixes that later expressions may use: "xmlns:a='urn:a' xmlns:b='urn:b'". False, with nothing
  // changed, for any other form.
  bool SetSelectionNamespaces(std::string_view declarations);

 private:
  std::shared_ptr<XmlTree> m_tree;
  std::map<std::string, std::string, std::less<>> m_namespaces;  // By prefix.
  std::string m_parseErrorReason;
};

// Null when `text` is not a well-formed document.
VXTOOLS_API std::shared_ptr<XmlDocument> CreateXMLDocument(std::string_view text);
