// Notifications for every user of a shared company file.
//
// Sending one delivers it to this process's listeners at once. The host is one of them: it carries those that
// were initiated here to the other users as type name, value and user id, and there hands the three to
// CNotifyIPCReceivedFromRemoteMachine.
#pragma once

#include <cstdint>

#include "vxbasekit/tstring.h"
#include "vxtools/core/notification.h"
#include "vxtools/export.h"

namespace VxEnumerations {
enum EdListTypeType : int32_t;
}

class VXTOOLS_API CNotifyIPCBase {
 public:
  CNotifyIPCBase(const char* typeName, int value) : m_typeName(typeName), m_value(value) {}
  virtual ~CNotifyIPCBase();

  const Util::TString& TypeName() const { return m_typeName; }
  int Value() const { return m_value; }

  bool InitiatedByMe() const { return m_initiatedByMe; }
  // 0 when the sender had no company file open.
  uint16_t UserIDThatInitiatedTheChange() const { return m_originatingUserID; }
  void SetOriginatingUserID(uint16_t id) { m_originatingUserID = id; }

 protected:
  // Marks the notification as the current user's. Outside a write bracket that is logged as a mistake.
  virtual void NotifyAll();

 private:
  Util::TString m_typeName;
  int m_value;
  uint16_t m_originatingUserID = 0;
  bool m_initiatedByMe = false;
};

// What the kinds share. `Kind` derives from it and names itself in `kTypeName`.
template <class Kind>
class VXTOOLS_API CNotifyIPC : public CNotifyIPCBase {
 public:
  // Sends it. CNotify<Kind>::NotifyAll, in contrast, only delivers it here.
  void NotifyAll() override {
    CNotifyIPCBase::NotifyAll();
    CNotify<Kind>::NotifyAll(static_cast<const Kind*>(this));
  }

 protected:
  explicit CNotifyIPC(int value) : CNotifyIPCBase(Kind::kTypeName, value) {}
};

class VXTOOLS_API CNotifyIPCEdlistChanged : public CNotifyIPC<CNotifyIPCEdlistChanged> {
 public:
  using ValueType = VxEnumerations::EdListTypeType;
  static constexpr char kTypeName[] = "CNotifyIPCEdlistChanged";

  explicit CNotifyIPCEdlistChanged(ValueType list) : CNotifyIPC(list) {}
  ValueType EdlistThatChanged() const { return static_cast<ValueType>(Value()); }
};

class VXTOOLS_API CNotifyIPCGlobalLockChanged : public CNotifyIPC<CNotifyIPCGlobalLockChanged> {
 public:
  enum GlobalLock : int32_t { kEntering = 0, kExiting = 1 };
  using ValueType = GlobalLock;
  static constexpr char kTypeName[] = "CNotifyIPCGlobalLockChanged";

  explicit CNotifyIPCGlobalLockChanged(GlobalLock change) : CNotifyIPC(change) {}
  GlobalLock EnteringOrExiting() const { return static_cast<GlobalLock>(Value()); }
};

class VXTOOLS_API CNotifyIPCUserTableChanged : public CNotifyIPC<CNotifyIPCUserTableChanged> {
 public:
  using ValueType = uint32_t;
  static constexpr char kTypeName[] = "CNotifyIPCUserTableChanged";

  explicit CNotifyIPCUserTableChanged(uint32_t record) : CNotifyIPC(static_cast<int>(record)) {}
  uint32_t RecordThatChanged() const { return static_cast<uint32_t>(Value()); }
};

// Delivers another user's notification to this process's listeners. False, and logged, for an unknown type
// name.
VXTOOLS_API bool CNotifyIPCReceivedFromRemoteMachine(const Util::TString& typeName, int value,
                                                     uint16_t userID);
