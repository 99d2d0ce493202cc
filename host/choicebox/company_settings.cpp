#include "vxhost/company_settings.h"

#include "vaultserve/database.h"
#include "vxtools/transactions/transaction_manager.h"

using Vaultserve::Sql;

namespace {

// A statement that fails fails the bracket, so `write` has nothing to check.
template <class Write>
bool InWriteBracket(Write write) {
  if (!Sql().IsOpen() || TransactionManager::BeginTransaction() != kTransactionOk) return false;
  write();
  return TransactionManager::EndTransaction() == kTransactionOk;
}

}  // namespace

namespace Host {

Settings ReadSettings(SettingsTopic topic) {
  Settings settings;
  Vaultserve::Query rows(Sql(), "SELECT name, value FROM settings WHERE topic = ?",
                         static_cast<int32_t>(topic));
  while (rows.Next()) settings.emplace(rows.Text(0), rows.Text(1));
  return settings;
}

bool WriteSettings(SettingsTopic topic, const Settings& settings) {
  return InWriteBracket([&] {
    for (const auto& [name, value] : settings)
      Sql().Run("REPLACE INTO settings VALUES(?, ?, ?)", static_cast<int32_t>(topic), name, value);
  });
}

bool ClearSettings(SettingsTopic topic) {
  return InWriteBracket(
      [&] { Sql().Run("DELETE FROM settings WHERE topic = ?", static_cast<int32_t>(topic)); });
}

}  // namespace Host
