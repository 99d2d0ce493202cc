/*
 * Keeps the internal users of this process in two structures: a linked list of those that exist,
 * newest first, and a stack of those that are active. An AnInternalUserActive object pushes its
 * user for the length of a scope, and the top of the stack is the current user, to whom new locks
 * are credited. The lock code also searches the stack for another user whose single-user-only flag
 * shuts the current one out.
 */
#include "vxtools/locks/internal_user.h"

#include <algorithm>

#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"
#include "vxtools/transactions/transaction_manager.h"

// These are initialised before any constructor of a static object runs, so static users such as
// defaultUser below can already join the list and the stack.
constinit int AnInternalUserID::m_sNextAvailableInternalUserID = 0;
constinit AnInternalUserID* AnInternalUserID::m_sNewest = nullptr;
constinit AnInternalUserID* AnInternalUserActive::m_sCurrentUserStack[kStackSize] = {};
constinit int AnInternalUserActive::m_sCurrentUserSP = 0;

namespace {

AnInternalUserID defaultUser;
// Must follow defaultUser, whose address it pushes; being destroyed first, it also pops that user
// while it still exists.
const AnInternalUserActive defaultUserIsActive(&defaultUser);

}  // namespace

AnInternalUserID::AnInternalUserID(bool preventSU)
    : m_state{m_sNextAvailableInternalUserID++, {}, preventSU, 0}, m_older(m_sNewest) {
  m_sNewest = this;
}

// Copies the state, including the number, but not m_older. That link is the object's own place in
// the list, and copying it would break the chain.
AnInternalUserID& AnInternalUserID::operator=(const AnInternalUserID& other) {
  m_state = other.m_state;
  return *this;
}

AnInternalUserID::~AnInternalUserID() {
  // Walks by the address of each link, so the head needs no special case. With C, B, A and B
  // ending, link stops at C's m_older, which then points to A.
  AnInternalUserID** link = &m_sNewest;
  while (*link && *link != this) link = &(*link)->m_older;
  if (*link) *link = m_older;

  // A user may be on the stack more than once. Each call removes one entry, and one left behind
  // would be a dangling pointer for CurrentUser.
  while (AnInternalUserActive::RemoveDeadUser(this)) {
  }
}

AnInternalUserID& AnInternalUserID::Default() { return defaultUser; }

AnInternalUserID* AnInternalUserID::NewestOtherThan(const AnInternalUserID* user) {
  return m_sNewest && m_sNewest == user ? m_sNewest->m_older : m_sNewest;
}

void AnInternalUserID::ReleaseSUOLockForThisUser() {
  // The flag stays while references remain: a count of 2 becomes 1 and keeps it, 1 becomes 0 and
  // clears it. An extra release stops at 0.
  m_state.suoLockCount = std::max(m_state.suoLockCount - 1, 0);
  m_state.preventSU = m_state.suoLockCount > 0;
}

// With a null user or a full stack nothing is pushed. The previous user stays current, and
// m_pushed keeps the destructor from removing an entry.
AnInternalUserActive::AnInternalUserActive(AnInternalUserID* user)
    : m_internalUserID(user), m_pushed(user && m_sCurrentUserSP < kStackSize) {
  if (m_pushed) m_sCurrentUserStack[m_sCurrentUserSP++] = user;
}

AnInternalUserActive::~AnInternalUserActive() {
  if (!m_pushed) return;
  // The topmost entry: a lower one belongs to a scope that encloses those of other users.
  for (int position = m_sCurrentUserSP - 1; position >= 0; --position) {
    if (m_sCurrentUserStack[position] == m_internalUserID) {
      RemoveEntry(position);
      return;
    }
  }
}

bool AnInternalUserActive::NonHumanFeaturesAreLocked() const { return defaultUser.PreventSUWhenImRunning(); }

AnInternalUserID* AnInternalUserActive::CurrentUser() {
  return m_sCurrentUserSP > 0 ? m_sCurrentUserStack[m_sCurrentUserSP - 1] : nullptr;
}

// Searches from the top down and passes over the user's own entries. holder may be null, and is
// left unchanged when nobody is found.
bool AnInternalUserActive::SomeoneElseHasSUOLock(const AnInternalUserID* user,
                                                 const AnInternalUserID** holder) {
  for (int position = m_sCurrentUserSP - 1; position >= 0; --position) {
    const AnInternalUserID* active = m_sCurrentUserStack[position];
    if (active != user && active->PreventSUWhenImRunning()) {
      if (holder) *holder = active;
      return true;
    }
  }
  return false;
}

bool AnInternalUserActive::RemoveDeadUser(AnInternalUserID* user) {
  for (int position = 0; position < m_sCurrentUserSP; ++position) {
    if (m_sCurrentUserStack[position] == user) {
      RemoveEntry(position);
      return true;
    }
  }
  return false;
}

void AnInternalUserActive::RemoveEntry(int position) {
  // Closes the gap: A, B, C without position 1 becomes A, C. The slot left over lies above the
  // stack pointer and is not read.
  std::shift_left(m_sCurrentUserStack + position, m_sCurrentUserStack + m_sCurrentUserSP, 1);
  --m_sCurrentUserSP;
}

void LockInitMod() {
  defaultUser.SetMyName(GetVXWinString(kInternalUserList, InternalUserTexts::kDefaultName).c_str());
  TransactionManager::Init();
}

void LockTermMod() {}
