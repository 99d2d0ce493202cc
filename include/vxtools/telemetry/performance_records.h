// The queue of timings and messages on their way into the company file, one row each. Rows are written in
// idle time, so that recording never delays the user. For the user-interface thread only.
#pragma once

#include <deque>

#include "vxbasekit/tstring.h"
#include "vxplatform/time/time_zone.h"
#include "vxtools/export.h"

namespace PerformanceMeasure {

struct EventDataStruct {
  enum Kind { kTiming = 1, kMessage = 2 };

  Util::TString name;
  double elapsedSeconds = 0;  // Wall time.
  double systemSeconds = 0;   // Busy time.
  SYSTEMTIME queuedAt{};      // UTC.
  Kind kind = kMessage;
};

// Whether the company file has a transaction open. A row written inside it would be lost with a rollback,
// and a row that failed to be written would fail the user's work with it, so records wait for its end. The
// transaction layer installs the probe when the library is loaded. Answers the one installed before.
using TransactionProbe = bool (*)();
VXTOOLS_API TransactionProbe InstallTransactionProbe(TransactionProbe probe);

class VXTOOLS_API RecordPerformanceEvents {
 public:
  static RecordPerformanceEvents* GetRecordPerformanceEventsInstance();

  // Queue a record. Beyond 1000 records, each new one has two old ones written, if a company file is open.
  void LogMessage(const Util::TString& message);
  void RecordTiming(const Util::TString& name, double elapsedSeconds, double systemSeconds);

  // A row takes the names in force when it is written, not when it was queued.
  void SetUserName(const Util::TString& name) { m_userName = name; }
  void SetMachineName(const Util::TString& name) { m_machineName = name; }

  // Writes the oldest record and tells whether more remain. Without a company file, or inside one of its
  // transactions: false, and nothing changes.
  bool WriteOneQueuedEvent();

  // Empties the queue. Without a company file the records are dropped; inside a transaction they wait.
  void WriteAllQueuedEvents();

  // Stores one row, if a company file is open. A failure is logged and loses that row.
  void WriteToPersistentStorage(const EventDataStruct& record) const;

 private:
  RecordPerformanceEvents();
  void RecordEvent(EventDataStruct record);

  Util::TString m_userName;
  Util::TString m_machineName;
  Util::TString m_version;
  std::deque<EventDataStruct> m_queue;
};

}  // namespace PerformanceMeasure
