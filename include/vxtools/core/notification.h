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

  // The first listener to come makes `list`, and the last to leave frees it.
  void Subscribe(NotifyLinkedList*& list);
  void Unsubscribe(NotifyLinkedList*& list);
};

// A listener of notifications of type T.
template <class T>
class VXTOOLS_API CNotify : public CNotificationBase {
 public:
  static void NotifyAll(const T* notification) {
    if (s_pNotifyList) NotifyHelper(*s_pNotifyList, notification);
  }

  void NotifyPasser(CNotificationBase* target, const void* data) override {
    static_cast<CNotify*>(target)->OnNotify(static_cast<const T*>(data));
  }

  virtual void OnNotify(const T* notification) = 0;

 protected:
  CNotify() { Subscribe(s_pNotifyList); }
  CNotify(const CNotify&) : CNotify() {}  // The copy listens too.
  CNotify& operator=(const CNotify&) { return *this; }
  ~CNotify() override { Unsubscribe(s_pNotifyList); }

  // Exported, so that all the libraries of a process share one list, whether or not they export T. It needs
  // no constructor, so a listener may be a static object.
  VXTOOLS_API static constinit inline NotifyLinkedList* s_pNotifyList = nullptr;
};

// Gives the notification type T, which derives from it, a way to send itself.
template <class T>
struct VXTOOLS_API Notification {
  void NotifyAll() const { CNotify<T>::NotifyAll(static_cast<const T*>(this)); }
};
