#include "vxhost/company_settings.h"

#include "vaultserve/database.h"
#include "vxtools/transactions/transaction_manager.h"

using Vaultserve::Sql;

namespace {

// A statement that fails also fails the bracket. Inside an outer bracket the inner end commits nothing and
// answers success, so what `write` answers is needed as well.
template <class Write>
bool InWriteBracket(Write write) {
  if (!Sql().IsOpen() || TransactionManager::BeginTransaction() != kTransactionOk) return false;
  const VXDBRetCode written = write();
  return TransactionManager::EndTransaction() == kTransactionOk && written == kDBOk;
}

}  // namespace

namespace Host {

std::optional<Settings> ReadSettings(SettingsTopic topic) {
  Settings settings;
  Vaultserve::Query rows(Sql(), "SELECT name, value FROM settings WHERE topic = ?",
                         static_cast<int32_t>(topic));
  while (rows.Next()) settings.emplace(rows.Text(0), rows.Text(1));
  return rows.Result() == kDBOk ? std::optional(std::move(settings)) : std::nullopt;
}

bool WriteSettings(SettingsTopic topic, const Settings& settings) {
  return InWriteBracket([&] {
    VXDBRetCode result = kDBOk;
    for (auto setting = settings.begin(); setting != settings.end() && result == kDBOk; ++setting) {
      result = Sql().Run("REPLACE INTO settings VALUES(?, ?, ?)", static_cast<int32_t>(topic), setting->first,
                         setting->second);
    }
    return result;
  });
}

bool ClearSettings(SettingsTopic topic) {
  return InWriteBracket(
      [&] { return Sql().Run("DELETE FROM settings WHERE topic = ?", static_cast<int32_t>(topic)); });
}

}  // namespace Host
