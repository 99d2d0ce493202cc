/*
 * Queues timings and messages in memory and stores them later through canned queries. RecordEvent
 * stamps and appends a record, and WriteOneQueuedEvent stores the oldest, but only while the
 * system is open and no transaction runs. User and machine name are shared state, set from outside
 * and added to a record when it is written.
 */
#include "vxtools/telemetry/performance_records.h"

#include <fmt/core.h>

#include <utility>

#include "vxbasekit/ops.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/telemetry/imports/storequery.h"

namespace PerformanceMeasure {
namespace {

constexpr size_t kMaxQueuedRecords = 1000;
constexpr size_t kMaxNameLength = 2000;
constexpr std::string_view kEllipsis = "...";

// A null probe counts as "no transaction". Constant initialization means that a probe installed
// during static initialization elsewhere is not overwritten.
constinit TransactionProbe transactionProbe = nullptr;

bool IsInTransaction() { return transactionProbe && transactionProbe(); }

Util::TString StoredName(const Util::TString& name) {
  if (name.Length() <= kMaxNameLength) return name;
  // The ellipsis is counted in the limit: a longer name keeps 1997 characters and ends up at
  // exactly 2000.
  return Util::TString(name.View().substr(0, kMaxNameLength - kEllipsis.size())) + kEllipsis;
}

Util::TString StoredTime(const SYSTEMTIME& time) {
  return Util::Format("%4d/%02d/%02d %02d:%02d:%02d:%03d", time.wYear, time.wMonth, time.wDay, time.wHour,
                      time.wMinute, time.wSecond, time.wMilliseconds);
}

Util::TString StoredDuration(double seconds) { return fmt::format("{:.6f}", seconds); }

SYSTEMTIME Now() {
  SYSTEMTIME now;
  // This is UTC, so stored times do not shift with the time zone of the machine.
  GetSystemTime(&now);
  return now;
}

void Execute(DQE::IDBDynamicCannedQuery* pDQE) {
  std::unique_ptr<DQE::IDBResultSet> pIterator;
  // Failure is not passed to the caller. The record has already left the queue, so it is not tried
  // again.
  if (VX_VERIFY(pDQE->ExecuteQuery().Succeeded()) && VX_VERIFY(pDQE->GetResultSet(&pIterator)) &&
      VX_VERIFY(pIterator)) {
    VX_ASSERT(pIterator->Succeeded(), "Failed to save performance event data");
  }
}

}  // namespace

TransactionProbe InstallTransactionProbe(TransactionProbe probe) {
  // Returns the previous probe, so that a caller can put it back.
  return std::exchange(transactionProbe, probe);
}

RecordPerformanceEvents* RecordPerformanceEvents::GetRecordPerformanceEventsInstance() {
  // Never destroyed: an event may still end while the process does.
  static auto* const instance = new RecordPerformanceEvents;
  return instance;
}

RecordPerformanceEvents::RecordPerformanceEvents() {
  const CVXSysVersion version = GetCurrentSystemVersion();
  // Release kind and number share the last part: kind 1 with release 7 gives 1007.
  m_version = Util::Format("%d.%d.%d", version.majorVersion, version.minorVersion,
                           version.releaseKind * 1000 + version.release);
}

void RecordPerformanceEvents::LogMessage(const Util::TString& message) {
  RecordEvent({.name = message, .kind = EventDataStruct::kMessage});
}

void RecordPerformanceEvents::RecordTiming(const Util::TString& name, double elapsedSeconds,
                                           double systemSeconds) {
  RecordEvent({name, elapsedSeconds, systemSeconds, {}, EventDataStruct::kTiming});
}

void RecordPerformanceEvents::RecordEvent(EventDataStruct record) {
  record.queuedAt = Now();
  m_queue.push_back(std::move(record));
  if (m_queue.size() > kMaxQueuedRecords) {
    // Two writes for one new record let a backlog shrink. If 1200 records piled up during a
    // transaction, the next one makes 1201 and leaves 1199. While writing is not possible, the
    // queue keeps growing.
    WriteOneQueuedEvent();
    WriteOneQueuedEvent();
  }
}

// True only if a record was taken and more remain; false also means that nothing could be written
// now.
bool RecordPerformanceEvents::WriteOneQueuedEvent() {
  if (!SystemIsOpen() || m_queue.empty() || IsInTransaction()) return false;

  // Out of the queue first: storing may itself finish an event, and come back here.
  const EventDataStruct record = std::move(m_queue.front());
  m_queue.pop_front();
  WriteToPersistentStorage(record);
  return !m_queue.empty();
}

void RecordPerformanceEvents::WriteAllQueuedEvents() {
  while (WriteOneQueuedEvent()) continue;
  // During a transaction the records stay for a later attempt. Otherwise the queue is emptied, and
  // records that could not be written because the system is not open are dropped.
  if (!IsInTransaction()) m_queue.clear();
}

void RecordPerformanceEvents::WriteToPersistentStorage(const EventDataStruct& record) const {
  if (!SystemIsOpen()) return;

  const bool isTiming = record.kind == EventDataStruct::kTiming;
  const auto pDQE =
      DQE::DQEFactory::GetDQECannedObject(nullptr, isTiming ? "StorePerformanceData" : "StoreMessage");
  if (!VX_VERIFY(pDQE)) return;

  pDQE->SetActualParameter("Param_event_name", StoredName(record.name));
  pDQE->SetActualParameter("Param_username", m_userName);
  pDQE->SetActualParameter("Param_cpu_id", m_machineName);
  pDQE->SetActualParameter("Param_vx_version", m_version);
  pDQE->SetActualParameter("Param_event_time", StoredTime(record.queuedAt));
  // The time of writing, which may be much later than the event time, as records wait in the
  // queue.
  pDQE->SetActualParameter("Param_host_time", StoredTime(Now()));
  if (isTiming) {
    pDQE->SetActualParameter("Param_system_duration", StoredDuration(record.systemSeconds));
    pDQE->SetActualParameter("Param_elapsed_duration", StoredDuration(record.elapsedSeconds));
  }
  Execute(pDQE.get());
}

}  // namespace PerformanceMeasure
