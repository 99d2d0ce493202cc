// CCustomField: the definition of one custom field, as a slot of the table in custom_field_defs.h or as a
// caller's own object. Saving such an object does not change the table.
#pragma once

#include <cstdint>

#include "vxbasekit/status.h"
#include "vxbasekit/tstring.h"
#include "vxplatform/types.h"
#include "vxtools/export.h"
#include "vxtools/lists/imports/attributes.h"
#include "vxtools/lists/imports/custom_field_types.h"

// The room for a label with its NUL.
inline constexpr int kCustomLabelSize = 32;

inline constexpr int16_t kNoSlot = -1;

// What SaveCustomField and UpdateCustomField answer when nothing was stored.
inline constexpr int32_t kCustomFieldNotSaved = 1;

class VXTOOLS_API CCustomField {
 public:
  bool operator==(const CCustomField&) const = default;

  // Makes it like a new object.
  void ReInit() { *this = CCustomField(); }

  // Stores the definition, which gets its id if it has none. With an empty label it is deleted instead, and
  // the object reset. A failure is logged and stores nothing; a label, text or pick list that is too long for
  // the store is one.
  Util::Status Save();

  // Saves at the position of the slot that has this label, and carries the label into the form styles. With
  // no such slot the field keeps its own position, unless that is none or another field's: then it is not
  // saved. A field of another owner goes 45 positions further (to 44 without a slot), and into no style.
  //
  // A field without a format gets "Any Text". If the application does not know that, a field of another owner
  // or on no list is saved all the same, but the answer is E_FAIL.
  int32_t SaveCustomField();

  // Saves the field as it is, and gives its label to the field at `position` in the form styles.
  int32_t UpdateCustomField(int32_t position);

  // The format model of that name, whatever its case; or E_FAIL, with `model` as it was.
  static HRESULT FindPatternByName(const Util::TString& name, CFFormatModel& model);

  CustomFieldsDataType& GetDataType() { return m_dataType; }
  const CustomFieldsDataType& GetDataType() const { return m_dataType; }

  // The number in the store; 0 until the definition is stored.
  int32_t GetId() const { return m_id; }
  void SetId(int32_t id) { m_id = id; }
  int32_t GetPosition() const { return m_position; }
  void SetPosition(int32_t position) { m_position = position; }

  // The label.
  Util::TString& GetName() { return m_name; }
  const Util::TString& GetName() const { return m_name; }
  void SetName(const Util::TString& name) { m_name = name; }

  bool IsForCustomer() const { return m_isForCustomer; }
  void SetIsForCustomer(bool on) { m_isForCustomer = on; }
  bool IsForVendor() const { return m_isForVendor; }
  void SetIsForVendor(bool on) { m_isForVendor = on; }
  bool IsForEmp() const { return m_isForEmployee; }
  void SetIsForEmployee(bool on) { m_isForEmployee = on; }
  bool IsForItem() const { return m_isForItem; }
  void SetIsForItem(bool on) { m_isForItem = on; }
  bool IsForNames() const { return m_isForCustomer || m_isForVendor || m_isForEmployee; }

  uint32_t GetCreatedTimeStamp() const { return m_created; }
  void SetCreatedTimeStamp(uint32_t time) { m_created = time; }
  uint32_t GetModTimeStamp() const { return m_modified; }
  void SetModTimeStamp(uint32_t time) { m_modified = time; }

  // The owner.
  GUID GetGuid() const { return m_owner; }
  void SetGuid(const GUID& owner) { m_owner = owner; }

  // Kept for the field's CAttributeDef.
  AttributeDataTypeTag GetDataTypeExt() const { return m_dataTypeExt; }
  void SetDataTypeExt(AttributeDataTypeTag type) { m_dataTypeExt = type; }
  int32_t GetControlFlags() const { return m_controlFlags; }
  void SetControlFlags(int32_t flags) { m_controlFlags = flags; }
  int32_t GetListAccess() const { return m_listAccess; }
  void SetListAccess(int32_t access) { m_listAccess = access; }
  int32_t GetTxnAccess() const { return m_txnAccess; }
  void SetTxnAccess(int32_t access) { m_txnAccess = access; }

 private:
  Util::Status Store();
  Util::Status Delete();
  void GetListTxnItemTypes(int32_t& list, int32_t& txn) const;
  void GetPickListStr(Util::TString& xml) const;

  HRESULT EnsureFormat();
  bool TakeOwnPosition(int32_t slotWithLabel);

  CustomFieldsDataType m_dataType;
  int32_t m_id = 0;
  int32_t m_position = kNoSlot;
  Util::TString m_name;
  bool m_isForCustomer = false;
  bool m_isForVendor = false;
  bool m_isForEmployee = false;
  bool m_isForItem = false;
  uint32_t m_created = 0;
  uint32_t m_modified = 0;
  GUID m_owner = {};
  AttributeDataTypeTag m_dataTypeExt = kAttributeUntyped;
  int32_t m_controlFlags = 0;
  int32_t m_listAccess = 0;
  int32_t m_txnAccess = 0;
};
