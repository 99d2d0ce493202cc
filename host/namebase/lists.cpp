// The list of lists, and how it follows the company file.
#include "vxtools/records/imports/lists.h"

#include <array>

#include "namebase/list.h"
#include "vaultserve/database.h"
#include "vxbasekit/ops.h"
#include "vxhost/brackets.h"
#include "vxtools/transactions/imports/deferred_writes.h"
#include "vxtools/transactions/ipc_notify.h"

using Namebase::AsList;
using Namebase::List;
using Vaultserve::CNotifyStorage;

namespace {

struct Catalog {
  Catalog() {
    for (const Namebase::Definition& definition : Namebase::Definitions())
      all.push_back(byId[definition.type] = new List(definition));
  }

  std::vector<EdListTag*> all;
  std::array<EdListTag*, kEdListIdLimit> byId = {};
};

// Never destroyed: element objects and locks that are statics may outlive every other.
const Catalog& TheCatalog() {
  static const Catalog* const catalog = new Catalog;
  return *catalog;
}

class FileFollower final : CNotify<CNotifyStorage>,
                           CNotify<Host::CNotifyFlush>,
                           CNotify<CNotifyIPCEdlistChanged> {
  void OnNotify(const CNotifyStorage* storage) override {
    for (EdListTag* list : TheCatalog().all) {
      switch (storage->event) {
        case CNotifyStorage::kCommitted: AsList(list).KeepWrites(); break;
        case CNotifyStorage::kRolledBack: AsList(list).UndoWrites(); break;
        case CNotifyStorage::kClosed: AsList(list).Unload(); break;
      }
    }
  }

  // The elements have been written already. What is left is to tell the other users, once for each list.
  void OnNotify(const Host::CNotifyFlush* flush) override {
    if (flush->step != Host::CNotifyFlush::kWriteLists) return;
    for (EdListTag* list : TheCatalog().all) {
      if (!(list->flags & EdListTag::kChanged)) continue;
      list->flags &= ~EdListTag::kChanged;
      CNotifyIPCEdlistChanged(list->type).NotifyAll();
    }
  }

  void OnNotify(const CNotifyIPCEdlistChanged* change) override {
    EdListTag* list = EdListTypeToList(change->EdlistThatChanged());
    if (list && !change->InitiatedByMe() && AsList(list).IsLoaded()) AsList(list).Refresh();
  }
};

FileFollower follower;

constinit int pinDepth = 0;

}  // namespace

void ELBeginPinningElementData() { ++pinDepth; }

void ELEndPinningElementData() {
  if (!VX_VERIFY(pinDepth > 0) || --pinDepth > 0) return;
  for (EdListTag* list : TheCatalog().all) AsList(list).DropUnpinned();
}

bool Host::IsElementDataPinned() { return pinDepth > 0; }

int32_t EdListTag::GetFileCount() const { return AsList(this).FileCount(); }

int32_t EdListTag::GetTotUsed() const { return AsList(this).ElementCount(); }

EdListTag* EdListTypeToList(VxEnumerations::EdListTypeType type) { return EdListListGetEdList(type); }

EdListTag* EdListListGetEdList(int32_t id) {
  return id >= 0 && id < kEdListIdLimit ? TheCatalog().byId[id] : nullptr;
}

int32_t EdListListGetID(const char* name) {
  for (const Namebase::Definition& definition : Namebase::Definitions()) {
    if (std::string_view(definition.name) == name) return definition.type;
  }
  return 0;
}

EdListTag* const* EdListListGetHandle() { return TheCatalog().all.data(); }

int32_t EdListListHowMany() { return static_cast<int32_t>(TheCatalog().all.size()); }

int32_t EdListGetMaxNumOfRecs(const EdListTag*) { return Namebase::kHighestRecNum; }

bool EdListRefreshList(EdListTag* list, EdListRefreshType) { return AsList(list).Refresh(); }

EdListItemHdrTag* EdListGetElementHeader(EdListTag* list, int32_t recNum) {
  return AsList(list).Header(recNum);
}

EdListHeaderElementData* EdListGetHeaderElementData(EdListTag* list, int32_t recNum) {
  if (recNum == 0) return &AsList(list).LocksOfNewElement();
  EdListItemHdrTag* header = AsList(list).Header(recNum);
  return header ? &header->data : nullptr;
}

int32_t EdListElementGetParent(EdListTag* list, int32_t recNum, const void* record) {
  if (record) return static_cast<const EdListRecord*>(record)->parent;
  const EdListItemHdrTag* header = AsList(list).Header(recNum);
  return header ? header->GetParent() : 0;
}

int16_t EdListElementGetSublevel(EdListTag* list, int32_t recNum, const void* record) {
  if (!record) return AsList(list).SublevelOf(recNum);
  const EdListItemHdrTag* parent = AsList(list).Header(EdListElementGetParent(list, recNum, record));
  return parent ? static_cast<int16_t>(parent->GetSublevel() + 1) : 0;
}

CAbstractEdListElement* EdListInstantiateClass(EdListTag* list, int32_t recNum, FeatureType) {
  return list ? AsList(list).GetDefinition().newElement(recNum) : nullptr;
}

void EdListLendTheCElement(EdListTag* list, CAbstractEdListElement** element, int32_t recNum) {
  *element = AsList(list).Lend(recNum);
}

void EdListReturnTheCElement(EdListTag* list, CAbstractEdListElement* element) {
  AsList(list).TakeBack(element);
}

int32_t EdListGetRecNumAt(EdListTag* list, int32_t position) {
  const std::vector<int32_t>& order = *AsList(list).ViewOrder();
  return position >= 1 && position <= std::ssize(order) ? order[position - 1] : 0;
}

bool EdListViewIter::First(CAbstractEdListElement& element) {
  m_order = AsList(m_list).ViewOrder();
  m_next = 0;
  return Next(element);
}

bool EdListViewIter::Next(CAbstractEdListElement& element) {
  const auto isShown = [&](const EdListRecord* record) {
    return record && (m_view == kWholeList || record->type == m_view - 1) &&
           !(m_hide == kHideInactive && record->inactive);
  };
  int32_t shown = 0;
  while (shown == 0 && m_order && m_next < m_order->size()) {
    const int32_t recNum = (*m_order)[m_next++];
    if (isShown(AsList(m_list).RecordOf(recNum))) shown = recNum;
  }
  element.SetRecNum(shown);
  return element.IsValid();
}
