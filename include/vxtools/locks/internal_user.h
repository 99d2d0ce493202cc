// Internal users: the parties that work on the company file inside one process, such as the person at the
// keyboard, an integrated application or a background feature.
//
// A lock belongs to the internal user that was current when it was taken, and is refused to all the others.
// The person at the keyboard is current until another party makes itself so for a scope:
//
//   AnInternalUserID importer;
//   importer.SetMyName("Bank import");
//   const AnInternalUserActive active(&importer);
//
// For the user-interface thread.
#pragma once

#include <cstdint>

#include "vxbasekit/tstring.h"
#include "vxtools/export.h"

// Users are told apart by their address, so a copy is another user. A user must outlive the locks it owns.
class VXTOOLS_API AnInternalUserID {
 public:
  explicit AnInternalUserID(bool preventSU = false);
  // A copy has the same id, name and single-user-only state, but is not found by NewestOtherThan.
  AnInternalUserID(const AnInternalUserID& other) : m_state(other.m_state) {}
  AnInternalUserID& operator=(const AnInternalUserID& other);
  // Stops being active, however often it was made so.
  virtual ~AnInternalUserID();

  // The person at the keyboard, whose id is 0.
  static AnInternalUserID& Default();
  // The youngest user that exists, active or not, other than `user`. Null when there is none.
  static AnInternalUserID* NewestOtherThan(const AnInternalUserID* user);

  int MyInternalUserID() const { return m_state.id; }
  Util::TString MyName() const { return m_state.name; }
  void SetMyName(const char* name) { m_state.name = name; }

  // While this is set and the user is active, no other internal user gets a lock.
  bool PreventSUWhenImRunning() const { return m_state.preventSU; }
  void SetPreventSUWhenImRunning(bool prevent) { m_state.preventSU = prevent; }

  // Answers whether the current user may run a single-user-only feature, as CheckSUOnlyFeatureAvailability
  // does (see single_user_feature.h). If so, this user keeps the others out until the matching release. Pairs
  // nest, and a release too many does no harm.
  int32_t AcquireSUOLockForThisUser(int32_t feature);
  void ReleaseSUOLockForThisUser();

 private:
  struct State {
    int id;
    Util::TString name;
    bool preventSU;
    int suoLockCount;
  };

  static int m_sNextAvailableInternalUserID;
  static AnInternalUserID* m_sNewest;

  State m_state;
  AnInternalUserID* m_older = nullptr;
};

// Makes a user the current one for a scope, by putting it on top of the stack of active users.
class VXTOOLS_API AnInternalUserActive {
 public:
  static constexpr int kStackSize = 256;

  // Has no effect with a null user, or when the stack is full.
  explicit AnInternalUserActive(AnInternalUserID* user);
  AnInternalUserActive(const AnInternalUserActive&) = delete;
  AnInternalUserActive& operator=(const AnInternalUserActive&) = delete;
  virtual ~AnInternalUserActive();

  // Whether the person at the keyboard is keeping the others out.
  virtual bool NonHumanFeaturesAreLocked() const;

  // Null when the stack is empty.
  static AnInternalUserID* CurrentUser();

  // Whether an active user other than `user` is keeping the others out. If so, `*holder` is the topmost.
  static bool SomeoneElseHasSUOLock(const AnInternalUserID* user, const AnInternalUserID** holder);

  // Takes the lowest entry of `user` off the stack. False when it has none.
  static bool RemoveDeadUser(AnInternalUserID* user);

 protected:
  AnInternalUserID* const m_internalUserID;

 private:
  static void RemoveEntry(int position);

  static AnInternalUserID* m_sCurrentUserStack[kStackSize];
  static int m_sCurrentUserSP;

  const bool m_pushed;
};

// Names the person at the keyboard and starts the transaction manager. The application calls it once.
VXTOOLS_API void LockInitMod();
VXTOOLS_API void LockTermMod();
