// Gives the customers a custom field, and then filters and sorts their list by it.
#include <fmt/core.h>

#include "chapters.h"
#include "vxhost/company_file.h"
#include "vxhost/custom_fields.h"
#include "vxhost/list_view.h"
#include "vxhost/lists.h"
#include "vxtools/lists/filters/composite_filters.h"
#include "vxtools/lists/filters/field_filters.h"
#include "vxtools/lists/filters/filter_bag.h"
#include "vxtools/lists/filters/string_filter.h"
#include "vxtools/records/imports/names.h"
#include "vxtools/values/money_text.h"

namespace {

using namespace VxEnumerations;

constexpr char kCompanyFile[] = "Customers.vxw";

constexpr struct {
  const char *name, *region, *balance;
} kCustomers[] = {
    {"Oakley Joinery", "North West", "2210.00"},
    {"Harbour Lights Caf\xE9", "South", "184.50"},
    {"Birch Street Dental", "North East", "975.25"},
    {"Birch Street Dental:Surgery", "North West", "410.00"},
    {"Birch Street Dental:Reception", "North East", "120.00"},
    {"Tern Touring Cycles", "North East", "62.99"},
    {"Northcote Books", "South West", "3400.10"},
};

void AddCustomers(int16_t region) {
  for (const auto& entry : kCustomers) {
    CName customer;
    Require(Host::PlaceElement(customer, entry.name), "a job has no customer");
    customer.Edit().balance = BalType::String2Dollar(entry.balance);
    customer.SetCustFieldData(region, entry.region);
    Require(customer.WriteToDisk(), "a customer was not stored");
  }
}

bool PassesAll(CFilterBag& bag, int32_t recNum) {
  UFilterIterator filters(&bag);
  for (CFilter* filter = filters.First(); filter; filter = filters.Next()) {
    if (!filter->ElementIn(recNum, nullptr)) return false;
  }
  return true;
}

// By region, and then by name. Jobs stay under their customer.
void PrintCustomers(std::string_view title, int16_t region, std::initializer_list<CFilter*> tests) {
  CFilterBag filters;
  filters.SetPDict(kNameDict);
  for (CFilter* test : tests) filters.Add(test);

  CSortBag order;
  order.SetPDict(kNameDict);
  CElDictionary* fields = order.GetPDict();
  order.AddDictEntrySort(fields, fields->GetDictEntry(kCustomFieldComponent, region), kCustomFieldComponent,
                         false);
  order.AddDictEntrySort(fields, fields->GetDictEntry(kMainComponent, kFieldName), kMainComponent, false);

  PrintLine(title);
  const Host::ListView view(order, [&](int32_t recNum) { return PassesAll(filters, recNum); });
  for (const int32_t recNum : view.RecNums()) {
    const CName customer(recNum);
    PrintLine(fmt::format("  {:12}{:31}{:>9}", customer.GetCustFieldData(region),
                          customer.GetQualifiedName().c_str(), MoneyText(customer.Record().balance)));
  }
}

}  // namespace

void FilterCustomersByRegion() {
  PrintHeading("Customers by region");
  StartCompanyFile(kCompanyFile, kOpenExclusive);
  const int16_t region = Host::DefineNameField({.label = "Region", .forCustomers = true});
  Require(region >= 0, "the custom field was not stored");
  AddCustomers(region);

  PrintCustomers(
      "In the north, and owing at least 100:", region,
      {new CStringFilter(kCustomFieldComponent, region, "north", "", kFilterWordStart),
       new CBalTypeFilter(kMainComponent, kFieldBalance, BalCreate(kBalPlus, 100, 0), {}, kFilterAbove)});

  // The second of these is answered by one query on the company file.
  auto* anywhere = new CORFilter;
  anywhere->Add(new CStringFilter(kMainComponent, kFieldName, "ou"));
  anywhere->Add(new CStringFilter(kCustomFieldComponent, kFieldAnyCustomField, "ou", kCustomerViewName,
                                  kFilterContains));
  PrintCustomers("With \"ou\" in the name or in a custom field:", region, {anywhere});
  Host::CloseCompanyFile();
}
