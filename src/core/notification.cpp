#include "vxtools/core/notification.h"

#include <typeindex>
#include <unordered_map>

CNotificationBase::~CNotificationBase() = default;

void CNotificationBase::NotifyHelper(NotifyLinkedList& list, const void* data) {
  const NotifyLinkedList::Walk walk(list);
  for (const NotifyLinkedListElement* element = list.First(); element; element = element->Next()) {
    if (CNotificationBase* listener = element->GetData()) listener->NotifyPasser(listener, data);
  }
}

NotifyLinkedList*& CNotificationBase::ListOf(const std::type_info& listenerType) {
  static auto& lists = *new std::unordered_map<std::type_index, NotifyLinkedList*>;
  return lists[listenerType];
}

void CNotificationBase::Subscribe(NotifyLinkedList*& list) {
  if (!list) list = new NotifyLinkedList;
  list->Add(this);
}

void CNotificationBase::Unsubscribe(NotifyLinkedList*& list) {
  list->Remove(this);

  // During a walk the element stays behind, so a list is never freed under its walker.
  if (!list->First()) delete std::exchange(list, nullptr);
}
