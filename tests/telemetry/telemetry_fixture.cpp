/*
 * Implements a fake query engine and the helpers around it. The constructor registers two named
 * queries whose factory makes a fresh Query per call; a Query gathers its parameters in a row and
 * hands the row to the test when executed. The test's fault field is read at each step, so a
 * change takes effect at the next one.
 */
#include "telemetry/telemetry_fixture.h"

#include "vxbasekit/profile.h"
#include "vxhost/named_queries.h"
#include "vxplatform/desktop/message_queue.h"
#include "vxtools/core/ini_files.h"
#include "vxtools/core/module_state.h"

namespace {

using enum TelemetryTest::Fault;

struct ResultSet final : DQE::IDBResultSet {
  // Holds no rows; whether saving succeeded is all it can tell.
  explicit ResultSet(bool saved) : saved(saved) {}
  bool Succeeded() const override { return saved; }
  DQE::IDBResultSetRow* Current() override { return nullptr; }
  DQE::IDBResultSetRow* First() override { return nullptr; }
  DQE::IDBResultSetRow* Next() override { return nullptr; }
  DQE::IDBResultSetRow* Prev() override { return nullptr; }
  DQE::IDBResultSetRow* Last() override { return nullptr; }
  DQE::IDBResultSetRow* MoveTo(size_t) override { return nullptr; }

  bool saved;
};

struct Query final : DQE::IDBDynamicCannedQuery {
  Query(TelemetryTest& test, const char* name) : test(test), row{name} {}

  Util::Status SetActualParameter(const Util::TString& name, const Util::TString& value) override {
    row.parameters.emplace_back(name.c_str(), value.c_str());
    return {};
  }

  Util::Status ExecuteQuery() override {
    // A row counts as stored only when no fault is set, even if the fault would show later, at the
    // result set.
    if (test.fault == kNone) test.rows.push_back(row);
    return test.fault == kExecution ? Util::Status::GetFailed() : Util::Status();
  }

  bool GetResultSet(std::unique_ptr<DQE::IDBResultSet>* resultSet) override {
    // The two result set faults differ: kNoResultSet fills the pointer but returns false, while
    // kNullResultSet returns true and leaves the pointer alone.
    if (test.fault != kNullResultSet) *resultSet = std::make_unique<ResultSet>(test.fault != kNothingSaved);
    return test.fault != kNoResultSet;
  }

  TelemetryTest& test;
  TelemetryTest::Row row;
};

}  // namespace

std::string TelemetryTest::Row::Value(std::string_view name) const {
  for (const auto& [parameter, value] : parameters) {
    if (parameter == name) return value;
  }
  return "(absent)";
}

TelemetryTest::TelemetryTest() {
  SetInAppCode(true);
  GetVXDataIniFileName();
  // Drops whatever the steps above have logged, so a test starts with an empty log.
  TakeLog();
  for (const char* name : {"StorePerformanceData", "StoreMessage"}) {
    // The factory keeps this, so the queries may be used only while the fixture lives.
    Host::DefineNamedQuery(name, [this, name](DBMgr::DMTransaction*) {
      return fault == kNoQuery ? nullptr : std::make_unique<Query>(*this, name);
    });
  }
}

void TelemetryTest::SetIniValue(const char* section, const char* key, const char* value) {
  ASSERT_TRUE(_UtilWritePrivateProfileString(section, key, value, GetVXDataIniFileName()));
}

void TelemetryTest::Idle(unsigned milliseconds) {
  // The timer has no window, so dispatching its message runs the callback, whose quit message ends
  // the loop below. It would go on firing if it were not killed.
  const UINT_PTR timer =
      SetTimer(nullptr, 0, milliseconds, [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(0); });
  for (MSG message; GetMessageA(&message, nullptr, 0, 0);) DispatchMessageA(&message);
  KillTimer(nullptr, timer);
}

std::vector<std::string> TelemetryTest::TakeLog() {
  std::vector<std::string> texts = log.Texts();
  log.events.clear();
  return texts;
}
