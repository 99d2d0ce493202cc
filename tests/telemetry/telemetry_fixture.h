#pragma once

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "support/recorders.h"

// An application with a fake clock, a recorded log, and a query engine that keeps the rows it is given.
class TelemetryTest : public testing::Test {
 public:
  using Parameters = std::vector<std::pair<std::string, std::string>>;

  struct Row {
    std::string query;
    Parameters parameters;

    std::string Value(std::string_view name) const;
  };

  enum class Fault { kNone, kNoQuery, kExecution, kNoResultSet, kNullResultSet, kNothingSaved };

  std::vector<Row> rows;
  Fault fault = Fault::kNone;

 protected:
  TelemetryTest();

  static void SetIniValue(const char* section, const char* key, const char* value);

  // Waits in the message loop, as an application with nothing to do.
  static void Idle(unsigned milliseconds);

  // The lines logged since the last call.
  std::vector<std::string> TakeLog();

  Support::FakeClock clock;
  Support::EventRecorder log;
  Support::MessageBoxRecorder boxes;
};
