#include <map>
#include <string_view>

#include "vxbasekit/tstring.h"
#include "vxhost/choicebox.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/transactions/imports/user_names.h"

namespace {

constexpr int16_t kNobodyId = 0;
constexpr int16_t kAdministratorId = 1;

struct Account {
  CUser user;
  bool active;
};

// Never destroyed, because static objects of the library ask for the current user as they go.
std::map<int32_t, Account>& Accounts() {
  static auto& accounts = *new std::map<int32_t, Account>{
      {kNobodyId, {CUser(kNobodyId, ""), false}},
      {kAdministratorId, {CUser(kAdministratorId, "Admin"), true}},
  };
  return accounts;
}

const CUser* FindUser(int32_t id, UserSearchMode mode) {
  const auto found = Accounts().find(id);
  if (found == Accounts().end()) return nullptr;
  return found->second.active || mode == kSearchAllUsers ? &found->second.user : nullptr;
}

int16_t currentUserId = kAdministratorId;

}  // namespace

CUser::CUser(int16_t id, const char* name) : m_id(id) { Util::CopyText(m_name, name); }

char* CUser::GetName(char* name) const {
  Util::CopyText(name, kUserNameSize, m_name);
  return name;
}

const CUser* GetCurrentUser() { return FindUser(currentUserId, kSearchAllUsers); }

int16_t GetCurrentUserID() { return currentUserId; }

const char* VXGetUserName(int32_t userId, UserSearchMode mode) {
  const CUser* user = FindUser(userId, mode);
  return user ? user->GetName() : "";
}

int32_t GetItemCountOfUserList() {
  return static_cast<int32_t>(Accounts().size() - Accounts().count(kNobodyId));
}

// This host keeps all its users in memory, so there is nothing to load.
Util::TString LoadAndLookupUserByID(int32_t userId) { return VXGetUserName(userId, kSearchAllUsers); }

Util::TString UserManager::LookupUserByID(int32_t userId) { return VXGetUserName(userId, kSearchAllUsers); }

bool Host::AddUser(int16_t id, const char* name, bool active) {
  if (id <= kNobodyId) return false;
  Accounts().insert_or_assign(id, Account{CUser(id, name), active});
  return true;
}

bool Host::LogIn(int16_t id) {
  if (!FindUser(id, kSearchActiveUsers)) return false;
  currentUserId = id;
  return true;
}

bool Host::LogInByName(const char* name) {
  for (const auto& [id, account] : Accounts()) {
    if (account.active && std::string_view(account.user.GetName()) == name)
      return LogIn(account.user.GetUserID());
  }
  return false;
}

void Host::LogOut() { currentUserId = kNobodyId; }
