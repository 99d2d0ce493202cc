// Rostra's items, the sales-tax codes that name tax items, and where items are stocked.
#pragma once

#include <cstdint>
#include <vector>

#include "vxbasekit/bal_type.h"
#include "vxtools/lists/imports/accounts.h"
#include "vxtools/records/imports/names.h"

enum ItemTypeType : int32_t {
  ITEM_SERVICE = 0,
  ITEM_INVENTORY = 1,
  ITEM_ASSEMBLY = 2,
  ITEM_PART = 3,
  ITEM_FIXED_ASSET = 4,
  ITEM_OTHER_CHARGE = 5,
  ITEM_SUBTOTAL = 6,
  ITEM_GROUP = 7,
  ITEM_DISCOUNT = 8,
  ITEM_PAYMENT = 9,
  ITEM_TAXCOMP = 10,
  ITEM_TAXGROUP = 11,

  // Groups of types.
  ITEM_ANY = 12,
  ITEM_ANY_STOCKED = 13,
  ITEM_ANY_TAX = 17,
};

// Whether the two are the same, or one is a group that holds the other.
VXTOOLS_IMPORT bool DoItemTypesMatch(int32_t a, int32_t b);

// The memory record of an item.
struct ItemType : EdListRecord {
  BalType salesPrice;  // The rate, for a tax item or tax group.
  BalType quantityOnHand = BalType::Zero(kBalQuantity);
  int32_t inventoryAccount = 0;
  int32_t costOfGoodsAccount = 0;
  int32_t taxAgency = 0;
  bool isUsedOnPurchTrans = false;
  std::vector<int32_t> subItems;  // The members of a group.
};

class VXTOOLS_IMPORT CItem : public EdListElement<VxEnumerations::kItemList, ItemType> {
 public:
  using EdListElement::EdListElement;

  ItemTypeType GetType() const { return static_cast<ItemTypeType>(GetTypeCode()); }
  BalType GetSalesPrice() const { return Record().salesPrice; }
  bool GetIsUsedOnPurchTrans() const { return Record().isUsedOnPurchTrans; }
  CName GetTaxAgency() const { return CName(Record().taxAgency); }

  bool IsInventoryOrAssembly() const { return GetType() == ITEM_INVENTORY || GetType() == ITEM_ASSEMBLY; }
  CAccnt GetInventoryAccnt() const { return CAccnt(Record().inventoryAccount); }
  CAccnt GetCostOfGoodsAccnt() const { return CAccnt(Record().costOfGoodsAccount); }

  int16_t GetSubCount() const { return static_cast<int16_t>(Record().subItems.size()); }
  // Not valid for an index out of range.
  CItem GetSubItem(int32_t index) const {
    return CItem(index >= 0 && index < GetSubCount() ? Record().subItems[static_cast<size_t>(index)] : 0);
  }
};

inline EdListTag* GetItemListPtr() { return EdListTypeToList(VxEnumerations::kItemList); }
inline EdListTag& GetItemListRef() { return *GetItemListPtr(); }

struct SalesTaxCodeType : EdListRecord {
  int32_t salesTaxItem = 0;
  int32_t purchaseTaxItem = 0;
  bool isExempt = false;
};

class VXTOOLS_IMPORT CSalesTaxCode
    : public EdListElement<VxEnumerations::kSalesTaxCodeList, SalesTaxCodeType> {
 public:
  using EdListElement::EdListElement;

  bool GetIsTaxable() const { return !Record().isExempt; }
  CItem GetSalesTaxItem() const { return CItem(Record().salesTaxItem); }
  CItem GetPurchaseTaxItem() const { return CItem(Record().purchaseTaxItem); }
};

// Says that an item is stocked at a site.
struct ItemSiteType : EdListRecord {
  int32_t item = 0;
  int32_t site = 0;
};

using CItemSite = EdListElement<VxEnumerations::kItemSiteList, ItemSiteType>;

// The record number of that element, or 0.
VXTOOLS_IMPORT int32_t GetItemSiteIDByItemAndSite(int32_t item, int32_t site);
