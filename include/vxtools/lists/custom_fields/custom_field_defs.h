// The company's custom fields: one table of 45 slots for the process.
//
// Slots 0 to 29 are the fields of names, and 30 to 44 those of items; an item field's relative number is its
// slot less 30. A slot whose id is 0 is free. Only the application's own definitions fill slots: the store
// also holds those of integrated applications. Labels are compared without regard to case.
//
// The name list and the item list each have in-use rows, which say for every view what fields it shows: view
// 0 is the items, and 1 to 3 are customers, vendors and employees. Loading and refreshing leave the rows
// alone, so whoever does either rebuilds them.
//
// CCustomFieldDefs holds no data: its operations may be called with or without an object. Everything is for
// the user-interface thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxtools/export.h"
#include "vxtools/lists/custom_fields/custom_field.h"
#include "vxtools/records/imports/lists.h"

inline constexpr int16_t kFirstItemSlot = TOT_NAME_CUSTOM_FIELDS;

// GetVXCustFieldOwnerId as a text.
inline constexpr std::string_view kOwnCustomFieldsOwner = "{B4986E55-A68B-43D3-A8FA-A026F9F261DC}";

inline constexpr int32_t kCustomLabelTaken = 1242;
inline constexpr int32_t kCustomLabelNotFound = 1243;

inline constexpr HRESULT kNoFreeCustomSlot = MakeResult(0x80042780);
inline constexpr HRESULT kCustomFieldIsOnForm = MakeResult(0x80042784);
inline constexpr HRESULT kCustomFieldViewIsFull = MakeResult(0x80042785);

// One row of the label editor. An empty label means no field.
struct CustNameFieldElementTag {
  char label[kCustomLabelSize] = {};
  bool forCustomers = false;
  bool forVendors = false;
  bool forEmployees = false;
  CustomFieldsDataType dataType;
};

struct CustItemFieldElementTag {
  char label[kCustomLabelSize] = {};
  bool forItems = false;
  CustomFieldsDataType dataType;
};

// The label record of the company file, which is older than the store. Its values are carried along and never
// interpreted, and only their low 16 bits are stored.
struct CustomFieldsDictTag {
  struct Entry {
    int32_t first;
    int32_t second;
  };

  int16_t version;
  int16_t count;
  Entry entries[TOT_CUSTOM_FIELDS_LABELS];
};
static_assert(sizeof(CustomFieldsDictTag) == 364);

class VXTOOLS_API CCustomFieldDefs {
 public:
  class UpdateCustomDictUnit;

  virtual ~CCustomFieldDefs();

  static const GUID& GetVXCustFieldOwnerId() { return CAttributeDef::GetVXCustFieldOwnerId(); }

  // ---- Loading

  // Fills the table from the store. A definition whose position is no slot is logged and passed over. When
  // the store cannot be read, that is reported and the table is empty.
  static bool LoadAllCustomFields();
  static bool InitCustomFieldDictionary() { return LoadAllCustomFields(); }
  static void TermCustomFieldDictionary() {}

  // In multi-user mode, brings the table up to date and answers whether a slot changed. When the store cannot
  // be read, that is reported and the table stays.
  static bool NeedsRefreshing();

  // Give the used slots the newer versions of their formats, and save them.
  static void BuildNameTQData();
  static void BuildItemTQData();

  // Sets all of `field` but its id, position and times from an attribute definition. A definition without an
  // owner is the application's own, and one without a format gets the default. It always succeeds.
  static Util::Status ReadCustomField(const CAttributeDef& def, CAttributeContainer& container,
                                      CCustomField& field);
  static int32_t UpdateCustomFieldDefTables(CAttributeDef&) { return 0; }

  // Appends the text of every element "Choice". A document that does not parse is logged and adds nothing.
  static void CopyPickList(const std::string& xml, std::vector<Util::TString>& choices);

  // ---- The label record

  // A record that is missing, unreadable or not of version 3 is an internal error, which is shown.
  static bool ReadCustomFieldDictionary(CustomFieldsDictTag* tag);
  static bool ReadCustomFieldDictionary() { return false; }

  // Two steps of a company file's upgrade, each to be taken once and in this order. The first stores the old
  // record of 20 entries again, if there is one; the second turns it into version 3.
  static bool UpdateDataForFirstLongEdList();
  static bool UpdateDataForNewTQFields();

  // ---- Slots by number. A number out of range fails a check, and gets a blank that is no part of the table.

  static CCustomField& GetCustomFieldsAt(int32_t slot);
  static CustomFieldsDataType& GetCustomDictData(int16_t slot);
  static CustomFieldsDataType& GetNameCustomDictData(int16_t slot);
  static CustomFieldsDataType& GetItemCustomDictData(int16_t relative);

  // ---- Labels, trimmed and cut to fit kCustomLabelSize, for which `out` needs room. A free slot and a
  // number out of range give the empty text. With `dropAmpersand`, "&Size && Fit" gives "Size & Fit".

  static void GetNameCustomDictLabel(char* out, int16_t slot, bool dropAmpersand);
  static void GetItemCustomDictLabel(char* out, int16_t relative, bool dropAmpersand);
  static void CustomDictGetLabelDirectIndex(char* out, int16_t slot);

  // Set the element's label and data type, and not its flags. Out of range they do nothing.
  static void GetNameCustomDictData(CustNameFieldElementTag* element, int16_t slot, bool dropAmpersand);
  static void GetItemCustomDictData(CustItemFieldElementTag* element, int16_t relative, bool dropAmpersand);

  // ---- Searches: the first slot that fits, or kNoSlot. Id 0 and the empty label find a free one.

  static int16_t GetCustomDictIndex(int id);
  static int16_t GetNameCustomDictIndex(int id);
  static int16_t GetItemCustomDictIndex(int id);  // As a relative number.
  static int32_t GetPositionByName(const Util::TString& label, const Util::TString& unusedOwner = {});
  static int32_t FindNewNameCustFieldPos();
  static int32_t FindNewItemCustFieldPos();

  // 0, or kCustomLabelNotFound, as it is for every owner but kOwnCustomFieldsOwner.
  static int32_t FindCustomFieldWithNameAndOwnerID(const Util::TString& label, const Util::TString& ownerText,
                                                   int32_t& position);
  // 0, or kCustomLabelTaken.
  static int32_t ValidatePublicCustomField(const Util::TString& label);

  // For kCustomerAccess and kVendorAccess: one less than the number of that list's fields up to and including
  // `slot`, which must be a name slot. For any other `listBit`, the slot itself.
  static int16_t GetCustomDictRelativeIndex(int slot, int16_t listBit);

  // ---- The in-use rows

  static void BuildNameInUseTable();
  static void BuildItemInUseTable();

  // Where the slot stands in the view's row, or -1. For a name slot, view 0 is the first view that shows it.
  static int16_t CustomDictIndexInUse(int16_t slot, int16_t view);

  // ---- Whether a definition may be stored: S_OK, or why not. Nothing is changed.

  // kNoFreeCustomSlot.
  static HRESULT HasSpaceForNameCustomField();
  static HRESULT HasSpaceForItemCustomField();
  // kCustomFieldViewIsFull with 12 fields besides the one with `id`, which is -1 for a new field. E_FAIL for
  // a view that is not 1, 2 or 3.
  static HRESULT HasSpaceInCustomFieldNameView(int view, int id);

  // Those, and kCustomFieldIsOnForm for a field that would leave the customers or the vendors while one of
  // their forms shows it. Other owners are not limited.
  static HRESULT Validate(const CAttributeDef& def);
  static HRESULT Validate(const CCustomField& field);

  // Whether a form style that is not deleted shows the field. A name type is a view less one.
  static bool IsNameCustomDictOnForm(int16_t slot, int16_t nameType);
  static bool IsItemCustomDictOnForm(int16_t relative);

  // ---- The label editor

  // Create, change and delete definitions until the slots match all 30 or all 15 elements, rebuild the list's
  // rows, and carry the labels into the form styles in one transaction. A slot that cannot be saved stays as
  // it was: so does one whose position another user has taken, or whose definition another user has deleted,
  // since the table was loaded. While somebody is editing a style, no style changes.
  //
  // The answer is always false: the slots tell the outcome. Only the item form sends
  // CNotifyDataCustomFieldsChanged.
  static bool ChangeNameCustomFieldDictLabel(const CustNameFieldElementTag* elements);
  static bool ChangeItemCustomFieldDictLabel(const CustItemFieldElementTag* elements);
};
