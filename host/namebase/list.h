// One list in memory. It is read from the company file when it is first asked for, and then kept in step:
// with this user's writes at once, with their rollback by undoing them, and with other users' by Refresh.
//
// A record is never changed once it is in the list, only replaced, so the element objects share it.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "namebase/definition.h"
#include "namebase/dictionary.h"
#include "namebase/list_index.h"
#include "namebase/list_store.h"

namespace Namebase {

class List final : public EdListTag {
 public:
  using RecordPtr = std::shared_ptr<const EdListRecord>;
  using Order = std::shared_ptr<const std::vector<int32_t>>;

  explicit List(const Definition& definition);
  List(const List&) = delete;
  List& operator=(const List&) = delete;

  const Definition& GetDefinition() const { return m_definition; }
  Dictionary& GetDictionary() { return m_dictionary; }
  const RecordPtr& BlankRecord() const { return m_blankRecord; }

  // ---- Reading

  // Null for a number that has not been given out.
  EdListItemHdrTag* Header(int32_t recNum) { return SlotOf(recNum); }
  EdListHeaderElementData& LocksOfNewElement() { return m_locksOfNewElement; }
  // Null for an element that does not exist.
  const EdListRecord* RecordOf(int32_t recNum) {
    const Slot* slot = SlotOf(recNum);
    return slot ? slot->record.get() : nullptr;
  }

  std::span<const ListIndexEntry> Index() {
    return Load() ? m_index.Entries() : std::span<const ListIndexEntry>();
  }

  int32_t FileCount() { return Load() ? m_fileCount : 0; }
  int32_t ElementCount() { return Load() ? static_cast<int32_t>(m_byName.size()) : 0; }

  const Order& ViewOrder();
  // From 1; 0 for an element that does not exist.
  int32_t PositionOf(int32_t recNum);
  int16_t SublevelOf(int32_t recNum);

  // The first child of `parent` (0: the top) with this name in any case, or 0.
  int32_t FindChild(int32_t parent, std::string_view name);

  // ---- Changing

  // Stores `record` (null: deletes) in a write bracket, provided that the element still has `version`. With
  // number 0 it is added. Answers its number, or 0.
  int32_t Write(int32_t recNum, uint32_t version, std::shared_ptr<EdListRecord> record);

  // Takes in what other users have written, and announces it.
  bool Refresh();
  bool IsLoaded() const { return m_isLoaded; }

  // The ends of a transaction, and of the company file.
  void KeepWrites() { m_undoLog.clear(); }
  void UndoWrites();
  void Unload();

  // While element data is pinned, a record that is replaced or unloaded is kept, because somebody may still
  // read a field of it. This lets them go.
  void DropUnpinned() {
    m_pinned.clear();
    m_index.DropUnpinned();
  }

  // ---- Spare element objects

  CAbstractEdListElement* Lend(int32_t recNum);
  void TakeBack(CAbstractEdListElement* element);

 private:
  struct Slot : EdListItemHdrTag {
    int32_t position = 0;
    int32_t childCount = 0;
  };

  // How things stood before one write.
  struct Undo {
    int32_t recNum;
    RecordPtr record;
    uint32_t version;
    int64_t revision;
    int32_t fileCount;
  };

  bool Load() { return m_isLoaded || Refresh(); }
  Slot* SlotOf(int32_t recNum) {
    return Load() && recNum >= 1 && recNum <= std::ssize(m_slots) ? &m_slots[recNum - 1] : nullptr;
  }
  Slot& GrowTo(int32_t recNum);

  int32_t WriteInBracket(int32_t recNum, uint32_t version, std::shared_ptr<EdListRecord> record);
  bool MayStore(const Slot* slot, const EdListRecord* record);
  bool MayBeUnder(const Slot* slot, int32_t parent);

  void Replace(Slot& slot, RecordPtr record);
  void Link(Slot& slot);
  void BuildViewOrder();

  const Definition& m_definition;
  Dictionary m_dictionary;
  const RecordPtr m_blankRecord;
  EdListCustomFieldBlock m_customFieldBlock;
  EdListHeaderElementData m_locksOfNewElement;

  bool m_isLoaded = false;
  int64_t m_revision = 0;  // The latest that has been read or written.
  int32_t m_fileCount = 0;
  std::deque<Slot> m_slots;
  ListIndex m_index;  // Beside the slots: a filter that reads only this never touches a slot or record.
  std::unordered_multimap<std::string, int32_t> m_byName;
  Order m_order;  // Null while it, the positions and the sublevels are out of date.
  // By record number. A sort asks for one at every comparison, and they fit the processor's cache where the
  // slots do not.
  std::vector<int16_t> m_sublevels;
  std::vector<Undo> m_undoLog;
  std::vector<std::unique_ptr<CAbstractEdListElement>> m_spareElements;
  std::vector<RecordPtr> m_pinned;
};

inline List& AsList(const EdListTag* list) { return static_cast<List&>(*const_cast<EdListTag*>(list)); }

}  // namespace Namebase
