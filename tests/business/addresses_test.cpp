#include <fmt/format.h>
#include <gmock/gmock.h>

#include <sstream>

#include "support/folders.h"
#include "vxbasekit/tstring.h"
#include "vxplatform/code_page.h"
#include "vxplatform/com.h"
#include "vxtools/business/addresses/address_parser.h"
#include "vxtools/business/addresses/address_text.h"
#include "vxtools/business/addresses/countries.h"
#include "vxtools/business/addresses/postal_codes.h"

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream stream(text);
  for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
  return parts;
}

// Blocks are written with '|' between their lines.
std::unique_ptr<AddressBlockParser> ParserOf(const std::string& block) {
  auto lines = Split(block, '|');
  lines.resize(kAddressLines);
  return std::make_unique<AddressBlockParser>(lines[0].c_str(), lines[1].c_str(), lines[2].c_str(),
                                              lines[3].c_str(), lines[4].c_str());
}

std::string TextOf(const AddressBlock& block) {
  std::string text = fmt::format("{}|{}|{}|{}|{}", block[0], block[1], block[2], block[3], block[4]);
  return text.erase(text.find_last_not_of('|') + 1);
}

std::string PartsOf(const AddressDetailType& a) {
  return fmt::format("{};{};{};{};{};{}", TextOf(a.street), a.city, a.stateText, a.postalCode, a.country,
                     a.note);
}

TEST(AddressParserTest, TakesBlocksApart) {
  const struct {
    const char* block;
    const char* parts;  // Street; city; state; code; country; note.
    int32_t status = kAddressComplete;
  } cases[] = {
      {"12 Main St|Pine Valley, calif. 91962", "12 Main St;Pine Valley;CA;91962;;"},
      {"12 Main St||Austin,TX 78701-1234|United States", "12 Main St;Austin;TX;78701-1234;USA;"},
      {"Albany New York 12207", ";Albany;NY;12207;;"},
      {"Pine Valley,|CA 91962", ";Pine Valley;CA;91962;;"},
      {"1 Elm|Salem OR|97301|ATTN: Ann", "1 Elm;Salem;OR;97301;;ATTN: Ann"},
      {"1 Elm|Salem, OR 973", "1 Elm;Salem;OR;;;", kAddressLacksCode},
      {"1 Elm|Salem, Nowhere 97301", "1 Elm;Salem;;97301;;", kAddressLacksState},
      {"CA 91962", ";;CA;91962;;", kAddressLacksCity},
      {"12 Main St", "12 Main St;;;;;"},
      {"12 Main St|Springfield XX", "12 Main St|Springfield XX;;;;;"},
      {"12 Main St|Suite 5|Springfield XX", "12 Main St|Suite 5;Springfield XX;;;;",
       kAddressLacksStateAndCode},
      // A line below the true city line.
      {"1 Elm|Salem, OR 97301|back door", "1 Elm;Salem;OR;97301;;back door"},
      {"1 Elm|Salem, OR 97301|back door|Attn: Ann", "1 Elm|back door;Salem;OR;97301;;Attn: Ann"},
      {"1 Elm|Salem, OR 97301|USA|back door", "1 Elm;Salem;OR;97301;USA;back door"},
      {"Attn: Ann|Salem, OR", ";Salem;OR;;;Attn: Ann", kAddressLacksCode},
      // Other countries.
      {"Toronto ON M5V 3L9", ";Toronto;ON;M5V 3L9;;", kAddressHasForeignCode},
      {"St. John's, NL Canada A1C 5M2", ";St. John's;NL;A1C 5M2;Canada;", kAddressHasForeignCode},
      {"10 High St|London SW1A 1AA|UK", "10 High St;London;;SW1A 1AA;UK;"},
      {"Hauptstr. 1|D-80331 M\xFCnchen, Bayern|Germany", "Hauptstr. 1;M\xFCnchen;Bayern;D-80331;Germany;"},
      {"1234 AB Amsterdam The Netherlands", ";Amsterdam;;1234 AB;The Netherlands;"},
      {"1 Bund|Shanghai 200002|The Very Great People's Republic of China",
       "1 Bund;Shanghai;;200002;The Very Great People's Republi;The Very Great People's Republic of"},
      {"a|b|c|d|1-1 Chiyoda Tokyo Japan", "a|b|c|d;1-1 Chiyoda Tokyo;;;Japan;", kAddressNotChecked},
      {"1-1 Chiyoda|Tokyo 100-0001|Japan", "1-1 Chiyoda|Tokyo 100-0001;;;;Japan;", kAddressNotChecked},
  };
  for (const auto& [block, parts, status] : cases) {
    AddressDetailType detail;
    const int32_t result = ParserOf(block)->Parse(&detail, true);
    EXPECT_EQ(PartsOf(detail), parts);
    EXPECT_EQ(detail.status, status) << block;
    EXPECT_EQ(result, status == kAddressHasForeignCode ? kAddressComplete : status) << block;
  }
}

TEST(AddressParserTest, EachStyleComposesWhatItParses) {
  for (const char* block : {
           "123 Main St|Pine Valley, CA 91962|USA|Attn: Ann",
           "1 George St|Sydney, NSW 2000|Australia",
           "1 Water St|St. John's, NL A1C 5M2|Canada",
           "8 Rue Royale|75008 Paris|France",
           "Via Roma 1|20121 Milano, MI|Italy",
           "Dam 1|1012 JS Amsterdam|The Netherlands",
           "1 Bund|Suzhou, Jiangsu 215000|China",
       }) {
    AddressDetailType detail;
    const auto parser = ParserOf(block);
    parser->ParsePreserveState(&detail, true);
    EXPECT_TRUE(*detail.city && *detail.postalCode && *detail.country) << block;
    EXPECT_EQ(parser->ComposeAddressBlock(&detail, nullptr), kAddressComplete);
    EXPECT_EQ(TextOf(detail.composedBlock), block);
  }
}

TEST(AddressParserTest, ComposesLongPartsOntoFurtherLinesOrRefuses) {
  const std::string city(31, 'c'), state(21, 's'), code(13, '9'), country(31, 'n');
  const struct {
    std::string street, city, state, code, country, note, block;
    int32_t result = kAddressComplete;
  } cases[] = {
      {"1", city, "12345678", "", "", "", "1|" + city + ",12345678"},
      {"1", city, state, code, "", "", "1|" + city + '|' + state + ' ' + code},
      {"1", city, "CA", code, "USA", "", "1|" + city + ", CA|" + code + "|USA"},
      {"1", city, "CA", code, "USA", "note", "1|" + city + ", CA|" + code + " USA|note"},
      {"1|2", city, "CA", code, country, "note", "1|2|" + city + ", CA|" + code + '|' + country,
       kAddressDoesNotFit},
      {"1|2|3|4", "Salem", "OR", "97301", "USA", "note", "1|2|3|4 Salem, OR 97301 USA|note"},
      {"1|2|3|4", city, "CA", code, "USA", "", "1|2|3|4|" + city + ", CA", kAddressDoesNotFit},
      {"1|2|3|4|5", "Salem", "", "", "", "", "1|2|3|4|5", kAddressDoesNotFit},
      {"1|2|3|4|5", "", "", "", "", "", "1|2|3|4|5"},
      {"1", "", "", "", "USA", "", "1||USA"},
      {"1", city, state, code, "France", "", "1|" + code + '|' + city + '|' + state + ",France"},
  };
  for (const auto& c : cases) {
    AddressDetailType detail, previous;
    detail.useDetailFields = true;
    for (int i = 0; const std::string& line : Split(c.street, '|'))
      Util::CopyText(detail.composedBlock[i++], line);
    Util::CopyText(detail.city, c.city);
    Util::CopyText(detail.stateText, c.state);
    Util::CopyText(detail.postalCode, c.code);
    Util::CopyText(detail.country, c.country);
    Util::CopyText(detail.note, c.note);
    EXPECT_EQ(ParserOf("")->ComposeAddressBlock(&detail, &previous), c.result) << c.block;
    EXPECT_EQ(TextOf(detail.composedBlock), c.block);

    const AddressDetailType copy = detail;
    EXPECT_EQ(PartsOf(copy) + TextOf(copy.composedBlock), PartsOf(detail));
  }
}

TEST(AddressParserTest, ServesCallersThatWantOneLineOrOneText) {
  char city[32], code[14];
  VxEnumerations::StateType state;
  ParseAddressCityStateZip("Salem, Oregon 97301", city, &state, code);
  EXPECT_EQ(fmt::format("{};{};{}", city, static_cast<int>(state), code), "Salem;38;97301");

  const std::string longLine(60, 'x');
  char* text = ParseAddressLinesForBusinessObjectProvider("1 Elm", longLine.c_str(), nullptr,
                                                          "Perth, WX 60000", nullptr);
  EXPECT_EQ(text, "1 Elm\n" + longLine.substr(0, 41) + "\n\nPerth\nWX\n60000\n\n");
  CoTaskMemFree(text);
}

TEST(AddressTablesTest, EveryCountryAndEverySpellingOfAStateIsFound) {
  const auto linesOf = [](const char* name) {
    return Split(Platform::FromUtf8(Support::ReadFile(Support::FixturePath(name))), '\n');
  };
  const auto countries = linesOf("business/fixtures/country_names.txt");
  ASSERT_EQ(countries.size(), 171u);
  for (const std::string& name : countries) {
    AddressDetailType detail;
    ParserOf(Platform::ToUpper(name))->Parse(&detail, true);
    EXPECT_THAT(std::string(detail.country), testing::AnyOf(name, "USA", "The Netherlands", "South Korea"));
    EXPECT_STREQ(detail.joinedStreet, "");
  }

  const auto spellings = linesOf("business/fixtures/state_spellings.txt");
  ASSERT_EQ(spellings.size(), 616u);
  for (const std::string& row : spellings) {
    const auto nameAndSpelling = Split(row, '=');
    EXPECT_EQ(StateNameFromStateType(GetStateTypeFromString(nameAndSpelling[1].c_str())), nameAndSpelling[0])
        << row;
  }
  EXPECT_EQ(GetStateTypeFromString("Qu\xE9"
                                   "bec,"),
            64);
  EXPECT_EQ(GetStateTypeFromString("Terre-Neuve"), 58);
  EXPECT_STREQ(StateNameFromStateType(VxEnumerations::StateType{79}), "");
  EXPECT_EQ(CountryNameFromCountryType(VxEnumerations::CountryType{1}), "Canada");
  EXPECT_EQ(CountryNameFromCountryType(VxEnumerations::CountryType{0x10001}), "");
}

TEST(PostalCodesTest, AcceptEachCountrysForms) {
  const struct {
    bool (*isValid)(const char*);
    const char *good, *bad;
  } cases[] = {
      {IsValidZipUS, "91962|91962-1234|91962 1234|919621234|  91962",
       "9196|91962-123|91962 |91962--1234|91962\t1234"},
      {IsValidZipCanada, "K1A 0B1|K1A-0B1|k1a0b1|K1A0B1XYZ", "K1A 0B|1K1 A0B"},
      {IsValidZipChina, "200002", "20000|2000021"},
      {IsValidZipGeneral, "1234|12-345|D-1234|F-1-2", "123|1-2-3|DD-123|-1234|F-1-2-3"},
      {IsValidZipGermany, "80331|D-12345|d-12345", "X-12345|D-123"},
      {IsValidZipDutch, "1234 AB|1234-ab and more", "1234AB|1234 A1"},
      {IsValidZipUK, "M1 1AE|W1A 0AX|B33-8TH|CR2 6XH|DN55 1PT|SW1A 1AA", "SW1A1AA|SW1A 1A"},
  };
  for (const auto& [isValid, good, bad] : cases) {
    for (const std::string& code : Split(good, '|')) EXPECT_TRUE(isValid(code.c_str())) << code;
    for (const std::string& code : Split(bad, '|')) EXPECT_FALSE(isValid(code.c_str())) << code;
  }
}

TEST(AddressTextTest, JoinsFieldsWithinTheRoomGiven) {
  AddressBlock block = {"Ann Lee", "old", "old", "old", "old"};
  ComposeAddrBlockFromAddrFields(block, "", "12 Elm", "Salem", VxEnumerations::StateType{38}, "97301", false);
  EXPECT_EQ(TextOf(block), "Ann Lee|12 Elm|Salem, OR 97301");
  ComposeAddrBlockFromAddrFields(block, "", "", "Salem", VxEnumerations::kNoState, "97301", true);
  EXPECT_EQ(TextOf(block), "Salem, 97301");

  char exact[sizeof "Salem 97301 USA"];
  MergeCityStateZip(exact, "Salem", nullptr, "97301", "USA");
  EXPECT_STREQ(exact, "Salem 97301 USA");
}

TEST(AddressTextTest, TakesTheAddresseeOutOfTheStreet) {
  const auto formal = [](const char* line1, const char* line2, const char* line3, const char* wholeName) {
    AddressLine out1, out2;
    GetFormalStreetAddr(line1, line2, line3, wholeName, "Ann", "Lee", out1, out2);
    return std::string(out1) + '|' + out2;
  };
  EXPECT_EQ(formal("Acme", "c/o Acme", "1 Elm", "Acme"), "Acme|");
  EXPECT_EQ(formal("Acme", "1 Elm", "Acme Park", "Acme"), "Acme|1 Elm");
  EXPECT_EQ(formal("Lee, Ann", "1 Elm", "", ""), "|1 Elm");
  EXPECT_EQ(formal("Ann", "Lee", "Lee Road", ""), "|Lee");

  char street[] = "Ann Lee 1 Lee Road";
  ExtractNamesFromStreetAddress(street, "Ann", "Lee");
  EXPECT_STREQ(street, "1 Lee Road");
}

}  // namespace
