// An XML document as a tree of counted components, for reading.
//
// Every object that a call hands out carries one reference for the caller, and keeps its document's tree
// alive. A call with nothing to hand out gives null and S_FALSE, and one without memory E_OUTOFMEMORY.
// Comments and the white space between elements are not in the tree; all other text is kept as it stands.
// Nothing outside the document is ever fetched, and entities that it defines are not expanded.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "vxbasekit/export.h"
#include "vxplatform/com.h"

namespace MSXML2 {

class IXMLDOMNamedNodeMap;

class VXBASEKIT_API IXMLDOMNode : public IUnknown {
 public:
  virtual HRESULT get_nodeName(std::wstring* name) = 0;
  // An attribute's value. An element has none.
  virtual HRESULT get_nodeValue(std::wstring* value) = 0;
  // The text of the node and of all its descendants, joined.
  virtual HRESULT get_text(std::wstring* text) = 0;
  virtual HRESULT get_attributes(IXMLDOMNamedNodeMap** attributes) = 0;

 protected:
  ~IXMLDOMNode() = default;
};

class VXBASEKIT_API IXMLDOMNodeList : public IUnknown {
 public:
  virtual int32_t GetLength() = 0;
  virtual HRESULT get_item(int32_t index, IXMLDOMNode** node) = 0;

 protected:
  ~IXMLDOMNodeList() = default;
};

class VXBASEKIT_API IXMLDOMNamedNodeMap : public IUnknown {
 public:
  virtual HRESULT getNamedItem(std::wstring_view name, IXMLDOMNode** node) = 0;

 protected:
  ~IXMLDOMNamedNodeMap() = default;
};

class VXBASEKIT_API IXMLDOMDocument2 : public IUnknown {
 public:
  // Replaces the tree. A text that does not parse leaves the document empty, with a reason, and is S_FALSE.
  virtual HRESULT loadXML(std::wstring_view xml, bool* isSuccessful) = 0;
  virtual std::wstring GetParseErrorReason() = 0;

  // At any depth, in document order.
  virtual HRESULT getElementsByTagName(std::wstring_view name, IXMLDOMNodeList** elements) = 0;

 protected:
  ~IXMLDOMDocument2() = default;
};

struct Releaser {
  void operator()(IUnknown* object) const { object->Release(); }
};

// Owns one reference.
template <class Interface>
using Reference = std::unique_ptr<Interface, Releaser>;

}  // namespace MSXML2

namespace Util::MSXML_XML {

// An empty document.
VXBASEKIT_API HRESULT CreateDOMDocument(MSXML2::IXMLDOMDocument2** document);

}  // namespace Util::MSXML_XML
