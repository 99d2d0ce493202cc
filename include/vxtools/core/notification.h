// Typed notifications, by which modules tell each other of changes without knowing each other.
//
//   struct CNotifyPayday : Notification<CNotifyPayday> { int employees = 0; };
//
//   class Treasurer : CNotify<CNotifyPayday> {
//     void OnNotify(const CNotifyPayday* payday) override;
//   };
//
//   CNotifyPayday().NotifyAll();
//
// A listener hears from its construction to its destruction, and listeners hear oldest first. Inside
// `OnNotify` a listener may send further notifications, and may make or destroy listeners, itself included.
// For the user-interface thread only.
#pragma once

#include <typeinfo>

#include "vxtools/core/listener_list.h"
#include "vxtools/export.h"

class CNotificationBase;
using NotifyLinkedList = ListenerList<CNotificationBase>;
using NotifyLinkedListElement = NotifyLinkedList::Element;

// A listener of any type.
class VXTOOLS_API CNotificationBase {
 public:
  virtual ~CNotificationBase();

  // Hands `data` to `target`, a listener of the same type as this one.
  virtual void NotifyPasser(CNotificationBase* target, const void* data) = 0;

 protected:
  CNotificationBase() = default;
  CNotificationBase(const CNotificationBase&) = default;
  CNotificationBase& operator=(const CNotificationBase&) = default;

  // Delivers `data` to every listener of `list`.
  static void NotifyHelper(NotifyLinkedList& list, const void* data);

  // The one list pointer of the process for a type of listener. It is there from the first static
  // constructor to the last static destructor.
  static NotifyLinkedList*& ListOf(const std::type_info& listenerType);

  // The first listener to come makes `list`, and the last to leave frees it.
  void Subscribe(NotifyLinkedList*& list);
  void Unsubscribe(NotifyLinkedList*& list);
};

// A listener of notifications of type T.
template <class T>
class VXTOOLS_API CNotify : public CNotificationBase {
 public:
  static void NotifyAll(const T* notification) {
    if (List()) NotifyHelper(*List(), notification);
  }

  void NotifyPasser(CNotificationBase* target, const void* data) override {
    static_cast<CNotify*>(target)->OnNotify(static_cast<const T*>(data));
  }

  virtual void OnNotify(const T* notification) = 0;

 protected:
  CNotify() { Subscribe(List()); }
  CNotify(const CNotify&) : CNotify() {}  // The copy listens too.
  CNotify& operator=(const CNotify&) { return *this; }
  ~CNotify() override { Unsubscribe(List()); }

  // Null while nobody listens. A static member would not do: each shared library gets its own unless T is
  // exported, and the listeners of one would silently miss the notifications of another.
  static NotifyLinkedList*& List() {
    static NotifyLinkedList*& s_pNotifyList = ListOf(typeid(CNotify));
    return s_pNotifyList;
  }
};

// Gives the notification type T, which derives from it, a way to send itself.
template <class T>
struct VXTOOLS_API Notification {
  void NotifyAll() const { CNotify<T>::NotifyAll(static_cast<const T*>(this)); }
};
