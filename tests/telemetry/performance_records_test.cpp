/*
 * Drives the queue that holds timing and message records until they can be written to the
 * database. Producers append through LogMessage and RecordTiming; a write call takes records off
 * the front and runs one named query for each, which the fixture's fake engine turns into an entry
 * in rows. Writing depends on a company file being open. The queue is one instance shared by these
 * tests, so each of them leaves it empty at its end.
 */
#include "vxtools/telemetry/performance_records.h"

#include <fmt/core.h>

#include "telemetry/telemetry_fixture.h"
#include "vxhost/runframe.h"
#include "vxtools/core/imports/runframe.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PerformanceRecords : public TelemetryTest {
 protected:
  PerformanceMeasure::RecordPerformanceEvents& queue =
      *PerformanceMeasure::RecordPerformanceEvents::GetRecordPerformanceEventsInstance();
};

TEST_F(PerformanceRecords, RowsCarryTheirParametersInOrderAndTheUserAtWritingTime) {
  queue.SetUserName("Early");
  queue.SetMachineName("till-2");
  queue.RecordTiming("Save", 1.5, 0.25);
  queue.LogMessage("Hello");
  // Without an open file nothing is written, and the result is false although two records are
  // waiting; both are still there for the writes below.
  EXPECT_FALSE(queue.WriteOneQueuedEvent());

  Host::NoteCompanyFileOpened("books", false);
  queue.SetUserName("Late");
  clock.Advance(61'007);
  // The result tells whether records remain, not whether one was written: the first call writes
  // "Save" and leaves "Hello", the second writes "Hello" and leaves none.
  EXPECT_TRUE(queue.WriteOneQueuedEvent());
  EXPECT_FALSE(queue.WriteOneQueuedEvent());

  const CVXSysVersion version = GetCurrentSystemVersion();
  // The event time is taken when the record is queued and the host time when it is written, 61,007
  // ms later. The user name is also read at writing, hence "Late".
  Parameters expected{{"Param_event_name", "Hello"},
                      {"Param_username", "Late"},
                      {"Param_cpu_id", "till-2"},
                      {"Param_vx_version", fmt::format("29.{}.{}", version.minorVersion, version.release)},
                      {"Param_event_time", "2020/06/15 12:00:00:000"},
                      {"Param_host_time", "2020/06/15 12:01:01:007"}};
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].query, "StoreMessage");
  EXPECT_EQ(rows[1].parameters, expected);

  expected[0].second = "Save";
  expected.insert(expected.end(),
                  {{"Param_system_duration", "0.250000"}, {"Param_elapsed_duration", "1.500000"}});
  EXPECT_EQ(rows[0].query, "StorePerformanceData");
  EXPECT_EQ(rows[0].parameters, expected);
}

TEST_F(PerformanceRecords, NamesAreCutTo2000Characters) {
  Host::NoteCompanyFileOpened("books", false);
  // A text of 2000 characters stays whole; one of 2001 keeps 1997 and gets three dots, 2000 again.
  queue.LogMessage(std::string(2000, 'x'));
  queue.LogMessage(std::string(2001, 'x'));
  queue.WriteAllQueuedEvents();
  EXPECT_EQ(rows.at(0).Value("Param_event_name"), std::string(2000, 'x'));
  EXPECT_EQ(rows.at(1).Value("Param_event_name"), std::string(1997, 'x') + "...");
}

TEST_F(PerformanceRecords, TheQueueIsBoundedOnlyWhileAFileIsOpen) {
  // Writing everything with no file open empties the queue without making rows.
  for (int i = 0; i < 1500; ++i) queue.LogMessage("dropped");
  queue.WriteAllQueuedEvents();

  Host::NoteCompanyFileOpened("books", false);
  for (int i = 0; i < 1000; ++i) queue.LogMessage(std::to_string(i));
  EXPECT_THAT(rows, IsEmpty());
  // Record 1001 makes the queue write its two oldest, "0" and "1", so 999 remain.
  queue.LogMessage("one too many");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].Value("Param_event_name"), "1");

  Host::NoteCompanyFileClosed();
  // With the file closed these only pile up: 999 + 500 = 1499 waiting, and with the two rows
  // already written that makes 1501.
  for (int i = 0; i < 500; ++i) queue.LogMessage("kept");
  Host::NoteCompanyFileOpened("books", false);
  queue.WriteAllQueuedEvents();
  EXPECT_EQ(rows.size(), 1501u);
}

TEST_F(PerformanceRecords, EachFailureIsLoggedAndLosesOneRecord) {
  const std::pair<Fault, const char*> cases[] = {
      {Fault::kNoQuery, "Cannot Continue--check for pDQE failed."},
      {Fault::kExecution, "Cannot Continue--check for pDQE->ExecuteQuery().Succeeded() failed."},
      {Fault::kNoResultSet, "Cannot Continue--check for pDQE->GetResultSet(&pIterator) failed."},
      {Fault::kNullResultSet, "Cannot Continue--check for pIterator failed."},
      {Fault::kNothingSaved, "Failed to save performance event data"}};
  Host::NoteCompanyFileOpened("books", false);
  for (const auto& [kind, line] : cases) {
    queue.LogMessage("lost");
    queue.LogMessage("stored");
    // The fault is set once both records are queued, so it strikes only the write of "lost".
    fault = kind;
    EXPECT_TRUE(queue.WriteOneQueuedEvent());
    fault = Fault::kNone;
    queue.WriteAllQueuedEvents();
    EXPECT_THAT(TakeLog(), ElementsAre(line));
    EXPECT_EQ(rows.back().Value("Param_event_name"), "stored");
  }
  EXPECT_EQ(rows.size(), std::size(cases));
}

}  // namespace
