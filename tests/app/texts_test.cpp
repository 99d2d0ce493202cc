/*
 * Checks the conversions between text and values: phone numbers, currency words, amounts, whole
 * numbers, dates, items and JSON. Most tests go through a table of inputs and expected texts. For
 * the converters, a refused input must also leave the caller's value as it was, so the variables
 * hold a known value beforehand. The JSON output is compared piece by piece and then read back
 * through SQLite as an independent parser.
 */
#include <gmock/gmock.h>
#include <sqlite3.h>

#include "support/amounts.h"
#include "support/company_file.h"
#include "vxhost/lists.h"
#include "vxplatform/text/code_page.h"
#include "vxtools/app/type_converter.h"
#include "vxtools/core/display_texts.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/json_creator.h"
#include "vxtools/lists/imports/items.h"
#include "vxtools/values/calendar.h"

namespace {

using Convert = StringToVXTypeConverter;
using Json = JSONCreator;

TEST(DisplayTexts, APhoneNumberIsRewrittenWhenItIsWholeAndFits) {
  const struct {
    const char* text;
    int16_t room;
    const char* expected;
  } cases[] = {
      {"1-800-555-1212", 16, "1 (800) 555-1212"},
      {"1-800-555-1212", 15, "1-800-555-1212"},
      {"8015551212", 14, "(801) 555-1212"},
      {"555 1212", 8, "555-1212"},
      {"5551212", 7, "5551212"},
      {"11 555 1212", 20, "1 555-1212"},
      {"555121234", 20, "555121234"},
      {"1111111", 20, "1111111"},
      {"8005551212 x3", 20, "8005551212 x3"},
      {"", 20, ""},
  };
  for (const auto& c : cases) {
    char text[24];
    // The number is rewritten in place, so the literal is copied to a buffer first. The room does
    // not count the terminating zero: the 16 characters of 1 (800) 555-1212 fit 16, and with 15
    // the text stays as it was.
    EXPECT_STREQ(FormatUSPhoneNumber(strcpy(text, c.text), c.room), c.expected);
  }
}

TEST(DisplayTexts, AClearedStateOutsideTheTableHasNoMark) {
  // The negative state matters because a char may be signed and must not be used as an index below
  // the table.
  for (const auto& [state, mark] : {std::pair{0, ""}, {1, "*"}, {2, "X"}, {3, ""}, {127, ""}, {-1, ""}})
    EXPECT_EQ(FormatClearedString(static_cast<char>(state)), mark) << state;
}

TEST(DisplayTexts, OnlyThePoundIsAbbreviated) {
  const auto words = [](const char* symbol, NumberType number, AbreviatedType abbreviated) {
    // The question marks would show up if a function left its output unwritten. An unknown symbol
    // such as $A has to empty both texts.
    char unit[kCurrencyWordSize] = "?", hundredth[kCurrencyWordSize] = "?";
    GetCurrencyString(symbol, number, abbreviated, unit);
    GetSubCurrencyString(symbol, number, abbreviated, hundredth);
    return std::string(unit) + ' ' + hundredth;
  };
  EXPECT_EQ(words("$", kSingular, kAbbreviated), "Dollar Cent");
  EXPECT_EQ(words("$", kPlural, kSpelledOut), "Dollars Cents");
  // The byte A3 is the pound sign in the Windows code page. Its abbreviation ignores the plural,
  // and the dollar ignores the abbreviation.
  EXPECT_EQ(words("\xA3", kPlural, kAbbreviated), "\xA3 p");
  EXPECT_EQ(words("\xA3", kSingular, kSpelledOut), "Pound Penny");
  EXPECT_EQ(words("\xA3", kPlural, kSpelledOut), "Pounds Pence");
  EXPECT_EQ(words("$A", kPlural, kSpelledOut), " ");
}

// Converts a text with the given function and describes the result. On refusal it checks that the
// amount still holds the 77 it started with.
std::string AmountFrom(decltype(Convert::StringToBalType) convert, const char* text) {
  const BalType before = Support::Money("77");
  BalType amount = before;
  if (convert(text, amount)) return Support::Describe(amount);
  EXPECT_EQ(amount, before);
  return "refused";
}

TEST(TypeConverter, Amounts) {
  EXPECT_EQ(AmountFrom(Convert::StringToBalType, "-1,234.50"), "-1234.50");
  EXPECT_EQ(AmountFrom(Convert::StringToBalType, ""), "0.00 empty");
  // A balance takes two decimals here but not three, while a quantity takes five but not six.
  EXPECT_EQ(AmountFrom(Convert::StringToBalType, "1.234"), "refused");
  EXPECT_EQ(AmountFrom(Convert::StringToBalType, "12x"), "refused");
  EXPECT_EQ(AmountFrom(Convert::StringToQtyType, "1.23456"), "1.23456");
  EXPECT_EQ(AmountFrom(Convert::StringToQtyType, "1.234567"), "refused");
  EXPECT_EQ(AmountFrom(Convert::StringToQtyType, "20000000"), "refused");

  // With the separators exchanged, the point groups digits and the comma starts the decimals.
  VXGetSystemMetrics().decimalSeparator = ',';
  VXGetSystemMetrics().groupingSeparator = '.';
  EXPECT_EQ(AmountFrom(Convert::StringToBalType, "1.012,50"), "1012.50");
}

TEST(TypeConverter, WholeNumbers) {
  // Serves both as the starting value and as the mark for refusal, so one comparison shows that a
  // refused text changed nothing.
  constexpr int kRefused = -7;
  // The largest 32-bit value is itself refused, and one less is accepted. 4294967297 is 2 to the
  // 32nd plus 1, which would pass as 1 if the overflow went unnoticed. The last text ends in a
  // superscript two, which is not a digit.
  for (const auto& [text, expected] : {std::pair{"", 0},
                                       {"000000000000042", 42},
                                       {"2147483646", 2147483646},
                                       {"2147483647", kRefused},
                                       {"4294967297", kRefused},
                                       {"-5", kRefused},
                                       {" 5", kRefused},
                                       {"5\xB2", kRefused}}) {
    int32_t value = kRefused;
    EXPECT_EQ(Convert::StringToLong(text, value), expected != kRefused) << text;
    EXPECT_EQ(value, expected) << text;
  }
}

TEST(TypeConverter, DatesAndItems) {
  DateType32 date;
  // The month comes first and the year 24 means 2024. The two refused texts below must leave this
  // date in place, whereas an empty text is accepted and clears it.
  EXPECT_TRUE(Convert::StringToDateType("03/05/24", date));
  EXPECT_FALSE(Convert::StringToDateType("3/15/2024", date));
  EXPECT_FALSE(Convert::StringToDateType("25/03/2024", date));
  EXPECT_EQ(date, CreateDate(5, 3, 2024));
  EXPECT_TRUE(Convert::StringToDateType("12/31/1999", date));
  EXPECT_EQ(date, CreateDate(31, 12, 1999));
  EXPECT_TRUE(Convert::StringToDateType("", date));
  EXPECT_EQ(date, NullDate());

  const Support::OpenCompany company;
  Host::AddElement<CItem>("Doors");
  const CItem oak = Host::AddElement<CItem>("Doors:Oak");
  CItem item;
  EXPECT_TRUE(Convert::StringToCItem("Doors:Oak", item));
  // Unlike a date, an item is not cleared by an empty text: it still equals Doors:Oak at the end.
  EXPECT_TRUE(Convert::StringToCItem("", item));
  EXPECT_FALSE(Convert::StringToCItem("Windows", item));
  EXPECT_TRUE(item == oak);
}

TEST(Json, Pieces) {
  // Two underscores in a row become one in a single pass, so three leave two and four also leave
  // two. Underscores at the ends go, and a name with nothing left becomes Value.
  for (const auto& [name, plain] : {std::pair{" 2nd line: total!! ", "2nd_line_total"},
                                    {"___", "Value"},
                                    {"a___b", "a__b"},
                                    {"a____b__c", "a__b_c"},
                                    {"caf\xE9s", "caf_s"}}) {
    EXPECT_EQ(Json::JSONHelperSanitizeName(name), '"' + std::string(plain) + '"');
  }
  // The byte E9 is passed on unescaped. It stands in a separate literal because a raw string does
  // not interpret escapes.
  EXPECT_EQ(Json::JSONHelperSanitizeString("a/b\"c\\\r\n\t\x1F\xE9"), R"("a\/b\"c\\\r\n\t\u001F)"
                                                                      "\xE9\"");
  EXPECT_EQ(Json::JSONHelperEmitNameValueArray("\"n\"", {"a:1", "b:2"}), "\"n\":{a:1,b:2}");
  // An empty list gives no text at all, not even the name.
  EXPECT_EQ(Json::JSONHelperEmitNameValueArray("\"n\"", {}), "");
}

// Returns the value at a JSON path as text. The json_valid condition yields no row for malformed
// JSON, so that case gives "not read", as does a path that finds nothing.
std::string ExtractWithSqlite(const std::string& json, const char* path) {
  sqlite3* memory = nullptr;
  sqlite3_open(":memory:", &memory);
  sqlite3_stmt* query = nullptr;
  sqlite3_prepare_v2(memory, "SELECT json_extract(?1, ?2) WHERE json_valid(?1)", -1, &query, nullptr);
  sqlite3_bind_text(query, 1, json.c_str(), -1, SQLITE_STATIC);
  sqlite3_bind_text(query, 2, path, -1, SQLITE_STATIC);
  const unsigned char* text = sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_text(query, 0) : nullptr;
  // The text belongs to the statement, so it is copied before the statement is finalized.
  const std::string value = text ? reinterpret_cast<const char*>(text) : "not read";
  sqlite3_finalize(query);
  sqlite3_close(memory);
  return value;
}

TEST(Json, AnotherParserReadsEveryCharacterBack) {
  std::string everyCharacter;
  // Starts at 1 because a zero byte would end a C string.
  for (int c = 1; c <= 0xFF; ++c) everyCharacter += static_cast<char>(c);
  const Util::TString customer = Json::JSONHelperEmitNameValueArray(
      Json::JSONHelperSanitizeName("the customer"),
      {Json::JSONNameValuePair("memo", everyCharacter, true), Json::JSONNameValuePair("terms", "30", false)});
  // SQLite expects UTF-8, so the bytes above 7F are converted first, and the expected memo is
  // converted in the same way. The empty name makes the outer object stand without one.
  const std::string json = Platform::ToUtf8(
      Json::JSONHelperEmitNameValueArray("", {customer, Json::JSONNameArrayValuePair("aged", "1,2,3")}));

  EXPECT_EQ(ExtractWithSqlite(json, "$.the_customer.memo"), Platform::ToUtf8(everyCharacter));
  EXPECT_EQ(ExtractWithSqlite(json, "$.the_customer.terms"), "30");
  EXPECT_EQ(ExtractWithSqlite(json, "$.aged[2]"), "3");
}

}  // namespace
