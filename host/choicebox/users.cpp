#include "choicebox/users.h"

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "vaultserve/database.h"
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

int16_t currentUserId = kAdministratorId;

const CUser* FindOwnUser(int32_t id, UserSearchMode mode) {
  const auto found = Accounts().find(id);
  if (found == Accounts().end()) return nullptr;
  return found->second.active || mode == kSearchAllUsers ? &found->second.user : nullptr;
}

// Those whom the other users of the open company file logged in as, by the names that they gave, as they
// were when they were last asked for. Kept apart from our own accounts, which they never change, and never
// destroyed, for the same reason as those.
std::map<int32_t, CUser>& UsersWhoAreIn() {
  static auto& users = *new std::map<int32_t, CUser>;
  return users;
}

const CUser* FindUserWhoIsIn(int32_t id) {
  if (id <= kNobodyId || id > std::numeric_limits<int16_t>::max()) return nullptr;
  const std::optional<std::string> name = Vaultserve::Database::Current().Users().NameOfUserWhoIsIn(id);
  if (!name) return nullptr;
  const auto [user, _] = UsersWhoAreIn().insert_or_assign(id, CUser(static_cast<int16_t>(id), name->c_str()));
  return &user->second;
}

// Another user who is in is named as that user logged in, whatever this process would call that id: that
// is the name that the user works under, and that the others see too. Whoever is logged in here is our own.
const CUser* FindUser(int32_t id, UserSearchMode mode) {
  const CUser* userWhoIsIn = id != currentUserId ? FindUserWhoIsIn(id) : nullptr;
  return userWhoIsIn ? userWhoIsIn : FindOwnUser(id, mode);
}

// Tells the others who use the company file by which name they are to know the user who is logged in here.
// Should that fail, they cannot name the user, which is no reason to refuse a login.
void Introduce(const CUser& user) {
  Vaultserve::Database::Current().Users().NameUser(user.GetUserID(), user.GetName());
}

}  // namespace

CUser::CUser(int16_t id, const char* name) : m_id(id) { Util::CopyText(m_name, name); }

char* CUser::GetName(char* name) const {
  Util::CopyText(name, kUserNameSize, m_name);
  return name;
}

const char* Choicebox::OwnUserName(int32_t userId) {
  const CUser* user = FindOwnUser(userId, kSearchAllUsers);
  return user ? user->GetName() : "";
}

const CUser* GetCurrentUser() { return FindOwnUser(currentUserId, kSearchAllUsers); }

int16_t GetCurrentUserID() { return currentUserId; }

const char* VXGetUserName(int32_t userId, UserSearchMode mode) {
  const CUser* user = FindUser(userId, mode);
  return user ? user->GetName() : "";
}

int32_t GetItemCountOfUserList() {
  return static_cast<int32_t>(Accounts().size() - Accounts().count(kNobodyId));
}

// This host keeps its own users in memory and asks for those who are in at each look-up, so there is nothing
// to load.
Util::TString LoadAndLookupUserByID(int32_t userId) { return VXGetUserName(userId, kSearchAllUsers); }

Util::TString UserManager::LookupUserByID(int32_t userId) { return VXGetUserName(userId, kSearchAllUsers); }

bool Host::AddUser(int16_t id, const char* name, bool active) {
  if (id <= kNobodyId) return false;
  const auto [account, _] = Accounts().insert_or_assign(id, Account{CUser(id, name), active});
  if (id == currentUserId) Introduce(account->second.user);
  return true;
}

bool Host::LogIn(int16_t id) {
  const CUser* user = FindOwnUser(id, kSearchActiveUsers);
  if (!user) return false;
  currentUserId = id;
  Introduce(*user);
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
