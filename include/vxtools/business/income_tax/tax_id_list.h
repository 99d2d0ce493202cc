// The lines of one income-tax form, to which accounts are assigned, and the names of all the forms.
//
// Both come from the tax-form file in the start-up folder (docs/formats.md). A form is a row of groups, each
// a schedule with its lines, and a line's text is "schedule: line". Of two lines with one id the later
// counts. Every look-up takes constant time. For the user-interface thread only.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "vxbasekit/tstring.h"
#include "vxtools/containers/string_cache.h"
#include "vxtools/containers/ulist.h"
#include "vxtools/export.h"

class CAccnt;
class TaxFormFile;
struct TaxFormLine;

namespace VxEnumerations {
enum AccntTypeType : int32_t;
}

// Two ids that every form has and every account may take: not assigned yet, and not reported at all.
inline constexpr int16_t kNoTaxLine = 0;
inline constexpr int16_t kNotTaxRelated = 9920;

// What GetDetailTaxID answers for an account that is on no line of the form.
enum DetailTaxID : int16_t {
  kUnassignedBalanceSheet = 9901,
  kUnassignedIncomeOrExpense = 9902,
  kObsoleteBalanceSheet = 9911,  // The form lacks the account's line.
  kObsoleteIncomeOrExpense = 9912,
  kNotTaxRelatedBalanceSheet = 9921,
  kNotTaxRelatedIncomeOrExpense = 9922,
};

// The room for a line's text with its NUL.
inline constexpr int kTaxStringSize = 80;

inline constexpr int32_t kTaxLineNotFound = static_cast<int32_t>(0x80040A20);

// A form, a schedule, a line, or the end of a group. The flags come first because they can never spell
// kRemovedItemMark, as an id or an offset can.
struct TaxIDNode {
  static constexpr int16_t kEndOfGroup = -1;

  bool isProfitAndLoss = false;  // A P line: for income and expense accounts, and only for them.
  bool isDetail = false;         // A D line.
  int16_t id = 0;
  uint32_t textId = USTRINGID_NULL;  // In the table's string cache.
};

// A copy has nodes of its own.
class VXTOOLS_API TaxIDNodeList : public UList<TaxIDNode> {
 public:
  explicit TaxIDNodeList(uint16_t growth) : UList(growth), m_growth(growth) {}
  TaxIDNodeList(const TaxIDNodeList& other) : TaxIDNodeList(other.m_growth) { *this = other; }
  TaxIDNodeList& operator=(const TaxIDNodeList& other);

 private:
  uint16_t m_growth;
};

// The application's table is GetTaxIDPtr() (income_tax.h). A copy shares nothing with it.
class VXTOOLS_API TaxIDList {
 public:
  // As a form: the one that is loaded, or else the one in the preferences. Where they name none, form 3 is
  // loaded and stored in them.
  static constexpr int16_t kCurrentForm = 0;

  // Loads a form, and answers whether the table is then set up. A file that is missing, too new or damaged is
  // shown to the user, at every attempt. A form that the file lacks has no lines. `prepareAccounts` is for
  // GetDetailTaxID.
  bool SetUp(int16_t form, bool prepareAccounts);
  bool IsSetUp() const { return m_isSetUp; }

  // Forgets everything. The host calls it when the company file is closed.
  void Close();

  // ---- These load the current form when none is loaded.

  // A line's text. The two special ids, an unknown one and a table that cannot be set up have texts of their
  // own. `out` has room for kTaxStringSize bytes.
  void GetTaxString(int16_t id, char* out) {
    // Lists ask for thousands of texts at a time, so a line of a table by id that is set up is copied here,
    // with no call: one place read, and its text as it is shown, with the NUL.
    const auto at = static_cast<uint32_t>(int32_t{id} - m_lowestId);
    if (at < m_directSlotCount) {
      const IndexedLine& line = m_lineSlots[at];
      if (line.textOffset != IndexedLine::kEmpty)
        return CopyShownText(out, m_lineTexts.data() + line.textOffset, line.shownLength + 1u);
    }
    GetTaxStringOtherThanLine(id, out);
  }

  // Whether an account of this type may take the line. True whenever the table does not know better.
  bool Compatible(int16_t id, VxEnumerations::AccntTypeType type);

  // The account's line, or a DetailTaxID; 0 for no account. The answer is kept by record number until that is
  // marked dirty or a form is loaded.
  int16_t GetDetailTaxID(const CAccnt& account);

  // ---- These do not.

  // The first line with exactly this text. The answer is 0, or kTaxLineNotFound with `id` left as it is.
  int32_t GetTaxLineID(const char* text, int16_t& id) const;
  bool IsTaxLineIDValid(int16_t id) const;

  // The module does this for every account that is announced as changed.
  void MarkTaxLineDirty(int32_t recNum);

  // The host calls this when a change of accounts is announced without an element, as after a batch.
  void MarkAllTaxLinesDirty();

  // The forms in the file's order, and their names. Both last until the next load or Close.
  const UList<TaxIDNode>& GetFormList() const { return m_forms; }
  const UStringCache& GetCache() const { return m_texts; }

 private:
  friend class TaxIDListIteratorHelper;

  // A line of the form in the table of lines by id, or an empty place in it.
  struct IndexedLine {
    static constexpr uint32_t kEmpty = UINT32_MAX;

    uint32_t textOffset = kEmpty;  // In m_lineTexts, of the text as it is shown.
    int16_t id = 0;
    uint16_t shownLength : 15 = 0;  // As GetTaxString gives the text: cut to kTaxStringSize with its NUL.
    uint16_t isProfitAndLoss : 1 = 0;
  };
  static_assert(sizeof(IndexedLine) == 8);  // As the README says.

  struct AccountEntry {
    int16_t detailId = 0;
    bool isCalculated = false;
  };

  bool Load(int16_t form);
  bool ReadTaxFormLines(TaxFormFile& file, int16_t form);
  void AddTaxID(TaxIDNodeList& list, const TaxFormLine& line);
  void EndGroup();
  void ClearLines();
  void IndexLines();

  std::string JoinedText(std::string_view schedule, const TaxIDNode& line) const;
  const char* TextOf(const TaxIDNode& node) const;
  const IndexedLine* FindLine(int16_t id) const;
  const IndexedLine* FindHashedLine(int16_t id) const;
  const IndexedLine* FindLineById(int16_t id) const;
  std::string_view TextOf(const IndexedLine& line) const;
  void GetTaxStringOtherThanLine(int16_t id, char* out);
  // Exactly `size` bytes, 1 to kTaxStringSize, in a few moves of 16, 8 or 4 bytes that may overlap. A call to
  // memcpy costs more than a line's text, and the compiler makes a copy of a size that it knows to be small a
  // string instruction, which takes longer to start.
  static void CopyShownText(char* out, const char* text, uint32_t size) {
    const auto move = [out, text](uint32_t from, size_t bytes) {
      std::memcpy(out + from, text + from, bytes);
    };
    static_assert(kTaxStringSize <= 5 * 16);
    if (size >= 16) {
      move(0, 16);
      if (size > 32) move(16, 16);
      if (size > 48) move(32, 16);
      if (size > 64) move(48, 16);
      move(size - 16, 16);
    } else if (size >= 8) {
      move(0, 8);
      move(size - 8, 8);
    } else if (size >= 4) {
      move(0, 4);
      move(size - 4, 4);
    } else {
      for (uint32_t from = 0; from < size; ++from) out[from] = text[from];
    }
  }
  void SetSetUp(bool isSetUp);
  void SizeLineSlots();
  template <class Visit>
  void ForEachLine(Visit visit) const;
  size_t SlotOf(int16_t id) const;
  // Whether the line at `position` has an id that a later line has too.
  bool IsSuperseded(uint32_t position) const;

  void GenerateAccntTaxLineTable();
  int16_t CalculateTaxLine(const CAccnt& account) const;
  int16_t AddDetailToRawTaxID(int16_t id, bool isIncomeOrExpense) const;

  TaxIDNodeList m_lines{300};
  TaxIDNodeList m_forms{4};
  UStringCache m_texts{512};
  bool m_isSetUp = false;
  bool m_isLoading = false;  // A message shown during a load may ask for texts, which then load nothing.

  // The lines by id, so that a look-up mostly reads one place and a text, which unlike the nodes of a hash
  // map stay in the processor's cache for a form of thousands of lines. A place takes 8 bytes. Where the ids
  // lie close together there is a place for each id from the lowest to the highest, at most four a line;
  // otherwise the places are open-addressed, two to four a line. In a table by id the places of the special
  // ids stay empty, as those answer as such whatever the form says.
  std::vector<IndexedLine> m_lineSlots;
  bool m_slotsAreById = true;        // An empty table is one.
  int16_t m_lowestId = 0;            // At the first place of a table by id.
  uint32_t m_directSlotCount = 0;    // The places of a table by id that is set up; else 0.
  std::string m_lineTexts;           // Whole, end to end, without NULs.
  std::vector<bool> m_isSuperseded;  // By position in m_lines.
  std::unordered_map<std::string, int16_t> m_idByText;
  std::map<int32_t, AccountEntry> m_accounts;
};

// Walks the lines of the application's table, which it loads if need be, for lists and pickers.
//
//   TaxIDListIteratorHelper lines;
//   int16_t id = 0;
//   Util::TString text;
//   for (lines.GetFirst(id, text); id != 0; lines.GetNext(id, text)) ...
//
// A schedule without lines ends such a walk. Of lines with one id only the last is walked by, as it is the
// one whose text GetTaxString gives. A copy goes on from the same place by itself.
class VXTOOLS_API TaxIDListIteratorHelper {
 public:
  TaxIDListIteratorHelper();

  // False when the table could not be set up.
  bool IsReady() const { return m_isReady; }

  // At the end the id is 0 and the text empty. Both stay as they are unless the walker is ready, and in
  // GetNext also until it has seen a schedule.
  void GetFirst(int16_t& id, Util::TString& text);
  void GetNext(int16_t& id, Util::TString& text);

  // Whether the walk has come by the line since it was named.
  void SetTaxIdToBeMatched(int16_t id) { m_idToMatch = id; }
  bool IsMatchFound() const { return m_isMatchFound; }

 private:
  const TaxIDNode* Current() const;
  bool IsAtEndOfGroup() const;
  void EnterSchedule();
  // Takes the schedule where the walk is, and passes over its superseded lines.
  void EnterGroup();
  // Over the lines from here on whose id a later line has too; whether there was any.
  bool PassSupersededLines();
  void Report(int16_t& id, Util::TString& text);

  // An index, so that loading another form meanwhile leaves nothing dangling.
  uint32_t m_position = 0;
  std::optional<Util::TString> m_schedule;
  int16_t m_idToMatch = TaxIDNode::kEndOfGroup;  // No line has this id.
  bool m_isMatchFound = false;
  bool m_isReady;
};
