// The list behind notifications and approvals: its items may come and go while it is being walked.
//
// An item added during a walk is reached by that walk. An item removed during a walk leaves an empty
// element behind, which is swept up when the outermost walk ends. The list never owns its items.
#pragma once

#include <utility>

template <class Item>
class ListenerList {
 public:
  class Element {
   public:
    Element* Next() const { return m_next; }

    // Null for an item that was removed during a walk.
    Item* GetData() const { return m_data; }
    void SetData(Item* item) { m_data = item; }

   private:
    friend ListenerList;
    Element(Element* previous, Item* item) : m_previous(previous), m_data(item) {}

    Element* m_next = nullptr;
    Element* m_previous;
    Item* m_data;
  };

  // Marks a walk for as long as it exists.
  class Walk {
   public:
    explicit Walk(ListenerList& list) : m_list(list) { m_list.SetIterating(true); }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    ~Walk() { m_list.SetIterating(false); }

   private:
    ListenerList& m_list;
  };

  ListenerList() = default;
  ListenerList(const ListenerList&) = delete;
  ListenerList& operator=(const ListenerList&) = delete;
  ~ListenerList() {
    while (m_head) delete std::exchange(m_head, m_head->m_next);
  }

  // The oldest element, or null.
  Element* First() const { return m_head; }

  // The newest element that holds `item`, or null.
  Element* FindElement(const Item* item) const {
    Element* element = m_tail;
    while (element && element->m_data != item) element = element->m_previous;
    return element;
  }

  void Add(Item* item) {
    auto* element = new Element(m_tail, item);
    (m_tail ? m_tail->m_next : m_head) = element;
    m_tail = element;
  }

  // Does nothing when `item` is not in the list.
  void Remove(const Item* item) {
    Element* element = FindElement(item);
    if (!element) return;
    if (m_depth == 0) return RemoveElement(element);
    element->m_data = nullptr;
    m_hasDeleted = true;
  }

  // Frees the element at once, even during a walk.
  void RemoveElement(Element* element) {
    (element->m_previous ? element->m_previous->m_next : m_head) = element->m_next;
    (element->m_next ? element->m_next->m_previous : m_tail) = element->m_previous;
    delete element;
  }

  // Frees the elements that removals during a walk left behind.
  void RemoveDeleted() {
    if (!std::exchange(m_hasDeleted, false)) return;
    for (Element* next = m_head; next;) {
      Element* element = std::exchange(next, next->m_next);
      if (!element->m_data) RemoveElement(element);
    }
  }

  // Begins or ends a walk. Walks nest.
  void SetIterating(bool iterating) {
    m_depth += iterating ? 1 : -1;
    if (m_depth == 0) RemoveDeleted();
  }

 private:
  Element* m_head = nullptr;
  Element* m_tail = nullptr;
  int m_depth = 0;
  bool m_hasDeleted = false;
};
