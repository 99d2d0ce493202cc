#include "vxtools/config/store/xml_document.h"

#include <pugixml.hpp>

#include <algorithm>
#include <unordered_set>

#include "config/store/xpath.h"
#include "vxplatform/com.h"
#include "vxplatform/text/code_page.h"

using Platform::FromUtf8;
using Platform::ToUtf8;

namespace {

// The parser answers a null handle or false when it runs out of memory.
template <typename Result>
Result Allocated(Result result) {
  if (!result) throw _com_error(E_OUTOFMEMORY);
  return result;
}

bool IsElement(pugi::xml_node node) { return node.type() == pugi::node_element; }
bool IsText(pugi::xml_node node) {
  return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

bool IsWithin(pugi::xml_node node, pugi::xml_node ancestor) {
  while (node && node != ancestor) node = node.parent();
  return node == ancestor;
}

std::string TextWithin(pugi::xml_node node) {
  struct Collector : pugi::xml_tree_walker {
    bool for_each(pugi::xml_node& below) override {
      if (IsText(below)) text += below.value();
      return true;
    }
    std::string text;
  } collector;
  node.traverse(collector);
  return FromUtf8(collector.text);
}

// Whether an element lies deeper than kDeepestXmlNesting, the document element being at depth 1. The walk
// keeps its own stack, so a deep document costs no more than a long one.
bool IsNestedTooDeeply(pugi::xml_document& document) {
  struct Measure : pugi::xml_tree_walker {
    bool for_each(pugi::xml_node& node) override {
      tooDeep = IsElement(node) && depth() >= kDeepestXmlNesting;
      return !tooDeep;
    }
    bool tooDeep = false;
  } measure;
  document.traverse(measure);
  return measure.tooDeep;
}

// Turns the parser's UTF-8 into the code page as it comes, so that the text is never held twice. A piece ends
// after its last plain ASCII byte, which is never a part of a longer sequence.
class CodePageWriter : public pugi::xml_writer {
 public:
  void write(const void* data, size_t size) override {
    m_pending.append(static_cast<const char*>(data), size);
    const auto isAscii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    const size_t whole = static_cast<size_t>(
        m_pending.rend() - std::ranges::find_if(m_pending.rbegin(), m_pending.rend(), isAscii));
    m_text += FromUtf8(std::string_view(m_pending).substr(0, whole));
    m_pending.erase(0, whole);
  }

  std::string Finish() {
    m_text += FromUtf8(m_pending);
    m_pending.clear();
    return std::move(m_text);
  }

 private:
  std::string m_text;
  std::string m_pending;
};

}  // namespace

// One parse of a document, in UTF-8 so that character references come out right. It lives for as long as any
// element refers to it.
class XmlTree {
 public:
  // The parser frees a removed node at once, so whoever still refers to it, or to anything in it, is first
  // given a copy.
  void Remove(pugi::xml_node doomed) {
    for (XmlElement* element : std::vector(elements.begin(), elements.end())) {
      const pugi::xml_node node(element->m_node);
      if (!IsWithin(node, doomed)) continue;
      const auto own = std::make_shared<XmlTree>();
      element->PointTo(own, Allocated(own->document.append_copy(node)).internal_object());
    }
    doomed.parent().remove_child(doomed);
  }

  pugi::xpath_node Select(std::string_view xpath, const XmlNamespaces& namespaces) const {
    const auto resolved = ResolvePrefixes(xpath, namespaces);
    try {
      return resolved ? document.select_node(ToUtf8(*resolved).c_str()) : pugi::xpath_node();
    } catch (const pugi::xpath_exception&) {
      return {};
    }
  }

  pugi::xml_document document;
  std::unordered_set<XmlElement*> elements;
};

bool IsXmlName(std::string_view name) { return !name.empty() && XmlNameLength(name) == name.size(); }

// ---- Elements

XmlElement::XmlElement(std::shared_ptr<XmlTree> tree, pugi::xml_node_struct* node) {
  PointTo(std::move(tree), node);
}

XmlElement& XmlElement::operator=(const XmlElement& other) {
  PointTo(other.m_tree, other.m_node);
  return *this;
}

XmlElement::~XmlElement() { PointTo(nullptr, nullptr); }

void XmlElement::PointTo(std::shared_ptr<XmlTree> tree, pugi::xml_node_struct* node) {
  if (m_tree) m_tree->elements.erase(this);
  m_tree = node ? std::move(tree) : nullptr;
  m_node = node;
  if (m_tree) m_tree->elements.insert(this);
}

std::string XmlElement::Tag() const { return FromUtf8(pugi::xml_node(m_node).name()); }

std::optional<std::string> XmlElement::Attribute(const char* name) const {
  const pugi::xml_attribute attribute = pugi::xml_node(m_node).attribute(name);
  return attribute ? std::optional(FromUtf8(attribute.value())) : std::nullopt;
}

std::string XmlElement::Text() const { return TextWithin(pugi::xml_node(m_node)); }

bool XmlElement::HasExactlyOneChildNode() const {
  const pugi::xml_node first = pugi::xml_node(m_node).first_child();
  return first && !first.next_sibling();
}

bool XmlElement::IsDocumentElement() const {
  return pugi::xml_node(m_node).parent().type() == pugi::node_document;
}

std::vector<XmlElement> XmlElement::Children() const {
  std::vector<XmlElement> children;
  for (const pugi::xml_node child : pugi::xml_node(m_node)) {
    if (IsElement(child)) children.push_back({m_tree, child.internal_object()});
  }
  return children;
}

XmlElement XmlElement::Child(std::string_view tag) const {
  const std::string name = ToUtf8(tag);
  const auto matches = [&](pugi::xml_node child) { return IsElement(child) && child.name() == name; };
  return {m_tree, pugi::xml_node(m_node).find_child(matches).internal_object()};
}

XmlElement XmlElement::AppendChild(std::string_view tag) {
  return {m_tree, Allocated(pugi::xml_node(m_node).append_child(ToUtf8(tag).c_str())).internal_object()};
}

void XmlElement::SetAttribute(const char* name, std::string_view value) {
  pugi::xml_node node(m_node);
  pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) attribute = node.append_attribute(name);
  Allocated(attribute.set_value(ToUtf8(value).c_str()));
}

void XmlElement::SetText(std::string_view text) {
  pugi::xml_node node(m_node);
  while (node.first_child()) m_tree->Remove(node.first_child());
  if (!text.empty()) Allocated(node.append_child(pugi::node_pcdata).set_value(ToUtf8(text).c_str()));
}

void XmlElement::Remove() {
  const auto tree = m_tree;  // This element is about to let go of it.
  tree->Remove(pugi::xml_node(m_node));
}

// ---- Documents

XmlDocument::XmlDocument() : m_tree(std::make_shared<XmlTree>()) {}

bool XmlDocument::LoadXMLDocumentText(std::string_view text) {
  // A value is read as it was written: line ends stay, and so does a text of nothing but blanks.
  constexpr unsigned kOptions = (pugi::parse_full & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single;
  const std::string utf8 = ToUtf8(text.substr(0, text.find('\0')));
  auto tree = std::make_shared<XmlTree>();
  const auto result = tree->document.load_buffer(utf8.data(), utf8.size(), kOptions, pugi::encoding_utf8);
  if (!result || std::count_if(tree->document.begin(), tree->document.end(), IsElement) != 1) {
    m_parseErrorReason = result ? "More than one document element" : result.description();
    return false;
  }
  if (IsNestedTooDeeply(tree->document)) {
    m_parseErrorReason = "Elements nested too deeply";
    return false;
  }
  m_parseErrorReason.clear();
  m_tree = std::move(tree);
  return true;
}

std::string XmlDocument::Serialize() const {
  CodePageWriter writer;
  m_tree->document.save(writer, "\t", pugi::format_indent, pugi::encoding_utf8);
  return writer.Finish();
}

XmlElement XmlDocument::DocumentElement() const {
  return {m_tree, m_tree->document.document_element().internal_object()};
}

XmlElement XmlDocument::SelectElement(std::string_view xpath) const {
  const pugi::xml_node node = m_tree->Select(xpath, m_namespaces).node();
  return IsElement(node) ? XmlElement(m_tree, node.internal_object()) : XmlElement();
}

std::optional<std::string> XmlDocument::SelectText(std::string_view xpath) const {
  const pugi::xpath_node match = m_tree->Select(xpath, m_namespaces);
  if (match.attribute()) return FromUtf8(match.attribute().value());
  if (!match || match.node() == m_tree->document) return std::nullopt;
  return IsElement(match.node()) ? TextWithin(match.node()) : FromUtf8(match.node().value());
}

bool XmlDocument::SetSelectionNamespaces(std::string_view declarations) {
  auto namespaces = ParseNamespaceDeclarations(declarations);
  if (namespaces) m_namespaces = std::move(*namespaces);
  return namespaces.has_value();
}

std::shared_ptr<XmlDocument> CreateXMLDocument(std::string_view text) {
  auto document = std::make_shared<XmlDocument>();
  return document->LoadXMLDocumentText(text) ? document : nullptr;
}
