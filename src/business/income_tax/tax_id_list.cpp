#include "vxtools/business/income_tax/tax_id_list.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <vector>

#include "business/income_tax/tax_form_file.h"
#include "vxbasekit/ops.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/core/imports/panelkit.h"
#include "vxtools/core/memory_guards.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/lists/imports/accounts.h"

namespace {

constexpr int16_t kDefaultForm = 3;

// Schedules and lines with these ids are not loaded, and forms are not listed.
bool IsHiddenId(int16_t id) { return id >= 800 && id <= 899; }

// The text of an id that stands for no line of a form.
std::optional<TaxText> SpecialText(int16_t id) {
  if (id == kNoTaxLine) return kUnassignedText;
  if (id == kNotTaxRelated) return kNotTaxRelatedText;
  return {};
}

int16_t PreferredForm() {
  if (const int16_t form = PreferencesOrDefaults().GetIncomeTaxForm()) return form;
  if (PrefsTag* preferences = PrefGetPrefHandle()) preferences->SetIncomeTaxForm(kDefaultForm);
  return kDefaultForm;
}

// A table that lacked a line would call the accounts on it obsolete.
void Append(TaxIDNodeList& list, const TaxIDNode& node) {
  if (node.textId == USTRINGID_NULL || list.Add(node) == kNoItem) MemFailAbort();
}

}  // namespace

TaxIDNodeList& TaxIDNodeList::operator=(const TaxIDNodeList& other) {
  if (this == &other) return *this;
  Clear();
  for (const TaxIDNode& node : other) Append(*this, node);
  return *this;
}

// ---- Loading

bool TaxIDList::SetUp(int16_t form, bool prepareAccounts) {
  // Loading again from inside a load would show its message again, and again without end.
  if ((form != kCurrentForm || !m_isSetUp) && !m_isLoading) {
    const struct Loading {
      bool& flag;
      ~Loading() { flag = false; }
    } loading{m_isLoading = true};
    SetSetUp(Load(form));
  }
  if (m_isSetUp && prepareAccounts) GenerateAccntTaxLineTable();
  return m_isSetUp;
}

void TaxIDList::Close() {
  ClearLines();
  m_accounts.clear();
  SetSetUp(false);
}

// The lines change only while a form is loaded, which ends with this.
void TaxIDList::SetSetUp(bool isSetUp) {
  m_isSetUp = isSetUp;
  m_directSlotCount = m_isSetUp && m_slotsAreById ? static_cast<uint32_t>(m_lineSlots.size()) : 0;
}

bool TaxIDList::Load(int16_t form) {
  TaxFormFile file;
  bool understood = file.HasKnownVersion();
  if (understood) {
    ClearLines();
    understood = ReadTaxFormLines(file, form == kCurrentForm ? PreferredForm() : form);
    IndexLines();
    MarkAllTaxLinesDirty();  // They were calculated for other lines, or for none.
  }
  if (understood && file.IsReadable() && !file.IsDamaged()) return true;

  const uint16_t warning = file.IsReadable() ? WarningMessageTexts::kUnknownTaxFormFormat
                                             : WarningMessageTexts::kCannotReadTaxForms;
  WarnMsgO(nullptr, VX_HERE, GetVXWinInstance(), kWarningMessageList, warning, /*alsoLog=*/false);
  return false;
}

bool TaxIDList::ReadTaxFormLines(TaxFormFile& file, int16_t form) {
  bool insideForm = false;
  while (const std::optional<TaxFormLine> line = file.Next()) {
    if (!insideForm) {
      if (line->kind != TaxFormLine::kForm) continue;
      AddTaxID(m_forms, *line);
      insideForm = line->id == form;
      continue;
    }
    switch (line->kind) {
      case TaxFormLine::kSchedule:
      case TaxFormLine::kTaxLine: AddTaxID(m_lines, *line); break;
      case TaxFormLine::kEmpty: EndGroup(); break;
      case TaxFormLine::kEndOfForm: insideForm = false; break;
      case TaxFormLine::kForm: break;
      case TaxFormLine::kUnknown: return false;
    }
  }
  return true;
}

void TaxIDList::AddTaxID(TaxIDNodeList& list, const TaxFormLine& line) {
  if (IsHiddenId(line.id)) return;
  Append(list, {line.isProfitAndLoss, line.isDetail, line.id, m_texts.Add(line.text.c_str())});
}

// An end with no group before it, as after a second empty line or a hidden group, would be taken for the next
// group's schedule, and that schedule for a line.
void TaxIDList::EndGroup() {
  const uint32_t count = m_lines.GetItemCount();
  if (count == 0 || m_lines.Get(count - 1)->id == TaxIDNode::kEndOfGroup) return;
  Append(m_lines, {.id = TaxIDNode::kEndOfGroup, .textId = m_texts.Add(GetTaxText(kUnassignedText).c_str())});
}

void TaxIDList::ClearLines() {
  m_lines.Clear();
  m_forms.Clear();
  m_texts.Zap();
  m_lineSlots.clear();
  m_directSlotCount = 0;  // Until the new lines are set up, as a message about them may ask for a text.
  m_slotsAreById = true;
  m_lineTexts.clear();
  m_isSuperseded.clear();
  m_idByText.clear();
}

// Calls `visit(line, schedule, position)` for each line of each group, with the group's first node as its
// schedule and the line's place among all the nodes.
template <class Visit>
void TaxIDList::ForEachLine(Visit visit) const {
  const TaxIDNode* schedule = nullptr;
  uint32_t position = 0;
  for (const TaxIDNode& node : m_lines) {
    if (!schedule) {
      schedule = &node;
    } else if (node.id == TaxIDNode::kEndOfGroup) {
      schedule = nullptr;
    } else {
      visit(node, *schedule, position);
    }
    ++position;
  }
}

// A form whose ids lie close together gets a place for every id from its lowest to its highest line, and
// finds a line without a search. Any other gets an open-addressed table of two to four places a line.
void TaxIDList::SizeLineSlots() {
  constexpr size_t kMostPlacesPerLine = 4;
  int32_t lowest = INT16_MAX;
  int32_t highest = INT16_MIN;
  size_t count = 0;
  ForEachLine([&](const TaxIDNode& line, const TaxIDNode&, uint32_t) {
    lowest = std::min<int32_t>(lowest, line.id);
    highest = std::max<int32_t>(highest, line.id);
    ++count;
  });
  if (count == 0) return;  // An empty table by id.

  const size_t span = static_cast<size_t>(highest - lowest) + 1;
  m_slotsAreById = span <= kMostPlacesPerLine * count;
  m_lowestId = static_cast<int16_t>(lowest);
  m_lineSlots.resize(m_slotsAreById ? span : std::bit_ceil(2 * count));
}

void TaxIDList::IndexLines() {
  SizeLineSlots();
  struct WholeText {
    uint32_t offset, length;
  };
  std::vector<WholeText> wholeTexts(m_lineSlots.size());    // By slot.
  std::vector<uint32_t> lastPositions(m_lineSlots.size());  // By slot.
  m_isSuperseded.assign(m_lines.GetItemCount(), false);

  std::vector<int16_t> ids;
  ForEachLine([&](const TaxIDNode& node, const TaxIDNode& schedule, uint32_t position) {
    // Of two lines with one id the later counts.
    const size_t at = SlotOf(node.id);
    if (m_lineSlots[at].textOffset != IndexedLine::kEmpty) m_isSuperseded[lastPositions[at]] = true;
    lastPositions[at] = position;
    // Each text is followed by a NUL, and one that is too long to be shown whole by a copy cut to fit.
    const auto offset = static_cast<uint32_t>(m_lineTexts.size());
    m_lineTexts.append(TextOf(schedule)).append(": ").append(TextOf(node));
    const auto length = static_cast<uint32_t>(m_lineTexts.size() - offset);
    wholeTexts[at] = {offset, length};
    m_lineTexts.push_back('\0');
    const uint32_t shownLength = std::min<uint32_t>(length, kTaxStringSize - 1);
    const auto shownOffset = static_cast<uint32_t>(length > shownLength ? m_lineTexts.size() : offset);
    if (length > shownLength) m_lineTexts.append(m_lineTexts, offset, shownLength).push_back('\0');
    m_lineSlots[at] = {.textOffset = shownOffset,
                       .id = node.id,
                       .shownLength = static_cast<uint16_t>(shownLength),
                       .isProfitAndLoss = node.isProfitAndLoss};
    ids.push_back(node.id);
  });

  // Only now is it known which text each id has.
  for (const int16_t id : ids) {
    const std::optional<TaxText> special = SpecialText(id);
    const size_t at = SlotOf(id);
    m_idByText.try_emplace(special ? std::string(GetTaxText(*special).c_str())
                                   : m_lineTexts.substr(wholeTexts[at].offset, wholeTexts[at].length),
                           id);
  }
  // So that GetTaxString need not ask about the special ids. Nothing asks a table about their lines; a hashed
  // one keeps them all the same, or a search that passes their places would stop there.
  if (m_slotsAreById) {
    for (const int16_t id : {kNoTaxLine, kNotTaxRelated}) {
      if (FindLineById(id)) m_lineSlots[SlotOf(id)] = {};
    }
  }
}

// ---- Lines

const char* TaxIDList::TextOf(const TaxIDNode& node) const { return m_texts.GetPtr(node.textId); }

std::string TaxIDList::JoinedText(std::string_view schedule, const TaxIDNode& line) const {
  return std::string(schedule) + ": " + TextOf(line);
}

std::string_view TaxIDList::TextOf(const IndexedLine& line) const {
  return {m_lineTexts.data() + line.textOffset, line.shownLength};
}

namespace {

// Where the search for an id begins in a table of 2^bits slots: Fibonacci hashing spreads the runs of
// neighbouring ids that forms are made of, and costs a multiplication where a modulus would cost a division.
size_t FirstSlot(int16_t id, size_t slotCount) {
  constexpr uint32_t kGoldenRatio = 0x9E3779B9;
  const int bits = std::countr_zero(slotCount);
  return bits == 0 ? 0 : (static_cast<uint16_t>(id) * kGoldenRatio) >> (32 - bits);
}

}  // namespace

// The place of `id`, or the empty one where it would go; for a table by id, `id` must be one of the form's.
size_t TaxIDList::SlotOf(int16_t id) const {
  if (m_slotsAreById) return static_cast<size_t>(id - m_lowestId);
  const size_t mask = m_lineSlots.size() - 1;
  size_t at = FirstSlot(id, m_lineSlots.size());
  while (m_lineSlots[at].textOffset != IndexedLine::kEmpty && m_lineSlots[at].id != id) at = (at + 1) & mask;
  return at;
}

const TaxIDList::IndexedLine* TaxIDList::FindHashedLine(int16_t id) const {
  const IndexedLine& line = m_lineSlots[SlotOf(id)];
  return line.textOffset != IndexedLine::kEmpty ? &line : nullptr;
}

// For a table by id only.
inline const TaxIDList::IndexedLine* TaxIDList::FindLineById(int16_t id) const {
  // An id outside the table turns into a place beyond its end.
  const auto at = static_cast<size_t>(int32_t{id} - m_lowestId);
  if (at >= m_lineSlots.size()) return nullptr;
  const IndexedLine& line = m_lineSlots[at];
  return line.textOffset != IndexedLine::kEmpty ? &line : nullptr;
}

const TaxIDList::IndexedLine* TaxIDList::FindLine(int16_t id) const {
  return m_slotsAreById ? FindLineById(id) : FindHashedLine(id);
}

void TaxIDList::GetTaxStringOtherThanLine(int16_t id, char* out) {
  const std::optional<TaxText> special = SetUp(kCurrentForm, false) ? SpecialText(id) : kUnavailableText;
  if (const IndexedLine* line = FindLine(id); line && !special) {
    Util::CopyText(out, kTaxStringSize, TextOf(*line));
  } else {
    Util::CopyText(out, kTaxStringSize, GetTaxText(special.value_or(kObsoleteText)));
  }
}

int32_t TaxIDList::GetTaxLineID(const char* text, int16_t& id) const {
  if (!m_isSetUp || !text) return kTaxLineNotFound;
  const auto found = m_idByText.find(text);
  if (found == m_idByText.end()) return kTaxLineNotFound;
  id = found->second;
  return 0;
}

bool TaxIDList::IsSuperseded(uint32_t position) const {
  return position < m_isSuperseded.size() && m_isSuperseded[position];
}

bool TaxIDList::IsTaxLineIDValid(int16_t id) const { return SpecialText(id) || FindLine(id); }

bool TaxIDList::Compatible(int16_t id, VxEnumerations::AccntTypeType type) {
  if (!SetUp(kCurrentForm, false) || SpecialText(id)) return true;
  const IndexedLine* line = FindLine(id);
  return !line || line->isProfitAndLoss == DoAccntTypesMatch(type, VxEnumerations::kIncomeAndExpenseAccounts);
}

// ---- Accounts

int16_t TaxIDList::GetDetailTaxID(const CAccnt& account) {
  SetUp(kCurrentForm, true);
  const int32_t recNum = account.GetRecNum();
  if (!VX_VERIFY_AS(recNum <= EdListGetMaxNumOfRecs(GetAccntListPtr()), "acctRecNum<=maxAccnts")) return 0;

  AccountEntry& entry = m_accounts[recNum];
  if (!entry.isCalculated) entry = {CalculateTaxLine(account), true};
  return entry.detailId;
}

void TaxIDList::GenerateAccntTaxLineTable() {
  if (m_accounts.empty()) m_accounts[0] = {kNoTaxLine, true};
}

int16_t TaxIDList::CalculateTaxLine(const CAccnt& account) const {
  return AddDetailToRawTaxID(account.GetTaxLineID(),
                             DoAccntTypesMatch(account.GetType(), VxEnumerations::kIncomeAndExpenseAccounts));
}

int16_t TaxIDList::AddDetailToRawTaxID(int16_t id, bool isIncomeOrExpense) const {
  if (id == kNoTaxLine) return isIncomeOrExpense ? kUnassignedIncomeOrExpense : kUnassignedBalanceSheet;
  if (id == kNotTaxRelated)
    return isIncomeOrExpense ? kNotTaxRelatedIncomeOrExpense : kNotTaxRelatedBalanceSheet;
  if (!FindLine(id)) return isIncomeOrExpense ? kObsoleteIncomeOrExpense : kObsoleteBalanceSheet;
  return id;
}

void TaxIDList::MarkTaxLineDirty(int32_t recNum) {
  if (m_accounts.empty()) return;
  if (VX_VERIFY_AS(recNum >= 0 && recNum <= GetAccntListRef().GetFileCount(),
                   "recNum>=0 && recNum<=GetAccntListRef().GetFileCount()")) {
    m_accounts[recNum].isCalculated = false;
  }
}

void TaxIDList::MarkAllTaxLinesDirty() {
  for (auto& [recNum, entry] : m_accounts) {
    if (recNum != 0) entry.isCalculated = false;
  }
}
