/*
 * Wraps the MSXML calls so that callers work with std::string: it loads a document from text and
 * reads names, texts and attributes of its nodes. LoadXML hands its reference to the caller, who
 * must release it. ReleaseXMLPointers does the same duty for nodes and node lists.
 */
#include "vxtools/lists/custom_fields/xml_reader.h"

#include <utility>

#include "vxplatform/text/wide_text.h"

using namespace MSXML2;

namespace {

// `property` chooses which getter is called. A null node counts as success, and then, as after a
// failure, `out` keeps its old content.
HRESULT ReadText(IXMLDOMNode* node, HRESULT (IXMLDOMNode::*property)(std::wstring*), std::string& out) {
  if (!node) return S_OK;
  std::wstring text;
  const HRESULT result = (node->*property)(&text);
  if (SUCCEEDED(result)) XMLReader::BSTRToString(text.c_str(), out);
  return result;
}

// The caller's pointer is cleared before Release runs, so a second call does nothing.
template <class Interface>
void ReleaseAndClear(Interface** object) {
  if (object && *object) std::exchange(*object, nullptr)->Release();
}

}  // namespace

XMLReader::~XMLReader() = default;

IXMLDOMDocument2* XMLReader::LoadXML(const std::string& xml, std::string& error) {
  IXMLDOMDocument2* made = nullptr;
  if (FAILED(Util::MSXML_XML::CreateDOMDocument(&made)) || !made) {
    error = "Instantiate MSXML DOM OBJ failed";
    return nullptr;
  }

  // Releases the document on the failure path; on success release() gives it up to the caller.
  Reference<IXMLDOMDocument2> document(made);
  bool loaded = false;
  if (SUCCEEDED(document->loadXML(Platform::ToWide(xml.c_str()), &loaded)) && loaded)
    return document.release();
  error = "Load failed because " + Platform::FromWide(document->GetParseErrorReason());
  return nullptr;
}

HRESULT XMLReader::GetNodeName(IXMLDOMNode* node, std::string& name) {
  return ReadText(node, &IXMLDOMNode::get_nodeName, name);
}

HRESULT XMLReader::GetNodeValue(IXMLDOMNode* node, std::string& value) {
  return ReadText(node, &IXMLDOMNode::get_text, value);
}

// The result is that of the look-up, not of reading the value. When nothing is found, `value`
// stays as it was.
HRESULT XMLReader::GetAttrValue(IXMLDOMNamedNodeMap* attributes, const std::string& name,
                                std::string& value) {
  if (!attributes) return E_POINTER;
  IXMLDOMNode* found = nullptr;
  const HRESULT result = attributes->getNamedItem(Platform::ToWide(name.c_str()), &found);
  const Reference<IXMLDOMNode> attribute(found);
  ReadText(found, &IXMLDOMNode::get_nodeValue, value);
  return result;
}

void XMLReader::BSTRToString(const wchar_t* bstr, std::string& out) {
  out = Platform::FromWide(bstr ? bstr : L"");
}

void XMLReader::ReleaseXMLPointers(IXMLDOMNode** node, IXMLDOMNodeList** list) {
  ReleaseAndClear(node);
  ReleaseAndClear(list);
}
