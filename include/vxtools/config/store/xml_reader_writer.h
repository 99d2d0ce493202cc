// The reader-writer of the XML stores. A node's address is an XPath expression of at most 1023 characters:
//
//   //SORRELMARK/VERSION[@number="17.0"]/FLAVOR[@name="pro"]/Window/Size
//
// A flavor may hold any characters. A branch is XML names with '/' between them; any other is never found.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "vxtools/config/store/reader_writer.h"
#include "vxtools/config/store/xml_document.h"
#include "vxtools/export.h"

struct XmlStep;

// Changes are locked and saved as those of a node are (xml_node.h), and its nodes may outlive it.
//
// A node that is missing or has no address is kStoreNoNode. Beware: for a version or flavor element in a
// common store, or before kFirstXmlVersion, there is no node although the status is kStoreOk. Of the versions
// that an address leaves out, only 0 leads to a store's root without a branch. A store's root
// that has been deleted is created again only when it is itself asked for.
class VXTOOLS_API CVXXMLDataReaderWriter final : public IVXDataReaderWriter {
 public:
  CVXXMLDataReaderWriter(eVXMainKeyTag store, eVXNodeAccessPermissionTag access);

  // With everything in it.
  bool DeleteNode(eVXMainKeyTag store, const char* branch, bool allowed, StoreStatus* status, int version,
                  const char* flavor) override;
  // Looks at the document as it stands, without catching up with other writers.
  bool NodeExists(eVXMainKeyTag store, const char* branch, StoreStatus* status, int version,
                  const char* flavor) override;
  // False when the document could not be had at first, or the parser has failed it since.
  bool IsValid() const override { return SUCCEEDED(m_lastResult); }
  bool IsRegistry() const override { return false; }

  // The text of the first match of any XPath expression.
  std::optional<std::string> GetNodeText(const char* xpath) const;
  // See XmlDocument. It holds for every user of the store.
  bool SetSelectionNamespaces(const char* namespaces);

  // The address, which is the reader-writer's until the next call, or null. A flavor needs a version of
  // kAddressVersions (kStoreBadVersion), and kFlavorLevel a flavor (kStoreBadFlavor).
  const char* BuildXPath(const char* rootName, const char* branch, StoreStatus* status, int version,
                         const char* flavor, eVXLevelTag level);

 private:
  DataNodePtr GetNode(eVXMainKeyTag store, const char* branch, eVXNodeAccessPermissionTag access,
                      StoreStatus* status, bool create, int version, const char* flavor,
                      eVXLevelTag level) override;
  StoreStatus ReachElement(eVXMainKeyTag store, std::span<const XmlStep> steps,
                           eVXNodeAccessPermissionTag access, bool create, XmlElement& element);
  StoreStatus RemoveElement(eVXMainKeyTag store, const char* branch, int version, const char* flavor);
  XmlElement CreateNodePath(std::span<const XmlStep> steps);
  XmlElement SelectNode(std::span<const XmlStep> steps) const;
  bool FetchDocument(eVXMainKeyTag store, eVXNodeAccessPermissionTag access);
  StoreStatus SaveDocument();

  eVXMainKeyTag m_store;  // The one that the document belongs to.
  eVXNodeAccessPermissionTag m_access;
  std::shared_ptr<XmlDocument> m_document;
  HRESULT m_lastResult = S_OK;
  std::string m_lastPath;
};
