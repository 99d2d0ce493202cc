/*
 * Checks how address blocks of five lines are taken apart into street, city, state, code, country
 * and note, and how such parts are composed into a block again in the order of their country.
 * Parse fills an AddressDetailType, and ComposeAddressBlock turns it into its composedBlock. Small
 * helpers write blocks and parts as one text with separators, so a single comparison covers all of
 * them. The country and state tables are run against fixture files, and the postal code validators
 * against rules written a second time as patterns.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "support/folders.h"
#include "vxbasekit/tstring.h"
#include "vxplatform/com.h"
#include "vxplatform/text/code_page.h"
#include "vxtools/business/addresses/address_parser.h"
#include "vxtools/business/addresses/address_text.h"
#include "vxtools/business/addresses/countries.h"
#include "vxtools/business/addresses/postal_codes.h"

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream stream(text);
  // Empty parts between separators are kept, but a separator at the very end adds none, and an
  // empty text gives no parts at all.
  for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
  return parts;
}

// Blocks are written with '|' between their lines.
std::unique_ptr<AddressBlockParser> ParserOf(const std::string& block) {
  auto lines = Split(block, '|');
  // Brings the list to the five elements read below; missing lines become empty strings. The
  // strings end with this function while the parser lives on, so the parser must not hold on to
  // these pointers.
  lines.resize(kAddressLines);
  return std::make_unique<AddressBlockParser>(lines[0].c_str(), lines[1].c_str(), lines[2].c_str(),
                                              lines[3].c_str(), lines[4].c_str());
}

std::string TextOf(const AddressBlock& block) {
  std::string text = fmt::format("{}|{}|{}|{}|{}", block[0], block[1], block[2], block[3], block[4]);
  // Drops the bars of empty lines at the end, while those in between stay, as in "1||USA". For an
  // empty block find_last_not_of gives npos, and npos + 1 is 0, so the whole text goes.
  return text.erase(text.find_last_not_of('|') + 1);
}

std::string PartsOf(const AddressDetailType& a) {
  return fmt::format("{};{};{};{};{};{}", TextOf(a.street), a.city, a.stateText, a.postalCode, a.country,
                     a.note);
}

TEST(AddressParserTest, TakesBlocksApart) {
  // A last line without a known state or code is taken for the city only below two other lines:
  // "Springfield XX" stays street under one line, but becomes the city under "Suite 5". An
  // overlong country is cut to 31 characters in its own field, and the note holds its first 35.
  // Japanese blocks are not taken apart beyond the country.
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
    // The return value counts a foreign code as complete; the status field alone tells the two
    // apart.
    EXPECT_EQ(result, status == kAddressHasForeignCode ? kAddressComplete : status) << block;
  }
}

// A comma that runs into the next word gains a blank while the line has room for one; a line is read up to
// its 41st character.
TEST(AddressParserTest, SpacesCommasWithinTheLine) {
  const std::string a35(35, 'a'), a36(36, 'a'), a39(39, 'a');
  // With 36 letters, ",b,c" makes 40 characters: the blank after the first comma brings the line
  // to 41, and the second comma gets none. With 35 letters both blanks fit. A line longer than 41
  // from the start is cut and gains no blank.
  const struct {
    std::string line, street;
  } cases[] = {
      {"12 Main St,Apt 5,Rear", "12 Main St, Apt 5, Rear"},
      {"x,,y", "x, , y"},
      {"a,b,", "a, b,"},
      {"a,\tb, c", "a,\tb, c"},
      {a35 + ",b,c", a35 + ", b, c"},
      {a36 + ",b,c", a36 + ", b,c"},
      {a39 + ",b", a39 + ",b"},
      {a35 + ",b,c,d,e", a35 + ",b,c,d"},
      {std::string(50, 'q'), std::string(41, 'q')},
  };
  for (const auto& [line, street] : cases) {
    AddressDetailType detail;
    AddressBlockParser(line.c_str(), "Salem, OR 97301", nullptr, nullptr, nullptr).Parse(&detail, true);
    EXPECT_STREQ(detail.street[0], street.c_str()) << line;
    EXPECT_STREQ(detail.city, "Salem");
  }
  AddressDetailType detail;
  // With false as the second argument the first line, here the name, is left out of the street.
  ParserOf("Ann Lee|1 Elm|Salem, OR 97301")->Parse(&detail, false);
  EXPECT_EQ(PartsOf(detail), "1 Elm;Salem;OR;97301;;");
}

TEST(AddressParserTest, EachStyleComposesWhatItParses) {
  // The blocks cover different orders: the code stands after the state for Australia and China,
  // but before the city for France, Italy and the Netherlands.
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
    // Without this check, a parser that took every line for street would pass too, since it would
    // give the block back unchanged.
    EXPECT_TRUE(*detail.city && *detail.postalCode && *detail.country) << block;
    EXPECT_EQ(parser->ComposeAddressBlock(&detail, nullptr), kAddressComplete);
    EXPECT_EQ(TextOf(detail.composedBlock), block);
  }
}

// What the parser found replaces whatever stood in the block before.
TEST(AddressParserTest, ComposesAFreshBlockFromWhatWasParsed) {
  // Composing also sets the form right: Toronto gains its comma, and a note that stood first moves
  // to the end.
  const struct {
    const char *block, *composed;
  } cases[] = {
      {"CA 91962", "CA 91962"},
      {"Toronto ON M5V 3L9", "Toronto, ON M5V 3L9"},
      {"Attn: Ann|75008|France", "75008|France|Attn: Ann"},
      {"1 Elm|Salem, OR 97301|back door|Attn: Ann", "1 Elm|back door|Salem, OR 97301|Attn: Ann"},
      {"", ""},
  };
  for (const auto& [block, composed] : cases) {
    AddressDetailType detail;
    // Every line starts filled, so one that composing leaves untouched shows up as "stale", above
    // all in the case of the empty block.
    for (AddressLine& line : detail.composedBlock) Util::CopyText(line, "stale");
    const auto parser = ParserOf(block);
    parser->Parse(&detail, true);
    EXPECT_EQ(parser->ComposeAddressBlock(&detail, nullptr), kAddressComplete);
    EXPECT_EQ(TextOf(detail.composedBlock), composed) << block;
  }
}

TEST(AddressParserTest, ComposesLongPartsOntoFurtherLinesOrRefuses) {
  // Each is one character short of the buffers of 32, 22 and 14 bytes that other tests here use
  // for city, state and code, which leaves room for the null.
  const std::string city(31, 'c'), state(21, 's'), code(13, '9'), country(31, 'n');
  // A city of 31 and a state of 8 characters fit on one line only without the blank after the
  // comma, 40 in all. Where city, state and code are too long together, the state or the code
  // moves to the next line. Four street lines and a note leave no line free, so the city, state,
  // code and country join the fourth. A result of kAddressDoesNotFit still leaves in the block
  // what had room.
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
    // The street goes into composedBlock itself: with useDetailFields set, composing takes the
    // street from there and the other parts from their fields, then writes the result over it.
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
    // This holds only if the copy's block is empty, as any text in it would be added on the left
    // side.
    EXPECT_EQ(PartsOf(copy) + TextOf(copy.composedBlock), PartsOf(detail));
  }
}

// A copy takes every part of an address but the blocks, which belong to whoever holds them.
TEST(AddressDetailTest, CopiesEverythingButTheBlocks) {
  // Lists what a copy has to carry over. A field missing here could be forgotten by copying or
  // Clear without a test failing.
  const auto fieldsOf = [](const AddressDetailType& a) {
    const auto& app = a.application;
    return fmt::format("{};{};{};{};{};{};{}|{}|{};{}|{};{},{};{}", PartsOf(a), a.joinedStreet,
                       static_cast<int>(a.state), a.showDetails, a.status, a.useDetailFields, app.lines[0],
                       app.lines[1], app.lines[2], app.texts[0], app.texts[1], app.flags[0], app.flags[1],
                       app.number);
  };

  const auto blocksOf = [](const AddressDetailType& a) {
    return TextOf(a.inputBlock) + '/' + TextOf(a.composedBlock);
  };
  AddressDetailType source;
  ParserOf("Ann Lee|1 Elm|Salem, OR 97301|USA|Attn: Bo")->Parse(&source, true);
  // These values differ from those that parsing left, so a copy that skips one of them shows.
  source.showDetails = !source.showDetails;
  source.status = kAddressLacksCode;
  source.useDetailFields = true;
  source.application = {{"a", "b", "c"}, {"d", "e"}, {1, 2}, 3};
  Util::CopyText(source.inputBlock[0], "typed");
  Util::CopyText(source.composedBlock[4], "composed");
  const std::string fields = fieldsOf(source);

  const AddressDetailType copy(source);
  EXPECT_EQ(fieldsOf(copy), fields);
  // The copy constructor starts with empty blocks, whereas the assignment below leaves the
  // target's own as they were, here "kept".
  EXPECT_EQ(blocksOf(copy), "/");

  AddressDetailType target;
  Util::CopyText(target.composedBlock[0], "kept");
  target = source;
  const AddressDetailType& itself = target;
  // Assigning an address to itself must not clear it before reading it.
  target = itself;
  EXPECT_EQ(fieldsOf(target), fields);
  EXPECT_EQ(blocksOf(target), "/kept");

  target.Clear();
  EXPECT_EQ(fieldsOf(target), fieldsOf(AddressDetailType()));
  // Clear empties the blocks as well, unlike assignment.
  EXPECT_EQ(blocksOf(target), "/");
  // Makes sure the source was not equal to a fresh address, which would make the check of Clear
  // worthless.
  EXPECT_NE(fieldsOf(target), fields);
}

TEST(AddressParserTest, ServesCallersThatWantOneLineOrOneText) {
  char city[32], code[14];
  VxEnumerations::StateType state;
  ParseAddressCityStateZip("Salem, Oregon 97301", city, &state, code);
  EXPECT_EQ(fmt::format("{};{};{}", city, static_cast<int>(state), code), "Salem;38;97301");

  const std::string longLine(60, 'x');
  char* text = ParseAddressLinesForBusinessObjectProvider("1 Elm", longLine.c_str(), nullptr,
                                                          "Perth, WX 60000", nullptr);
  // Each part has a line of its own even when empty: three for the street, then city, state and
  // code, and an empty one at the end. "WX" is kept as text though the state table has no such
  // name.
  EXPECT_EQ(text, "1 Elm\n" + longLine.substr(0, 41) + "\n\nPerth\nWX\n60000\n\n");
  // The text belongs to the caller, who must release it with this function.
  CoTaskMemFree(text);
}

TEST(AddressTablesTest, EveryCountryAndEverySpellingOfAStateIsFound) {
  const auto linesOf = [](const char* name) {
    // The fixtures are UTF-8, while the parser is given text with one byte per character, as the
    // \xFC in the blocks above shows.
    return Split(Platform::FromUtf8(Support::ReadFile(Support::FixturePath(name))), '\n');
  };
  const auto countries = linesOf("business/fixtures/country_names.txt");
  // The exact count keeps a shortened fixture from passing with fewer rows.
  ASSERT_EQ(countries.size(), 171u);
  for (const std::string& name : countries) {
    AddressDetailType detail;
    ParserOf(Platform::ToUpper(name))->Parse(&detail, true);
    // Upper case input must come back in the table's own spelling, or as one of the three names
    // that stand for several.
    EXPECT_THAT(std::string(detail.country), testing::AnyOf(name, "USA", "The Netherlands", "South Korea"));
    EXPECT_STREQ(detail.joinedStreet, "");
  }

  const auto spellings = linesOf("business/fixtures/state_spellings.txt");
  ASSERT_EQ(spellings.size(), 616u);
  for (const std::string& row : spellings) {
    // Each row holds the state's name, then one spelling of it. The spelling is looked up to an id
    // and the id turned back into the name, which checks both directions.
    const auto nameAndSpelling = Split(row, '=');
    EXPECT_EQ(StateNameFromStateType(GetStateTypeFromString(nameAndSpelling[1].c_str())), nameAndSpelling[0])
        << row;
  }
  // The literal is split because "bec" consists of hex digits and would otherwise be read as part
  // of the escape.
  EXPECT_EQ(GetStateTypeFromString("Qu\xE9"
                                   "bec,"),
            64);
  EXPECT_EQ(GetStateTypeFromString("Terre-Neuve"), 58);
  EXPECT_STREQ(StateNameFromStateType(VxEnumerations::StateType{79}), "");
  EXPECT_EQ(CountryNameFromCountryType(VxEnumerations::CountryType{1}), "Canada");
  // The low 16 bits of this id are those of Canada, so a lookup that cut the id short would find a
  // name.
  EXPECT_EQ(CountryNameFromCountryType(VxEnumerations::CountryType{0x10001}), "");
}

// The names by id, "-" where an id has none; ids outside the table have none either.
TEST(AddressTablesTest, EveryStateIdHasItsName) {
  const auto names = Split(
      "- AK AL AR AZ CA CO CT DC DE FL GA HI IA ID IL IN KS KY LA MA MD ME MI MN MO MS MT NC ND NE NH NJ NM "
      "NV NY "
      "OH OK OR PA PR RI SC SD TN TX UT VA VT WA WI WV WY - AB BC MB NB NL NS NT NU ON PE QC SK YT ZZ - AA "
      "AE AP "
      "AS GU MH FM MP PW VI - -",
      ' ');
  ASSERT_EQ(names.size(), 81u);
  for (int id = -1; id < 80; ++id) {
    // Ids 0 to 79 are their own index; -1 wraps to 80, the extra "-" at the end.
    const std::string& name = names[(id + 81) % 81];
    EXPECT_EQ(StateNameFromStateType(VxEnumerations::StateType{id}), name == "-" ? "" : name) << id;
  }

  char out[22] = "x";
  EXPECT_STREQ(GetStateStringInfo(VxEnumerations::kNoState, out, "Bayern"), "Bayern");
  EXPECT_STREQ(GetStateStringInfo(VxEnumerations::kNoState, out, nullptr), "");
  EXPECT_STREQ(GetStateStringInfo(VxEnumerations::StateType{38}, out, "Bayern"), "OR");
  // The third argument counts for kNoState alone. Id 53 is a gap in the table, between WY and AB,
  // and gives an empty text rather than "Bayern".
  EXPECT_STREQ(GetStateStringInfo(VxEnumerations::StateType{53}, out, "Bayern"), "");
}

// Every row, composed in its country's order and parsed back. The groups are the rows that share their rules;
// every row that no group names follows the most common ones.
TEST(AddressTablesTest, EveryCountryRowComposesAndParsesInItsOwnOrder) {
  constexpr int32_t kLacksBoth = kAddressLacksStateAndCode;
  const struct {
    std::set<std::string> names;
    const char *state, *code;
    const char* cityLine;       // As composed.
    int32_t status;             // Of the whole address, parsed back.
    int32_t statusOfCityAlone;  // Without state and code.
    bool keepsRegion;           // Whether a state that is not in the table stays.
    bool splits = true;         // Whether the city line is taken apart.
  } groups[] = {
      {{"U.S.A.", "United States", "United States of America", "US", "USA"},
       "OR",
       "97301",
       "Salem, OR 97301",
       kAddressComplete,
       kLacksBoth,
       false},
      {{"Canada"}, "ON", "K1A 0B1", "Salem, ON K1A 0B1", kAddressComplete, kLacksBoth, false},
      {{"Australia", "India", "Mexico"},
       "NSW",
       "2000",
       "Salem, NSW 2000",
       kAddressLacksState,
       kLacksBoth,
       false},
      {{"Bahrain", "Ireland", "New Zealand", "Peru", "Venezuela"},
       "Manama",
       "1234",
       "Salem, Manama 1234",
       kAddressComplete,
       kAddressComplete,
       false},
      {{"Brunei", "Brunei Darussalam", "Bulgaria", "Colombia", "Costa Rica", "Egypt", "Indonesia", "Jamaica",
        "Nicaragua", "Panama", "Saudi Arabia", "Singapore", "Slovenia", "South Africa"},
       "Sofia",
       "1000",
       "Salem, Sofia 1000",
       kAddressComplete,
       kAddressLacksCode,
       false},
      {{"England", "Great Britain", "Scotland", "UK", "United Kingdom", "Wales"},
       "Surrey",
       "SW1A 1AA",
       "Salem, Surrey SW1A 1AA",
       kAddressComplete,
       kAddressLacksCode,
       false},
      {{"Germany"}, "Bayern", "D-80331", "D-80331 Salem, Bayern", kAddressComplete, kAddressLacksCode, true},
      {{"Kenya", "Philippines", "Vietnam"},
       "Luzon",
       "1000",
       "1000 Salem, Luzon",
       kAddressComplete,
       kAddressComplete,
       true},
      {{"Holland", "Netherlands"},
       "NH",
       "1012 JS",
       "1012 JS Salem, NH",
       kAddressComplete,
       kAddressLacksCode,
       true},
      {{"China", "P.R.O.C.", "PROC", "R.O.C.", "ROC", "Taiwan"},
       "Jiangsu",
       "215000",
       "Salem, Jiangsu 215000",
       kAddressComplete,
       kAddressComplete,
       true},
      {{"Japan", "North Korea", "Pakistan", "Republic of Korea", "South Korea", "Thailand"},
       "Tokyo",
       "100-0001",
       "Salem, Tokyo 100-0001",
       kAddressNotChecked,
       kAddressNotChecked,
       true,
       false},
      {{}, "Attica", "10557", "10557 Salem, Attica", kAddressComplete, kAddressLacksCode, true},
  };
  // Names that the parser replaces by another one. Composing keeps the name as given, so these
  // matter only for the parts expected from parsing back.
  const std::map<std::string, std::string> aliases = {
      {"U.S.A.", "USA"}, {"United States", "USA"},           {"United States of America", "USA"},
      {"US", "USA"},     {"Netherlands", "The Netherlands"}, {"Republic of Korea", "South Korea"},
  };
  const auto names = Split(
      Platform::FromUtf8(Support::ReadFile(Support::FixturePath("business/fixtures/country_names.txt"))),
      '\n');
  ASSERT_EQ(names.size(), 171u);
  for (const std::string& name : names) {
    // The first group that fits is taken. The one without names fits every country, so it must
    // stay last, and it ensures that a group is always found.
    const auto& group = *std::ranges::find_if(
        groups, [&](const auto& g) { return g.names.empty() || g.names.contains(name); });
    const std::string country = aliases.contains(name) ? aliases.at(name) : name;
    for (const bool cityAlone : {false, true}) {
      AddressDetailType detail, previous;
      detail.useDetailFields = true;
      // Two street lines, the city line and the country make four, so nothing has to be folded
      // together and the city line shows its plain order.
      Util::CopyText(detail.composedBlock[0], "1 Elm");
      Util::CopyText(detail.composedBlock[1], "2 Elm");
      Util::CopyText(detail.city, "Salem");
      Util::CopyText(detail.stateText, cityAlone ? "" : group.state);
      Util::CopyText(detail.postalCode, cityAlone ? "" : group.code);
      Util::CopyText(detail.country, name);
      ASSERT_EQ(ParserOf("")->ComposeAddressBlock(&detail, &previous), kAddressComplete);
      const std::string cityLine = cityAlone ? "Salem" : group.cityLine;
      EXPECT_EQ(TextOf(detail.composedBlock), "1 Elm|2 Elm|" + cityLine + '|' + name);

      AddressDetailType parsed;
      AddressBlockParser(detail.composedBlock).Parse(&parsed, true);
      // A state outside the table stays only where the group keeps regions: "Bayern" survives for
      // Germany, "Manama" is dropped for Peru. A state that the parser did recognise is expected
      // in any case.
      const std::string state = group.keepsRegion || parsed.state ? detail.stateText : "";
      // Where the city line is not taken apart, it stays as the third street line: for Japan "1
      // Elm|2 Elm|Salem, Tokyo 100-0001", with city, state and code empty.
      const std::string parts =
          group.splits ? fmt::format("1 Elm|2 Elm;Salem;{};{};{};", state, detail.postalCode, country)
                       : fmt::format("1 Elm|2 Elm|{};;;;{};", cityLine, country);
      EXPECT_EQ(PartsOf(parsed), parts) << name;
      EXPECT_EQ(parsed.status, cityAlone ? group.statusOfCityAlone : group.status)
          << name << ' ' << cityAlone;
    }
  }
}

TEST(PostalCodesTest, AcceptEachCountrysForms) {
  // The validators differ at the ends of the text: the US one takes blanks in front but none
  // behind, the Canadian and Dutch ones ignore what follows a whole code, and the Chinese one
  // wants exactly six digits.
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

// Each validator against its rule written out as a pattern, on every text one typing slip away from a good
// code: a character changed, dropped or added.
TEST(PostalCodesTest, AgreeWithTheirRulesOnEveryNearMiss) {
  const std::string space = "[- \\t\\n\\v\\f\\r]";  // A dash or blank space.
  const auto general = [](std::string_view code) {
    static const std::regex digitsFirst("[0-9][0-9-]*"), letterFirst("[A-Za-z]-[0-9-]+");
    const std::string text(code);
    const auto dashes = std::ranges::count(code, '-');
    // With a letter in front, its own dash counts too, so two are allowed: "F-1-2" passes, "1-2-3"
    // does not.
    return code.size() >= 4 && ((std::regex_match(text, digitsFirst) && dashes <= 1) ||
                                (std::regex_match(text, letterFirst) && dashes <= 2));
  };
  const auto matches = [](const std::string& pattern) {
    return [re = std::regex(pattern)](std::string_view code) {
      // A search accepts a match anywhere, so the patterns need their ^, and those without $ let
      // any text follow the code.
      return std::regex_search(std::string(code), re);
    };
  };
  const struct {
    bool (*isValid)(const char*);
    std::function<bool(std::string_view)> rule;
    std::vector<std::string> good;
  } cases[] = {
      {IsValidZipUS,
       matches("^ *[0-9]{5}([ -]?[0-9]{4})?$"),
       {"91962", "91962-1234", "91962 1234", " 919621234"}},
      {IsValidZipCanada,
       matches("^[A-Za-z][0-9][A-Za-z]" + space + "?[0-9][A-Za-z][0-9]"),
       {"K1A 0B1", "k1a-0b1"}},
      {IsValidZipChina, matches("^[0-9]{6}$"), {"200002"}},
      {IsValidZipGeneral, general, {"1234", "12-345", "D-1234", "F-1-2"}},
      {IsValidZipGermany,
       [&](std::string_view code) {
         // What follows the prefix is judged as a code by itself. "D-A-123" passes because "A-123"
         // does, and "D-123" fails because "123" is shorter than four. Without the prefix a digit
         // must come first, which refuses "X-12345".
         if (code.starts_with("D-") || code.starts_with("d-")) return general(code.substr(2));
         return code.find_first_of("0123456789") == 0 && general(code);
       },
       {"80331", "D-12345", "d-1234", "D-A-123"}},
      {IsValidZipDutch, matches("^[0-9]{4}" + space + "[A-Za-z]{2}"), {"1234 AB", "1234-ab"}},
      {IsValidZipUK,
       matches("^([A-Za-z][0-9]|[A-Za-z][0-9][A-Za-z]|[A-Za-z][0-9]{2}|[A-Za-z]{2}[0-9]|[A-Za-z]{2}[0-9]{2}|"
               "[A-Za-z]{2}[0-9][A-Za-z])" +
               space + "[0-9][A-Za-z]{2}"),
       {"M1 1AE", "W1A 0AX", "B33-8TH", "CR2 6XH", "DN55 1PT", "SW1A\t1AA"}},
  };
  // One or more of each kind that the rules tell apart: digits, letters in both cases, the D of
  // the German prefix, dash, blank, tab and comma. \xC9 is negative where char is signed, and must
  // not count as a letter.
  constexpr std::string_view kTyped = "07dDxZ- \t,\xC9";
  for (const auto& [isValid, rule, good] : cases) {
    int accepted = 0;
    for (const std::string& code : good) {
      // A set, because different slips can give the same text.
      std::set<std::string> near = {code};
      // Runs one past the last character so that something is also added at the end; dropping and
      // changing need a character to work on.
      for (size_t at = 0; at <= code.size(); ++at) {
        if (at < code.size()) near.insert(std::string(code).erase(at, 1));
        for (const char c : kTyped) {
          near.insert(std::string(code).insert(at, 1, c));
          if (at < code.size()) near.insert(std::string(code).replace(at, 1, 1, c));
        }
      }
      for (const std::string& text : near) {
        EXPECT_EQ(isValid(text.c_str()), rule(text)) << '"' << text << '"';
        accepted += isValid(text.c_str());
      }
    }
    // Some near misses must be valid as well. Otherwise a validator and a rule that both refuse
    // nearly everything would still agree.
    EXPECT_GT(accepted, std::ssize(good));
  }
}

TEST(AddressTextTest, JoinsFieldsWithinTheRoomGiven) {
  AddressBlock block = {"Ann Lee", "old", "old", "old", "old"};
  // With false the first line, the name, is kept and the fields follow it; with true, as below,
  // the block is written from its first line on. Old lines that are not needed end up empty both
  // times.
  ComposeAddrBlockFromAddrFields(block, "", "12 Elm", "Salem", VxEnumerations::StateType{38}, "97301", false);
  EXPECT_EQ(TextOf(block), "Ann Lee|12 Elm|Salem, OR 97301");
  ComposeAddrBlockFromAddrFields(block, "", "", "Salem", VxEnumerations::kNoState, "97301", true);
  EXPECT_EQ(TextOf(block), "Salem, 97301");

  // The size counts the null, so the joined text fits to the last byte. The missing state must not
  // leave a second blank behind.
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
  // The name is also known with the last name first, and its line comes out empty instead of the
  // next one moving up.
  EXPECT_EQ(formal("Lee, Ann", "1 Elm", "", ""), "|1 Elm");
  EXPECT_EQ(formal("Ann", "Lee", "Lee Road", ""), "|Lee");

  // An array, since the names are cut out of the text in place. Only those in front go; the "Lee"
  // of the road stays.
  char street[] = "Ann Lee 1 Lee Road";
  ExtractNamesFromStreetAddress(street, "Ann", "Lee");
  EXPECT_STREQ(street, "1 Lee Road");
}

}  // namespace
