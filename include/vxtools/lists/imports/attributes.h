// Traitkit's attributes, which are named values of some owner, and Rostra's use of them: a custom field is
// also a CAttributeDef, with a container that holds its data type.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "vxbasekit/tstring.h"
#include "vxplatform/types.h"
#include "vxtools/export.h"
#include "vxtools/lists/imports/custom_field_types.h"
#include "vxtools/records/imports/attribute_container.h"

// ---- Traitkit

// Counts its references. A new one has one, and the last release destroys it.
class VXTOOLS_IMPORT CAttributeEx {
 public:
  struct Releaser {
    void operator()(CAttributeEx* attribute) const { attribute->Release(); }
  };
  using Reference = std::unique_ptr<CAttributeEx, Releaser>;

  CAttributeEx(const CAttributeEx&) = delete;
  CAttributeEx& operator=(const CAttributeEx&) = delete;

  void AddRef() { ++m_references; }
  void Release();

 protected:
  CAttributeEx() = default;
  virtual ~CAttributeEx();

 private:
  int m_references = 1;
};

class VXTOOLS_IMPORT CAttributeContainer : public CAttributeContainerBase {
 public:
  // Takes over the caller's reference, and the place of any attribute of that name and owner.
  void SetAttribute(std::string_view name, const GUID& owner, CAttributeEx* attribute);

  // Gives the attribute with a reference for the caller; or null and a failure.
  HRESULT GetAttribute(std::string_view name, const GUID& owner, CAttributeEx** attribute) const;

 private:
  struct Entry {
    Util::TString name;
    GUID owner;
    CAttributeEx::Reference attribute;
  };

  std::vector<Entry> m_entries;
};

// ---- Rostra

// A custom field's data type, but for its pick choices.
class VXTOOLS_IMPORT CCFFormatAttributeEx final : public CAttributeEx {
 public:
  // The owner of this attribute and of the pick attributes.
  static const GUID& GetOwnerGUID();

  explicit CCFFormatAttributeEx(CustomFieldsDataType dataType);

  const CustomFieldsDataType& GetDataType() const { return m_dataType; }

 private:
  ~CCFFormatAttributeEx() override;

  CustomFieldsDataType m_dataType;
};

// One piece of a text that holds the pick choices with tabs between them. The text is cut anywhere.
class VXTOOLS_IMPORT CCFPickAttributeEx final : public CAttributeEx {
 public:
  explicit CCFPickAttributeEx(Util::TString bytes) : m_bytes(std::move(bytes)) {}

  std::string_view GetBytes() const { return m_bytes; }

 private:
  ~CCFPickAttributeEx() override;

  Util::TString m_bytes;
};

enum AttributeDataTypeTag : int32_t { kAttributeUntyped = 0, kAttributeText = 4 };

// The bits of a definition's list access.
inline constexpr int32_t kCustomerAccess = 2;
inline constexpr int32_t kVendorAccess = 4;
inline constexpr int32_t kEmployeeAccess = 8;
inline constexpr int32_t kItemAccess = 16;

struct VXTOOLS_IMPORT CAttributeDef {
  // The record number of a definition that has not been stored.
  static constexpr int32_t kNewRecNum = 0x7FFFFFFE;

  // The owner of the application's own custom fields. Other owners are integrated applications.
  static const GUID& GetVXCustFieldOwnerId();

  // All zeros when no owner is named, and a failure when the text is no GUID.
  HRESULT GetOwnerId(GUID& owner) const;

  int32_t GetRecNum() const { return recNum; }
  bool IsMarkedForDelete() const { return markedForDelete; }
  const Util::TString& GetName() const { return name; }
  AttributeDataTypeTag GetDataType() const { return dataType; }
  int32_t GetControlFlags() const { return controlFlags; }
  int32_t GetListAccess() const { return listAccess; }
  int32_t GetTxnAccess() const { return txnAccess; }

  bool IsNameCustField() const { return listAccess & (kCustomerAccess | kVendorAccess | kEmployeeAccess); }
  bool IsItemCustField() const { return listAccess & kItemAccess; }

  int32_t recNum = kNewRecNum;
  bool markedForDelete = false;
  Util::TString name;
  Util::TString ownerText;
  AttributeDataTypeTag dataType = kAttributeUntyped;
  int32_t controlFlags = 0;
  int32_t listAccess = 0;
  int32_t txnAccess = 0;
};
