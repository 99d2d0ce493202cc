// The lists of the reference host, and the fields that each has beyond the common ones.
#include "namebase/definition.h"
#include "skinpal/stored_layout.h"
#include "vxtools/lists/imports/accounts.h"
#include "vxtools/lists/imports/items.h"
#include "vxtools/lists/imports/small_lists.h"
#include "vxtools/records/imports/custom_styles.h"
#include "vxtools/records/imports/names.h"

namespace Namebase {
namespace {

using namespace VxEnumerations;

constexpr int16_t kAccountNumberSize = 8;
constexpr int16_t kDocNumberSize = 21;
constexpr int16_t kCurrencyCodeSize = 4;

constexpr Field kAccountFields[] = {
    TextField<&AccntType::number>(kFieldAccountNumber, kAccountNumberSize),
    ValueField<&AccntType::balance>(kFieldBalance, kDictBalType, kSourceCalculated),
    ReferenceField<&AccntType::currency>(kFieldCurrency, kCurrencyList),
    ValueField<&AccntType::special>(kFieldSpecialAccount, kDictEnum),
    ValueField<&AccntType::taxLineID>(kFieldTaxLine, kDictShort),
    ValueField<&AccntType::onlineEnabled>(kFieldOnlineEnabled, kDictChar),
    ValueField<&AccntType::color>(kFieldColor, kDictOpaque),
    TextField<&AccntType::lastHandwrittenDocNum>(kFieldLastHandwrittenDocNum, kDocNumberSize),
};

constexpr Field kNameFields[] = {
    ValueField<&NameType::balance>(kFieldBalance, kDictBalType, kSourceCalculated),
    ValueField<&NameType::since>(kFieldSince, kDictDate),
    ReferenceField<&NameType::currency>(kFieldCurrency, kCurrencyList),
    ReferenceField<&NameType::terms>(kFieldTerms, kTermList),
    ValueField<&NameType::isTaxAgency>(kFieldIsTaxAgency, kDictChar),
    ValueField<&NameType::reportsSalesTaxApart>(kFieldReportsSalesTaxApart, kDictChar),
    ValueField<&NameType::reportsPurchaseTaxApart>(kFieldReportsPurchaseTaxApart, kDictChar),
    ValueField<&NameType::employeeType>(kFieldEmployeeType, kDictEnum),
    ValueField<&NameType::timeCardUse>(kFieldTimeCardUse, kDictEnum),
    ValueField<&NameType::hoursPerWeek>(kFieldHoursPerWeek, kDictTimeType),
};

constexpr Field kItemFields[] = {
    ValueField<&ItemType::salesPrice>(kFieldSalesPrice, kDictBalType),
    ValueField<&ItemType::quantityOnHand>(kFieldQuantityOnHand, kDictBalType, kSourceCalculated),
    ReferenceField<&ItemType::inventoryAccount>(kFieldInventoryAccount, kAccountList),
    ReferenceField<&ItemType::costOfGoodsAccount>(kFieldCostOfGoodsAccount, kAccountList),
    ReferenceField<&ItemType::taxAgency>(kFieldTaxAgency, kNameList),
    ValueField<&ItemType::isUsedOnPurchTrans>(kFieldIsUsedOnPurchTrans, kDictChar),
    ValueField<&ItemType::subItems>(kFieldSubItems, kDictOpaque),
};

constexpr Field kSalesTaxCodeFields[] = {
    ReferenceField<&SalesTaxCodeType::salesTaxItem>(kFieldSalesTaxItem, kItemList),
    ReferenceField<&SalesTaxCodeType::purchaseTaxItem>(kFieldPurchaseTaxItem, kItemList),
    ValueField<&SalesTaxCodeType::isExempt>(kFieldIsExempt, kDictChar),
};

constexpr Field kItemSiteFields[] = {
    ReferenceField<&ItemSiteType::item>(kFieldItem, kItemList),
    ReferenceField<&ItemSiteType::site>(kFieldSite, kSiteList),
};

constexpr Field kCurrencyFields[] = {
    TextField<&CurrencyType::code>(kFieldCurrencyCode, kCurrencyCodeSize),
    ValueField<&CurrencyType::exchangeRate>(kFieldExchangeRate, kDictFloat),
};

constexpr Field kToDoFields[] = {
    ValueField<&ToDoType::done>(kFieldDone, kDictChar),
    ValueField<&ToDoType::dueTime>(kFieldDueTime, kDictDate),
};

constexpr Field kCustomStyleFields[] = {
    ValueField<&CustomStyleType::styleView>(kFieldStyleView, kDictLong),
    ValueField<&CustomStyleType::deleted>(kFieldStyleDeleted, kDictChar),
    Skinpal::kLayoutField,
};

constexpr Field kPricingFields[] = {ReferenceField<&PricingType::currency>(kFieldCurrency, kCurrencyList)};
constexpr Field kPayScheduleFields[] = {
    ValueField<&PayScheduleType::nextPayDate>(kFieldNextPayDate, kDictDate)};
constexpr Field kMemorizedReportFields[] = {ValueField<&MemRptType::isGroup>(kFieldIsGroup, kDictChar)};

constexpr Definition kLists[] = {
    Define<CAccnt>("Accounts", kAccountFields),
    Define<CName>("Names", kNameFields, TOT_NAME_CUSTOM_FIELDS),
    Define<CItem>("Items", kItemFields, TOT_ITEM_CUSTOM_FIELDS),
    Define<CClass>("Classes"),
    Define<CTerm>("Terms"),
    Define<CShip>("ShipMethods"),
    Define<CCustType>("CustomerTypes"),
    Define<CVendorType>("VendorTypes"),
    Define<CMemo>("Memos"),
    Define<CPayMeth>("PaymentMethods"),
    Define<CMemRpt>("MemorizedReports", kMemorizedReportFields),
    Define<CCustomStyle>("CustomStyles", kCustomStyleFields),
    Define<CCPayItem>("PayrollItems"),
    Define<CToDo>("ToDos", kToDoFields),
    Define<CJobType>("JobTypes"),
    Define<CSalesRep>("SalesReps"),
    Define<CPriceLevel>("PriceLevels", kPricingFields),
    Define<CSalesTaxCode>("SalesTaxCodes", kSalesTaxCodeFields),
    Define<CVehicle>("Vehicles"),
    Define<CWorkersCompCode>("WorkersCompCodes"),
    Define<CBillingRateLevel>("BillingRateLevels"),
    Define<CPaySchedule>("PaySchedules", kPayScheduleFields),
    Define<CUnit>("Units"),
    Define<CCurrency>("Currencies", kCurrencyFields),
    Define<CExchangeRateHistory>("ExchangeRates"),
    Define<CListReview>("ListReviews"),
    Define<CSite>("Sites"),
    Define<CItemSite>("ItemSites", kItemSiteFields),
    Define<CPriceRule>("PriceRules", kPricingFields),
};

}  // namespace

std::span<const Definition> Definitions() { return kLists; }

}  // namespace Namebase
