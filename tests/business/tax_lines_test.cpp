#include <fmt/core.h>
#include <gmock/gmock.h>

#include <cstring>
#include <map>
#include <random>

#include "support/folders.h"
#include "support/recorders.h"
#include "vxtools/business/income_tax/income_tax.h"
#include "vxtools/business/income_tax/tax_id_list.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"
#include "vxtools/lists/imports/accounts.h"

namespace {

using testing::ElementsAre, testing::IsEmpty;
using Texts = std::vector<std::string>;

constexpr char kThreeForms[] =
    "Version 1.9\r\n. A comment\r\n\r\n"
    "7 F First\n70 S Other\n71 L Elsewhere\n9999 F\nnot looked at\n"
    "3\tF\tSecond\n"
    "10 S Income\n11\tL--P\tGross\tsales\n850 L Hidden\n12 L--PD Twice\n5 F Stray\n\n"
    "860 S Hidden\n861 L Hidden\n\n\n"
    "20 S A schedule whose name goes on for much too long\n21 LP Cash\n12 L Again\n"
    "9999 F\n"
    "850 F Unlisted\n30 S Secret\n31 L Line\n9999 F\n"
    "END OF FORMS\n9 F Too late\n";

class TaxLines : public testing::Test {
 protected:
  TaxLines() { IncomeTaxInitMod(); }
  ~TaxLines() override { IncomeTaxTermMod(); }

  static void Install(std::string_view file) { Support::WriteFile("taxforms.txt", file); }
  static TaxIDList& Table() { return *GetTaxIDPtr(); }

  static std::string Text(int16_t id, TaxIDList& table = Table()) {
    char text[kTaxStringSize];
    table.GetTaxString(id, text);
    return text;
  }

  static int16_t IdOf(const std::string& text) {
    int16_t id = -1;
    const int32_t result = Table().GetTaxLineID(text.c_str(), id);
    EXPECT_EQ(result, id == -1 ? static_cast<int32_t>(0x80040A20) : 0);
    return id;
  }

  static Texts Forms(const TaxIDList& table = Table()) {
    Texts forms;
    for (const TaxIDNode& form : table.GetFormList())
      forms.push_back(fmt::format("{} {}", form.id, table.GetCache().GetPtr(form.textId)));
    return forms;
  }

  static Texts Walk() {
    Texts lines;
    TaxIDListIteratorHelper walker;
    int16_t id = 0;
    Util::TString text;
    for (walker.GetFirst(id, text); id != 0; walker.GetNext(id, text))
      lines.push_back(fmt::format("{} {}", id, text.c_str()));
    EXPECT_EQ(text, "");
    return lines;
  }

  Support::MessageBoxRecorder boxes;
};

const std::string kLongSchedule = "A schedule whose name goes on for much: ";

TEST_F(TaxLines, TheFirstUseLoadsThePreferredForm) {
  Install(kThreeForms);
  EXPECT_FALSE(Table().IsTaxLineIDValid(11));
  EXPECT_EQ(IdOf("Income: Gross sales"), -1);
  EXPECT_FALSE(Table().IsSetUp());

  EXPECT_THAT(Walk(), ElementsAre("11 Income: Gross sales", "21 " + kLongSchedule + "Cash",
                                  "12 " + kLongSchedule + "Again"));
  EXPECT_THAT(Forms(), ElementsAre("7 First", "3 Second"));
  EXPECT_EQ(PreferencesOrDefaults().GetIncomeTaxForm(), 3);

  PrefGetPrefHandle()->SetIncomeTaxForm(7);
  EXPECT_EQ(Text(71), "<Obsolete>");
  Table().Close();
  EXPECT_THAT(Forms(), IsEmpty());
  EXPECT_EQ(Text(71), "Other: Elsewhere");

  ASSERT_TRUE(Table().SetUp(850, false));
  EXPECT_THAT(Walk(), ElementsAre("31 Secret: Line"));
  EXPECT_THAT(Forms(), ElementsAre("7 First", "3 Second", "5 Stray"));
  EXPECT_THAT(boxes.Texts(), IsEmpty());
}

TEST_F(TaxLines, AnswersByIdAndByText) {
  Install(kThreeForms);
  EXPECT_EQ(Text(0), "<Unassigned>");
  EXPECT_EQ(Text(9920), "<Not tax related>");
  EXPECT_EQ(Text(12), kLongSchedule + "Again");
  for (const int16_t id : {0, 9920, 11, 12, 21}) EXPECT_TRUE(Table().IsTaxLineIDValid(id)) << id;
  for (const int16_t id : {-1, 5, 10, 20, 71, 850}) {
    EXPECT_FALSE(Table().IsTaxLineIDValid(id)) << id;
    EXPECT_EQ(Text(id), "<Obsolete>");
  }

  EXPECT_EQ(IdOf("Income: Gross sales"), 11);
  EXPECT_EQ(IdOf(kLongSchedule + "Again"), 12);
  for (const char* text : {"Income: Twice", "income: gross sales", "<Unassigned>"}) EXPECT_EQ(IdOf(text), -1);

  const struct {
    int16_t id;
    bool forExpenses, forBanks;
  } kFits[] = {{11, true, false}, {21, false, true},  {12, false, true},
               {0, true, true},   {9920, true, true}, {71, true, true}};
  for (const auto& [id, forExpenses, forBanks] : kFits) {
    EXPECT_EQ(Table().Compatible(id, VxEnumerations::kExpenseAccount), forExpenses) << id;
    EXPECT_EQ(Table().Compatible(id, VxEnumerations::kBankAccount), forBanks) << id;
  }
}

// Forms of thousands of lines whose ids lie close together, or far apart, and some given twice: each id has
// the text and the kind of its last line, by id and by text, and no other id has a line.
TEST_F(TaxLines, FindsEveryLineOfALargeForm) {
  const auto isOrdinary = [](int id) { return id != -1 && id != 0 && id != 9920 && (id < 800 || id > 899); };
  std::mt19937 random(5);
  for (const int spread : {1, 2, 10}) {
    struct Line {
      std::string text;
      bool isProfitAndLoss;
    };
    std::map<int16_t, Line> expected;
    std::string file = "Version 1.0\n3 F Form\n";
    for (int line = 0; line < 3000; ++line) {
      const int part = line / 40;
      if (line % 40 == 0) file += fmt::format("\n1 S Part {}\n", part);
      int id = 0;
      while (!isOrdinary(id)) id = static_cast<int>(random() % (3000 * spread)) - 100 * spread;
      const bool isProfitAndLoss = random() % 2;
      file += fmt::format("{} {} Line {}\n", id, isProfitAndLoss ? "L--P" : "L", line);
      expected[static_cast<int16_t>(id)] = {fmt::format("Part {}: Line {}", part, line), isProfitAndLoss};
    }
    Install(file);
    ASSERT_TRUE(Table().SetUp(3, false)) << testing::PrintToString(boxes.Texts());

    for (const auto& [id, line] : expected) {
      ASSERT_EQ(Text(id), line.text) << spread;
      ASSERT_EQ(IdOf(line.text), id);
      ASSERT_EQ(Table().Compatible(id, VxEnumerations::kExpenseAccount), line.isProfitAndLoss) << id;
    }
    for (int id = INT16_MIN; id <= INT16_MAX; ++id) {
      if (!isOrdinary(id) || expected.contains(static_cast<int16_t>(id))) continue;
      ASSERT_FALSE(Table().IsTaxLineIDValid(static_cast<int16_t>(id))) << id;
    }
  }
}

// Each text is copied whole with its NUL, from the shortest to the longest that a form can give, and not a
// byte after it. A form's names count up to 38 characters.
TEST_F(TaxLines, CopiesEachTextAndNothingBeyondIt) {
  constexpr int kLongestName = 38;
  const std::string schedules[] = {"A", std::string(kLongestName, 'S')};
  const auto name = [](int length) { return std::string(length, static_cast<char>('a' + length % 26)); };
  std::string file = "V 1\n3 F Form\n";
  for (int group = 0; group < 2; ++group) {
    file += fmt::format("\n1 S {}\n", schedules[group]);
    for (int length = 1; length <= kLongestName; ++length)
      file += fmt::format("{} L {}\n", 100 * (group + 1) + length, name(length));
  }
  Install(file);
  ASSERT_TRUE(Table().SetUp(3, false));
  for (int group = 0; group < 2; ++group) {
    for (int length = 1; length <= kLongestName; ++length) {
      const std::string shown = schedules[group] + ": " + name(length);
      char text[kTaxStringSize + 16];
      std::memset(text, '#', sizeof text);
      Table().GetTaxString(static_cast<int16_t>(100 * (group + 1) + length), text);
      ASSERT_EQ(std::string(text, sizeof text),
                shown + '\0' + std::string(sizeof text - shown.size() - 1, '#'));
    }
  }
}

// A form may give the two special ids lines of its own, in a table by id or in a hashed one: they still
// answer as the special ids do, while their neighbours answer as lines.
TEST_F(TaxLines, LinesWithTheSpecialIdsKeepTheSpecialAnswers) {
  const struct {
    const char* lines;
    int16_t neighbour;
    const char* neighbourText;
  } kForms[] = {
      {"0 L--P Zero\n1 L One\n9920 L--P Own\n", 1, "A: One"},              // Hashed.
      {"0 L--P Zero\n1 L One\n2 L Two\n", 2, "A: Two"},                    // By id, from 0.
      {"9919 L Before\n9920 L--P Own\n9921 L After\n", 9921, "A: After"},  // By id, around 9920.
  };
  for (const auto& [lines, neighbour, neighbourText] : kForms) {
    SCOPED_TRACE(lines);
    Install(std::string("V 1\n3 F Form\n1 S A\n") + lines);
    ASSERT_TRUE(Table().SetUp(3, false));
    EXPECT_EQ(Text(0), "<Unassigned>");
    EXPECT_EQ(Text(9920), "<Not tax related>");
    EXPECT_EQ(Text(neighbour), neighbourText);
    for (const int16_t id : {0, 9920}) {
      EXPECT_TRUE(Table().IsTaxLineIDValid(id)) << id;
      EXPECT_TRUE(Table().Compatible(id, VxEnumerations::kBankAccount)) << id;
    }
    EXPECT_EQ(IdOf(neighbourText), neighbour);
    for (const char* text : {"A: Zero", "A: Own"}) EXPECT_EQ(IdOf(text), -1);
  }
  EXPECT_EQ(IdOf("<Not tax related>"), 9920);
}

TEST_F(TaxLines, OfEqualTextsTheFirstIsFound) {
  Install("V 1\n3 F\n1 S A\n9 L B\n4 L B\n");
  ASSERT_TRUE(Table().SetUp(3, false));
  EXPECT_EQ(IdOf("A: B"), 9);
}

// Of lines with one id the last counts, for a walk as for a text. A group with nothing else is passed over.
TEST_F(TaxLines, AnIdThatIsGivenTwiceHasTheTextOfItsLastLine) {
  Install("V 1\n3 F\n1 S A\n5 L first\n6 L other\n\n2 S B\n5 L second\n\n4 S C\n5 L third\n");
  ASSERT_TRUE(Table().SetUp(3, false));
  EXPECT_THAT(Walk(), ElementsAre("6 A: other", "5 C: third"));
  EXPECT_EQ(Text(5), "C: third");
  EXPECT_EQ(IdOf("C: third"), 5);
  for (const char* text : {"A: first", "B: second"}) EXPECT_EQ(IdOf(text), -1);

  Install("V 1\n3 F\n1 S A\n5 L first\n\n2 S B\n5 L second\n");
  ASSERT_TRUE(Table().SetUp(3, false));
  EXPECT_THAT(Walk(), ElementsAre("5 B: second"));
}

TEST_F(TaxLines, ABadFileIsShownAndAnsweredNeutrally) {
  const auto expectRefused = [&](uint16_t warning) {
    boxes.boxes.clear();
    EXPECT_FALSE(Table().SetUp(0, false));
    EXPECT_THAT(boxes.Texts(), ElementsAre(GetVXWinString(kWarningMessageList, warning).c_str()));
    EXPECT_EQ(Text(0), "<Tax lines are not available>");
    EXPECT_EQ(Text(11), "<Tax lines are not available>");  // Although the lines before the damage are known.
    EXPECT_TRUE(Table().Compatible(11, VxEnumerations::kBankAccount));
    EXPECT_EQ(IdOf("Income: Sales"), -1);
    EXPECT_FALSE(TaxIDListIteratorHelper().IsReady());
  };
  expectRefused(WarningMessageTexts::kCannotReadTaxForms);

  const std::string form = "\n3 F Form\n10 S Income\n11 L--P Sales\n";
  for (const std::string& file :
       {std::string(), "Version 2.0" + form, "Version" + form, "V 1" + form + "12 X Odd",
        "V 1" + form + ". Note", "V 1" + form + "70000 L Big", "V 1" + form + "12 L " + std::string(500, 'x'),
        "V 1" + form + std::string("12 L Odd\0\n", 10), std::string("V 1\0\n", 5) + form,
        "V 1" + form + "9999 F\n" + std::string("\0\0\n", 3)}) {
    SCOPED_TRACE(file);
    Install(file);
    expectRefused(WarningMessageTexts::kUnknownTaxFormFormat);
  }
  // However often it was tried, what came before the damage is there once.
  EXPECT_THAT(Forms(), ElementsAre("3 Form"));
  EXPECT_TRUE(Table().IsTaxLineIDValid(11));
}

// While a damaged form is shown to the user, the lines read before the damage answer, and those of the form
// that was loaded before it no longer do.
TEST_F(TaxLines, WhileADamagedFormIsShownItsLinesAnswer) {
  std::string large = "V 1\n3 F Form\n1 S Old\n";
  for (int id = 1; id <= 2000; ++id) large += fmt::format("{0} L Line {0}\n", id);
  Install(large);
  ASSERT_TRUE(Table().SetUp(3, false));
  ASSERT_EQ(Text(1500), "Old: Line 1500");

  Texts shown;
  boxes.whileShown = [&] { shown = {Text(11), Text(1500)}; };
  Install("V 1\n3 F Form\n10 S Income\n11 L--P Sales\n12 X Odd\n");
  EXPECT_FALSE(Table().SetUp(3, false));
  EXPECT_THAT(shown, ElementsAre("Income: Sales", "<Obsolete>"));
}

// The first form that the table loads may be missing or damaged. A text asked for while the user is told so
// does not load the form again, which would tell the user again, without end: the table has no lines yet.
TEST_F(TaxLines, WhileTheFirstFormIsRefusedNoTextLoadsItAgain) {
  for (const char* file : {"", "V 1\n3 F Form\n10 S Income\n11 L--P Sales\n12 X Odd\n"}) {
    SCOPED_TRACE(file);
    Table().Close();
    if (*file) Install(file);
    boxes.boxes.clear();
    int shows = 0;
    Texts shown;
    boxes.whileShown = [&] {
      if (++shows == 1) shown = {Text(11), Text(0)};
    };
    EXPECT_FALSE(Table().SetUp(3, false));
    EXPECT_EQ(shows, 1);
    EXPECT_THAT(shown, ElementsAre("<Tax lines are not available>", "<Tax lines are not available>"));
    EXPECT_EQ(Text(11), "<Tax lines are not available>");
    EXPECT_EQ(shows, 2);  // Asked again afterwards, the table tries again.
  }
}

TEST_F(TaxLines, WhereAWalkEnds) {
  const std::pair<const char*, Texts> kCases[] = {
      {"\n. Nothing but a comment\n", {}},
      {"3 F\n1 S Empty\n\n2 S B\n4 L b\n", {}},
      {"3 F\n1 S A\n2 L a\n\n4 S Empty\n\n5 S C\n6 L c\n", {"2 A: a"}},
      {"3 F\n\n1 S\n2 L a\n4 L b\n\n", {"2 : a", "4 : b"}},
  };
  for (const auto& [file, lines] : kCases) {
    Install(std::string("V 1\n") + file);
    ASSERT_TRUE(Table().SetUp(3, false)) << file;
    EXPECT_EQ(Walk(), lines) << file;
  }
}

TEST_F(TaxLines, ShortOddAndUnendedLines) {
  const std::string x149 = "2 L " + std::string(145, 'x');
  const std::pair<std::string, Texts> kCases[] = {
      {"2 L No line end", {"2 A: No line end"}},
      {"2 L Sales\r4 L Rent\r", {"2 A: Sales", "4 A: Rent"}},
      {x149 + "\n4 L Rent\n", {"2 A: " + std::string(38, 'x'), "4 A: Rent"}},
      {"2 L\n4 Lxx\n", {"2 A: ", "4 A: "}},
      {"+5 L Plus\n-3 L Minus\n32767 L Most", {"5 A: Plus", "-3 A: Minus", "32767 A: Most"}},
      {"   2\tL\tTab\tinside  \n", {"2 A: Tab inside  "}},
  };
  for (const auto& [lines, walk] : kCases) {
    SCOPED_TRACE(lines);
    Install("V 1\n3 F Form\n1 S A\n" + lines);
    ASSERT_TRUE(Table().SetUp(3, false));
    EXPECT_EQ(Walk(), walk);
  }
  EXPECT_TRUE(Table().Compatible(5, VxEnumerations::kBankAccount));
  EXPECT_THAT(boxes.Texts(), IsEmpty());
}

TEST_F(TaxLines, CopiesGoTheirOwnWay) {
  Install(kThreeForms);
  int16_t id = 77;
  Util::TString text;
  TaxIDListIteratorHelper walker;
  walker.GetNext(id, text);
  EXPECT_EQ(id, 77);

  walker.SetTaxIdToBeMatched(12);
  walker.GetFirst(id, text);
  TaxIDListIteratorHelper ahead = walker;
  ahead.GetNext(id, text);
  ahead.GetNext(id, text);
  EXPECT_TRUE(ahead.IsMatchFound());
  EXPECT_FALSE(walker.IsMatchFound());
  walker.GetNext(id, text);
  EXPECT_EQ(text, kLongSchedule + "Cash");

  TaxIDList copy = Table(), assigned;
  assigned = copy;
  Table().Close();
  EXPECT_THAT(Forms(copy), ElementsAre("7 First", "3 Second"));
  copy.Close();
  EXPECT_THAT(Forms(assigned), ElementsAre("7 First", "3 Second"));
  EXPECT_EQ(Text(11, assigned), "Income: Gross sales");
  walker.GetNext(id, text);
  EXPECT_EQ(id, 0);
}

TEST_F(TaxLines, NoLineLooksLikeARemovedItem) {
  // The form's and the schedule's names take 33 bytes and each line's 16, so one text begins at 33601.
  constexpr int kLines = 2200;
  std::string file = "V 1\n3 F " + std::string(15, 'f') + "\n1 S " + std::string(16, 's') + "\n";
  for (int line = 0; line < kLines; ++line) file += fmt::format("{0} L Line {0:010}\n", 1000 + line);
  Install(file + fmt::format("{} L The id is the mark\n", static_cast<int16_t>(kRemovedItemMark)));

  EXPECT_EQ(Walk().size(), kLines + 1);
  EXPECT_THAT(Table().GetCache().GetPtr(kRemovedItemMark), testing::StartsWith("Line "));
}

}  // namespace
