// How each country that an address may name writes its addresses.
#pragma once

#include <cstdint>
#include <string_view>

// The order of the city line.
enum class LineStyle {
  kCityStateCode,
  kCanadian,  // The same, perhaps with "Canada" before the code.
  kCodeCityRegion,
  kDutch,  // The same with a code of two words, and perhaps "The" before the country.
  kCityRegionCode,
  kNotSplit,
};

// What a complete address has.
enum class RequiredParts { kCityAndCode, kCityStateAndCode, kCity, kUnchecked };

enum class Composer { kCityFirst, kCodeFirst };

using PostalCodeValidator = bool (*)(const char*);

struct AddressRules {
  LineStyle lineStyle;
  PostalCodeValidator isValidCode;
  RequiredParts required;
  Composer composer;
};

struct CountryRow {
  std::string_view name;
  const AddressRules& rules;
  std::string_view alias = {};  // What the address shows in place of the name.
};

// Null for a text that names no country. One final comma is ignored.
const CountryRow* FindCountryRow(std::string_view text);

// The country of an address that names none.
const CountryRow& HomeCountryRow();

// 0, or the address result code for what is missing.
int32_t CheckParts(RequiredParts required, bool hasCity, bool hasState, bool hasCode);
