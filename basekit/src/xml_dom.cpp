/*
 * Offers the MSXML document interfaces on top of a pugixml tree. A Document parses text into a new
 * tree, and the lists, elements and attributes reached from it are small objects that point into
 * that tree. They all share its ownership, so a node stays usable after its document is gone or
 * has loaded something else. Trees are not changed once loaded.
 */
#include "vxbasekit/xml_dom.h"

#include <pugixml.hpp>

#include <vector>

#include "vxbasekit/block_object.h"
#include "vxplatform/counted.h"

namespace MSXML2 {
namespace {

using Tree = std::shared_ptr<const pugi::xml_document>;

// As a fragment, so that what stands beside the root is kept and can be refused.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_fragment;

std::string ToUtf8(std::wstring_view text) { return pugi::as_utf8(std::wstring(text)); }

HRESULT Give(const std::string& utf8, std::wstring* out) {
  *out = pugi::as_wide(utf8);
  return S_OK;
}

// The interface type is deduced from the output alone, which lets a pointer to a derived class
// convert to it. A null pointer is reported as lack of memory.
template <class Interface>
HRESULT Give(std::type_identity_t<Interface>* made, Interface** out) {
  *out = made;
  return made ? S_OK : E_OUTOFMEMORY;
}

// S_FALSE counts as success for the SUCCEEDED macro, so a caller must look at the output or
// compare with S_OK to learn that there is nothing.
template <class Value>
HRESULT GiveNothing(Value* out) {
  *out = {};
  return S_FALSE;
}

// Without recursion, however deep the document.
template <class Visit>
void ForEachDescendant(pugi::xml_node top, Visit visit) {
  // Returning false keeps the search going, so it visits each node below top in document order,
  // but not top itself.
  top.find_node([&](pugi::xml_node node) {
    visit(node);
    return false;
  });
}

// Base of the objects handed out. The pugixml handles in the derived classes do not own their
// nodes, so each object must hold the tree as well.
template <class Interface>
class Component : public Platform::Counted<Interface>, public Util::BlockObject {
 public:
  explicit Component(Tree tree) : m_tree(std::move(tree)) {}

 protected:
  Tree m_tree;
};

class Attribute final : public Component<IXMLDOMNode> {
 public:
  Attribute(Tree tree, pugi::xml_attribute attribute) : Component(std::move(tree)), m_attribute(attribute) {}

  HRESULT get_nodeName(std::wstring* name) override { return Give(m_attribute.name(), name); }
  HRESULT get_nodeValue(std::wstring* value) override { return Give(m_attribute.value(), value); }
  HRESULT get_text(std::wstring* text) override { return get_nodeValue(text); }
  HRESULT get_attributes(IXMLDOMNamedNodeMap** attributes) override { return GiveNothing(attributes); }

 private:
  pugi::xml_attribute m_attribute;
};

class Attributes final : public Component<IXMLDOMNamedNodeMap> {
 public:
  Attributes(Tree tree, pugi::xml_node element) : Component(std::move(tree)), m_element(element) {}

  HRESULT getNamedItem(std::wstring_view name, IXMLDOMNode** node) override {
    const pugi::xml_attribute attribute = m_element.attribute(ToUtf8(name).c_str());
    return attribute ? Give(new Attribute(m_tree, attribute), node) : GiveNothing(node);
  }

 private:
  pugi::xml_node m_element;
};

class Element final : public Component<IXMLDOMNode> {
 public:
  Element(Tree tree, pugi::xml_node element) : Component(std::move(tree)), m_element(element) {}

  HRESULT get_nodeName(std::wstring* name) override { return Give(m_element.name(), name); }
  HRESULT get_nodeValue(std::wstring* value) override { return GiveNothing(value); }

  HRESULT get_text(std::wstring* text) override {
    std::string joined;
    // Element nodes have an empty value, so only character data adds to the result: an element a
    // holding x and an element b with y gives "xy".
    ForEachDescendant(m_element, [&](pugi::xml_node node) { joined += node.value(); });
    return Give(joined, text);
  }

  HRESULT get_attributes(IXMLDOMNamedNodeMap** attributes) override {
    return Give(new Attributes(m_tree, m_element), attributes);
  }

 private:
  pugi::xml_node m_element;
};

// The matches are gathered once, at construction. Names are compared exactly, with regard to case.
class Elements final : public Component<IXMLDOMNodeList> {
 public:
  Elements(Tree tree, std::string_view name) : Component(std::move(tree)) {
    ForEachDescendant(*m_tree, [&](pugi::xml_node node) {
      if (node.type() == pugi::node_element && node.name() == name) m_elements.push_back(node);
    });
  }

  int32_t GetLength() override { return static_cast<int32_t>(m_elements.size()); }

  HRESULT get_item(int32_t index, IXMLDOMNode** node) override {
    if (index < 0 || index >= GetLength()) return GiveNothing(node);
    return Give(new Element(m_tree, m_elements[index]), node);
  }

 private:
  std::vector<pugi::xml_node> m_elements;
};

// Empty when the text parses.
std::string Parse(std::wstring_view xml, pugi::xml_document& tree) {
  const std::string utf8 = ToUtf8(xml);
  // The buffer is copied by load_buffer, so the tree does not depend on the local text after the
  // return.
  const pugi::xml_parse_result result =
      tree.load_buffer(utf8.data(), utf8.size(), kParseOptions, pugi::encoding_utf8);
  if (!result) return result.description();

  const pugi::xml_node root = tree.first_child();
  // Empty input parses as a fragment but has no first child, and is refused here. Text beside the
  // root is refused as well, while comments and declarations are not, as the parse options drop
  // them.
  const bool isAlone = root.type() == pugi::node_element && !root.next_sibling();
  return isAlone ? "" : "The document must be exactly one element";
}

class Document final : public Component<IXMLDOMDocument2> {
 public:
  // Starts with an empty tree, so that a search before the first load finds nothing instead of
  // following a null pointer.
  Document() : Component(std::make_shared<pugi::xml_document>()) {}

  HRESULT loadXML(std::wstring_view xml, bool* isSuccessful) override {
    // A new tree is made for each load, because nodes handed out earlier still point into the old
    // one.
    const auto tree = std::make_shared<pugi::xml_document>();
    m_reason = Parse(xml, *tree);
    *isSuccessful = m_reason.empty();
    // A failed parse can leave the nodes read up to the error. Clearing them makes later searches
    // find nothing, neither those nor the previous document's.
    if (!*isSuccessful) tree->reset();
    m_tree = tree;
    return *isSuccessful ? S_OK : S_FALSE;
  }

  // Empty after a successful load, and before the first one.
  std::wstring GetParseErrorReason() override { return pugi::as_wide(m_reason); }

  HRESULT getElementsByTagName(std::wstring_view name, IXMLDOMNodeList** elements) override {
    return Give(new Elements(m_tree, ToUtf8(name)), elements);
  }

 private:
  std::string m_reason;
};

}  // namespace
}  // namespace MSXML2

HRESULT Util::MSXML_XML::CreateDOMDocument(MSXML2::IXMLDOMDocument2** document) {
  return MSXML2::Give(new MSXML2::Document, document);
}
