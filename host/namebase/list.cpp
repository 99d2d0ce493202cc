#include "namebase/list.h"

#include <algorithm>
#include <utility>

#include "namebase/announcements.h"
#include "vaultserve/database.h"
#include "vxbasekit/ops.h"
#include "vxhost/brackets.h"
#include "vxplatform/text/code_page.h"
#include "vxtools/core/memory_guards.h"
#include "vxtools/transactions/transaction_manager.h"
#include "vxtools/values/system_time.h"

namespace Namebase {
namespace {

std::string NameKey(int32_t parent, std::string_view name) {
  return std::to_string(parent) + kLevelSeparator + Platform::ToUpper(name);
}

bool IsLegalName(std::string_view name) { return !name.empty() && name.find(kLevelSeparator) == name.npos; }

}  // namespace

List::List(const Definition& definition)
    : EdListTag{.type = definition.type, .flags = kHasElementLocks},
      m_definition(definition),
      m_dictionary(this, definition),
      m_blankRecord(definition.newRecord()) {
  if (definition.customFieldCount > 0) customFields = &m_customFieldBlock;
  Unload();
}

// ---- Reading

const List::Order& List::ViewOrder() {
  Load();
  if (!m_order) BuildViewOrder();
  return m_order;
}

int32_t List::PositionOf(int32_t recNum) {
  const Slot* slot = SlotOf(recNum);
  if (!slot || !slot->record) return 0;
  if (!m_order) BuildViewOrder();
  return slot->position;
}

int16_t List::SublevelOf(int32_t recNum) {
  if (m_order && recNum >= 0 && recNum < std::ssize(m_sublevels)) return m_sublevels[recNum];
  const Slot* slot = SlotOf(recNum);
  return slot ? slot->GetSublevel() : 0;
}

void List::BuildViewOrder() {
  // Both by record number, in which 0 stands for the top and for none.
  std::vector<int32_t> firstChild(m_slots.size() + 1), nextSibling(m_slots.size() + 1);
  for (auto slot = m_slots.rbegin(); slot != m_slots.rend(); ++slot) {
    if (slot->record) nextSibling[slot->recNum] = std::exchange(firstChild[slot->GetParent()], slot->recNum);
  }

  auto order = std::make_shared<std::vector<int32_t>>();
  m_sublevels.assign(m_slots.size() + 1, 0);
  for (int32_t recNum = firstChild[0]; recNum != 0;) {
    order->push_back(recNum);
    Slot& slot = m_slots[recNum - 1];
    slot.position = static_cast<int32_t>(order->size());
    if (slot.parent) m_sublevels[recNum] = static_cast<int16_t>(m_sublevels[slot.GetParent()] + 1);
    if (firstChild[recNum] != 0) {
      recNum = firstChild[recNum];
      continue;
    }
    while (recNum != 0 && nextSibling[recNum] == 0) recNum = m_slots[recNum - 1].GetParent();
    recNum = nextSibling[recNum];
  }
  m_order = std::move(order);
}

int32_t List::FindChild(int32_t parent, std::string_view name) {
  Load();
  const auto [first, last] = m_byName.equal_range(NameKey(parent, name));
  return first == last ? 0 : std::min_element(first, last)->second;
}

// ---- The elements in memory

List::Slot& List::GrowTo(int32_t recNum) {
  while (std::ssize(m_slots) < recNum) {
    Slot& slot = m_slots.emplace_back();
    slot.recNum = static_cast<int32_t>(m_slots.size());
  }
  m_index.GrowTo(recNum);
  m_fileCount = std::max(m_fileCount, recNum);
  return m_slots[recNum - 1];
}

// Leaves the element at the top until Link is called.
void List::Replace(Slot& slot, RecordPtr record) {
  if (!slot.record || !record || record->parent != slot.GetParent()) m_order.reset();
  if (slot.parent) --m_slots[slot.GetParent() - 1].childCount;
  slot.parent = nullptr;

  if (slot.record) {
    const auto [first, last] = m_byName.equal_range(NameKey(slot.record->parent, slot.record->name));
    m_byName.erase(std::find_if(first, last, [&](const auto& named) { return named.second == slot.recNum; }));
  }
  if (record) m_byName.emplace(NameKey(record->parent, record->name), slot.recNum);
  if (slot.record && Host::IsElementDataPinned()) m_pinned.push_back(slot.record);
  slot.record = std::move(record);
  slot.version = ++changeCounter;
  const ListIndexEntry entry = slot.record ? m_dictionary.IndexEntryOf(*slot.record) : ListIndexEntry{};
  m_index.Set(slot.recNum, slot.record ? &entry : nullptr, Host::IsElementDataPinned());
}

// An element whose parent is missing or its own descendant, which only damage can cause, stays at the top.
void List::Link(Slot& slot) {
  if (!slot.record || slot.record->parent == 0) return;
  if (!MayBeUnder(&slot, slot.record->parent)) return m_order.reset();

  Slot& parent = m_slots[slot.record->parent - 1];
  ++parent.childCount;
  slot.parent = &parent;
}

bool List::MayBeUnder(const Slot* slot, int32_t parent) {
  if (!RecordOf(parent)) return false;
  const EdListItemHdrTag* above = Header(parent);
  while (above && above != slot) above = above->parent;
  return !above;
}

// ---- Changing

int32_t List::Write(int32_t recNum, uint32_t version, std::shared_ptr<EdListRecord> record) {
  if (!Load() || TransactionManager::BeginTransaction() != kTransactionOk) return 0;
  const int32_t written = WriteInBracket(recNum, version, std::move(record));
  return TransactionManager::EndTransaction() == kTransactionOk ? written : 0;
}

int32_t List::WriteInBracket(int32_t recNum, uint32_t version, std::shared_ptr<EdListRecord> record) {
  // Nobody else can write now, so what is in memory after this is what the file holds.
  if (MultiUserMode() && !Refresh()) return 0;
  const Slot* old = SlotOf(recNum);
  const bool isCurrent =
      recNum == 0 ? m_fileCount < kHighestRecNum : old && old->record && old->version == version;
  if (!isCurrent || !MayStore(old, record.get())) return 0;

  if (record) {
    record->modTimeStamp = GetVXSystemTime();
    record->timeStamp = old ? old->record->timeStamp : record->modTimeStamp;
  }
  if (recNum == 0) recNum = m_fileCount + 1;
  if (!WriteElement(*this, {recNum, m_revision + 1, record})) return 0;

  m_undoLog.push_back({recNum, old ? old->record : nullptr, version, m_revision++, m_fileCount});
  Slot& slot = GrowTo(recNum);
  Replace(slot, std::move(record));
  Link(slot);
  flags |= kChanged;
  return recNum;
}

bool List::MayStore(const Slot* slot, const EdListRecord* record) {
  if (!record) return slot && slot->childCount == 0;
  return IsLegalName(record->name) && m_dictionary.TextsFit(*record) &&
         (record->parent == 0 || MayBeUnder(slot, record->parent));
}

bool List::Refresh() {
  if (!Vaultserve::Database::Current().Sql().IsOpen()) return false;
  const auto elements = ReadElementsSince(*this, m_revision);
  if (!elements) {
    VX_LOG_ERROR(Util::kLevelUnexpected, "The list %s cannot be read.", m_definition.name);
    return false;
  }

  const bool isNews = std::exchange(m_isLoaded, true);
  std::vector<std::pair<EdListMessage, int32_t>> news;
  for (const StoredElement& element : *elements) {
    Slot& slot = GrowTo(element.recNum);
    if (isNews) news.emplace_back(MessageFor(slot.record != nullptr, element.record != nullptr), slot.recNum);
    Replace(slot, element.record);
    m_revision = element.revision;
  }
  // Only now, because a parent may have been written again after its children.
  for (const StoredElement& element : *elements) Link(m_slots[element.recNum - 1]);
  for (const auto& [message, recNum] : news) Announce(message, this, recNum);
  return true;
}

void List::UndoWrites() {
  flags &= ~kChanged;
  std::vector<std::pair<EdListMessage, int32_t>> news;
  for (; !m_undoLog.empty(); m_undoLog.pop_back()) {
    const Undo& undo = m_undoLog.back();
    Slot& slot = m_slots[undo.recNum - 1];
    news.emplace_back(MessageFor(slot.record != nullptr, undo.record != nullptr), slot.recNum);
    Replace(slot, undo.record);
    Link(slot);
    slot.version = undo.version;  // Objects that were loaded before the write are up to date again.
    m_revision = undo.revision;
    m_fileCount = undo.fileCount;
  }
  for (const auto& [message, recNum] : news) Announce(message, this, recNum);
}

void List::Unload() {
  for (auto& row : m_customFieldBlock.inUse) std::ranges::fill(row, EdListCustomFieldBlock::kFreeEntry);
  flags &= ~kChanged;
  if (!std::exchange(m_isLoaded, false)) return;

  ++changeCounter;
  m_revision = 0;
  m_fileCount = 0;
  if (Host::IsElementDataPinned()) {
    for (Slot& slot : m_slots) {
      if (slot.record) m_pinned.push_back(std::move(slot.record));
    }
  }
  m_slots.clear();
  m_index.Clear(Host::IsElementDataPinned());
  m_byName.clear();
  m_order.reset();
  m_undoLog.clear();
  m_spareElements.clear();
}

// ---- Spare element objects

CAbstractEdListElement* List::Lend(int32_t recNum) {
  if (m_spareElements.empty()) {
    CAbstractEdListElement* element = m_definition.newElement(recNum);
    if (!element) MemFailAbort();
    return element;
  }
  CAbstractEdListElement* element = m_spareElements.back().release();
  m_spareElements.pop_back();
  element->SetRecNum(recNum);
  return element;
}

void List::TakeBack(CAbstractEdListElement* element) {
  element->SetRecNum(0);
  m_spareElements.emplace_back(element);
}

}  // namespace Namebase
