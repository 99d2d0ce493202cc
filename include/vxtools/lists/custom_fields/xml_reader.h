// XMLReader: reading an XML document in narrow texts. They are Windows-1252, whatever the document declares,
// and end at their first NUL. A character that the code page lacks is read as '?'.
#pragma once

#include <string>

#include "vxbasekit/xml_dom.h"
#include "vxtools/export.h"

class VXTOOLS_API XMLReader {
 public:
  virtual ~XMLReader();

  // The document, which the caller releases; or null, and only then is `error` set.
  static MSXML2::IXMLDOMDocument2* LoadXML(const std::string& xml, std::string& error);

  // These leave their output as it was when the node is null (S_OK), when the attribute is missing (S_FALSE),
  // and when they fail. A node's "value" is its text joined with that of all its descendants.
  static HRESULT GetNodeName(MSXML2::IXMLDOMNode* node, std::string& name);
  static HRESULT GetNodeValue(MSXML2::IXMLDOMNode* node, std::string& value);
  static HRESULT GetAttrValue(MSXML2::IXMLDOMNamedNodeMap* attributes, const std::string& name,
                              std::string& value);

  // Null gives the empty text.
  static void BSTRToString(const wchar_t* bstr, std::string& out);

  // Releases what each points to, and sets it to null. Anything may be null already.
  static void ReleaseXMLPointers(MSXML2::IXMLDOMNode** node, MSXML2::IXMLDOMNodeList** list);
};
