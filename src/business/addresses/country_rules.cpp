/*
 * Ties country names to the rules for their addresses and judges whether an address has the parts
 * its country needs. The rows share a small number of rule sets, so a change to one set reaches
 * every country that refers to it. The parser finds a row by name, splits the city line by its
 * line style and tests codes with its validator; CheckParts then turns the parts that were found
 * into a result code. Rows and rule sets are constants, so a pointer to a row stays valid for the
 * whole run.
 */
#include "business/addresses/country_rules.h"

#include "business/addresses/name_table.h"
#include "vxtools/business/addresses/address_detail.h"
#include "vxtools/business/addresses/postal_codes.h"

namespace {

using enum LineStyle;
using enum RequiredParts;
using enum Composer;

// Fits "75001 Paris": the first word is the code if the validator takes it, otherwise the city
// starts there.
constexpr AddressRules kUsual = {kCodeCityRegion, IsValidZipGeneral, kCityAndCode, kCodeFirst};
// The strictest set together with Canada's: city, state and code must all be present.
constexpr AddressRules kUnitedStates = {kCityStateCode, IsValidZipUS, kCityStateAndCode, kCityFirst};
// Needs a line style of its own because the country's name may stand between the province and the
// code.
constexpr AddressRules kCanada = {kCanadian, IsValidZipCanada, kCityStateAndCode, kCityFirst};
// Differs from the United States in the validator alone, so a four-digit code such as "2000"
// passes as the country's own.
constexpr AddressRules kStateAndCode = {kCityStateCode, IsValidZipGeneral, kCityStateAndCode, kCityFirst};
// The line may hold a state and a code, but their absence is not reported.
constexpr AddressRules kCityAlone = {kCityStateCode, IsValidZipGeneral, kCity, kCityFirst};
// As above, except that a city without a code, or a code without a city, is reported.
constexpr AddressRules kCityThenCode = {kCityStateCode, IsValidZipGeneral, kCityAndCode, kCityFirst};
// The American split tries the last word and then the last two, which is how a code in two halves
// such as "SW1A 1AA" is found.
constexpr AddressRules kBritain = {kCityStateCode, IsValidZipUK, kCityAndCode, kCityFirst};
// The usual rules with a validator that also takes the prefix "D-", as in "D-10115 Berlin".
constexpr AddressRules kGermany = {kCodeCityRegion, IsValidZipGermany, kCityAndCode, kCodeFirst};
// The usual order, but an address without a code still counts as complete.
constexpr AddressRules kCodeOptional = {kCodeCityRegion, IsValidZipGeneral, kCity, kCodeFirst};
// The Dutch split joins the first two words before it tests them, since the validator expects
// "1012 AB" as one text.
constexpr AddressRules kNetherlands = {kDutch, IsValidZipDutch, kCityAndCode, kCodeFirst};
// The code is looked for in the last word alone. Only a missing city is reported.
constexpr AddressRules kChina = {kCityRegionCode, IsValidZipChina, kCity, kCityFirst};
// The parser stops at such a line instead of splitting it, so there are no parts to check and the
// answer is that the address was not checked.
constexpr AddressRules kFreeForm = {kNotSplit, IsValidZipGeneral, kUnchecked, kCityFirst};

// In collating order. The odd spellings are those that stored addresses have.
constexpr CountryRow kCountries[] = {
    {"Abkhazia", kUsual},
    {"Afghanistan", kUsual},
    {"Albania", kUsual},
    {"Algeria", kUsual},
    {"Andorra", kUsual},
    {"Angola", kUsual},
    {"Argentina", kUsual},
    {"Armenia", kUsual},
    {"Australia", kStateAndCode},
    {"Austria", kUsual},
    {"Bahrain", kCityAlone},
    {"Bangladesh", kUsual},
    {"Barbados", kUsual},
    {"Belgium", kUsual},
    {"Belize", kUsual},
    {"Benin", kUsual},
    {"Bhutan", kUsual},
    {"Bolivia", kUsual},
    {"Bosnia", kUsual},
    {"Botswana", kUsual},
    {"Brazil", kUsual},
    {"Brunei", kCityThenCode},
    {"Brunei Darussalam", kCityThenCode},
    {"Bulgaria", kCityThenCode},
    {"Burundi", kUsual},
    {"Cambodia", kUsual},
    {"Cameroon", kUsual},
    {"Canada", kCanada},
    {"Central African Republic", kUsual},
    {"Chile", kUsual},
    {"China", kChina},
    {"Colombia", kCityThenCode},
    {"Congo", kUsual},
    {"Costa Rica", kCityThenCode},
    {"Croatia", kUsual},
    {"Cuba", kUsual},
    {"Cyprus", kUsual},
    {"Czech", kUsual},
    {"Czech Republic", kUsual},
    {"Denmark", kUsual},
    {"Dominica", kUsual},
    {"Dominican Republic", kUsual},
    {"Ecuador", kUsual},
    {"Egypt", kCityThenCode},
    {"El Salvador", kUsual},
    {"England", kBritain},
    {"Estonia", kUsual},
    {"Ethiopia", kUsual},
    {"Fiji", kUsual},
    {"Finland", kUsual},
    {"France", kUsual},
    {"Gabon", kUsual},
    {"Georgia", kUsual},
    {"Germany", kGermany},
    {"Ghana", kUsual},
    {"Great Britain", kBritain},
    {"Greece", kUsual},
    {"Grenada", kUsual},
    {"Guatemala", kUsual},
    {"Guinea", kUsual},
    {"Guyana", kUsual},
    {"Haiti", kUsual},
    {"Holland", kNetherlands},
    {"Honduras", kUsual},
    {"Hong Kong", kUsual},
    {"Hungary", kUsual},
    {"Iceland", kUsual},
    {"India", kStateAndCode},
    {"Indonesia", kCityThenCode},
    {"Iran", kUsual},
    {"Iraq", kUsual},
    {"Ireland", kCityAlone},
    {"Israel", kUsual},
    {"Italy", kUsual},
    {"Jamaica", kCityThenCode},
    {"Japan", kFreeForm},
    {"Jordan", kUsual},
    {"Kazakhstan", kUsual},
    {"Kenya", kCodeOptional},
    {"Kosovo", kUsual},
    {"Kuwait", kUsual},
    {"Laos", kUsual},
    {"Latvia", kUsual},
    {"Lebanon", kUsual},
    {"Lesotto", kUsual},
    {"Liberia", kUsual},
    {"Libya", kUsual},
    {"Liechtenstein", kUsual},
    {"Lithuania", kUsual},
    {"Luxembourg", kUsual},
    {"Macau", kUsual},
    {"Macedonia", kUsual},
    {"Madagascar", kUsual},
    {"Malaysia", kUsual},
    {"Mali", kUsual},
    {"Mexico", kStateAndCode},
    {"Monaco", kUsual},
    {"Morocco", kUsual},
    {"Nepal", kUsual},
    {"Netherlands", kNetherlands, "The Netherlands"},
    {"New Zealand", kCityAlone},
    {"Nicaragua", kCityThenCode},
    {"Niger", kUsual},
    {"Nigeria", kUsual},
    {"North Korea", kFreeForm},
    {"Norway", kUsual},
    {"Oman", kUsual},
    {"P.R.O.C.", kChina},
    {"Pakistan", kFreeForm},
    {"Panama", kCityThenCode},
    {"Paraguay", kUsual},
    {"Peru", kCityAlone},
    {"Philippines", kCodeOptional},
    {"Poland", kUsual},
    {"Portugal", kUsual},
    {"PROC", kChina},
    {"Qatar", kUsual},
    {"R.O.C.", kChina},
    {"Republic of Korea", kFreeForm, "South Korea"},
    {"ROC", kChina},
    {"Romania", kUsual},
    {"Russia", kUsual},
    {"Rwanda", kUsual},
    {"Saint Lucia", kUsual},
    {"Samoa", kUsual},
    {"Saudi Arabia", kCityThenCode},
    {"Scotland", kBritain},
    {"Senegal", kUsual},
    {"Serbia", kUsual},
    {"Seychelles", kUsual},
    {"Sierra Leonne", kUsual},
    {"Singapore", kCityThenCode},
    {"Slovak Republic", kUsual},
    {"Slovakia", kUsual},
    {"Slovenia", kCityThenCode},
    {"Somalia", kUsual},
    {"South Africa", kCityThenCode},
    {"South Korea", kFreeForm},
    {"Spain", kUsual},
    {"Sri Lanka", kUsual},
    {"Sudan", kUsual},
    {"Sweden", kUsual},
    {"Switzerland", kUsual},
    {"Taiwan", kChina},
    {"Tajikistan", kUsual},
    {"Tanzania", kUsual},
    {"Thailand", kFreeForm},
    {"Togo", kUsual},
    {"Tonga", kUsual},
    {"Trinidad", kUsual},
    {"Tunisia", kUsual},
    {"Turkey", kUsual},
    {"U.A.E.", kUsual},
    {"U.S.A.", kUnitedStates, "USA"},
    {"UAE", kUsual},
    {"Uganda", kUsual},
    {"UK", kBritain},
    {"Ukraine", kUsual},
    {"United Arab Emirates", kUsual},
    {"United Kingdom", kBritain},
    {"United States", kUnitedStates, "USA"},
    {"United States of America", kUnitedStates, "USA"},
    {"Uruguay", kUsual},
    {"US", kUnitedStates, "USA"},
    {"USA", kUnitedStates},
    {"Uzbekistan", kUsual},
    {"Venezuela", kCityAlone},
    {"Vietnam", kCodeOptional},
    {"Wales", kBritain},
    {"Zambia", kUsual},
    {"Zimbabwe", kUsual},
};

}  // namespace

// This is a binary search, so a new country must be inserted at its collating place. A row out of
// order can make itself or other rows impossible to find.
const CountryRow* FindCountryRow(std::string_view text) { return FindByName(kCountries, text); }

const CountryRow& HomeCountryRow() {
  // Looked up once, on the first call. The result is dereferenced without a test, so the table
  // must keep its "US" row.
  static const CountryRow& row = *FindCountryRow("US");
  return row;
}

int32_t CheckParts(RequiredParts required, bool hasCity, bool hasState, bool hasCode) {
  // An address with none of the parts has no city line to complain about.
  switch (required) {
    case kCityAndCode:
      // Equal flags mean both parts or neither, and either case counts as complete. The state
      // plays no role: a city without a code lacks the code, whatever the state.
      return hasCity == hasCode ? kAddressComplete : hasCity ? kAddressLacksCode : kAddressLacksCity;
    case kCityStateAndCode: {
      // Indexed by city, state and code, where 0 is missing and 1 is present. City and code
      // without a state is [1][0][1], which gives kAddressLacksState; [0][0][0] is the address
      // without a city line and counts as complete.
      constexpr int32_t kByCityStateCode[2][2][2] = {
          {{kAddressComplete, kAddressLacksCityAndState}, {kAddressLacksCityAndCode, kAddressLacksCity}},
          {{kAddressLacksStateAndCode, kAddressLacksState}, {kAddressLacksCode, kAddressComplete}},
      };
      return kByCityStateCode[hasCity][hasState][hasCode];
    }
    // Unlike the cases above, this one reports a missing city even when the other parts are
    // missing too.
    case kCity: return hasCity ? kAddressComplete : kAddressLacksCity;
    case kUnchecked: break;
  }
  return kAddressNotChecked;
}
