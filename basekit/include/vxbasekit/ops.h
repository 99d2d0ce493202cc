// Diagnostics: the event log, and the checks of internal assumptions that write to it. Any thread may report,
// and reporting never changes the thread's last error.
//
//   if (!VX_VERIFY(m_pBuf)) return false;
//   VX_LOG("Loaded %d fields", count);
//   VX_LOG_ERROR(Util::kLevelWarning, "Cannot parse %s", name);
#pragma once

#include <string_view>

#include "vxbasekit/export.h"
#include "vxbasekit/status.h"
#include "vxbasekit/tstring.h"
#include "vxplatform/mutex.h"

namespace Util {

// A place in the source.
struct SourceContext {
  // The place of the call, also when it is a default argument.
  static constexpr SourceContext Here(const char* file = __builtin_FILE(), int line = __builtin_LINE(),
                                      const char* function = __builtin_FUNCTION()) {
    return {file, line, function};
  }

  const char* file = "";
  int line = 0;
  const char* function = "";
};

enum EventLevel {
  kLevelLog = 0,
  kLevelWarning = 3,     // Something could not be parsed or loaded.
  kLevelUnexpected = 4,  // An operation was given up.
  kLevelError = 5,       // A caller or a neighbour broke the rules.
  kLevelFailedCheck = 6,
};

enum EventType { kEventAssertion = 4, kEventError = 5, kEventLog = 6 };

struct Event {
  EventType type;
  EventLevel level;
  SourceContext where;
  TString text;
};

// Takes the place of the event log's file.
class VXBASEKIT_API EventSink {
 public:
  virtual ~EventSink() = default;

  // Answers true when the event has been brought to the user's notice, so that the reporter need not show it.
  // Calls never overlap, but the sink may itself report.
  virtual bool OnEvent(const Event& event) = 0;
};

class VXBASEKIT_API Ops {
 public:
  // Installs `sink`, which stays the caller's, and answers the one installed before. With null each event is
  // one line of EventLogPath(), added whole or not at all. A line that the log cannot take, on a full disk or
  // when the log is no plain file (a folder, a pipe), goes to standard error instead, and never waits.
  EventSink* SetSink(EventSink* sink);
  static TString EventLogPath();

  // Logs `text` and answers as the sink does; the file answers false.
  bool ReportEventA(EventType type, EventLevel level, const SourceContext& where, std::string_view text);

  // Answers `condition`. A false one logs "Cannot Continue--check for <expression> failed."
  static bool Verify(bool condition, const char* expression,
                     const SourceContext& where = SourceContext::Here()) {
    if (!condition) [[unlikely]] {
      ReportFailedCheck(expression, where);
    }
    return condition;
  }

  // Logs one formatted line.
  class VXBASEKIT_API MessageFunctor {
   public:
    MessageFunctor(EventLevel level, EventType type, const SourceContext& where = SourceContext::Here())
        : m_level(level), m_type(type), m_where(where) {}
    void operator()(const char* format, ...) const VX_PRINTF(2, 3);

   private:
    EventLevel m_level;
    EventType m_type;
    SourceContext m_where;
  };

  // Logs one formatted line as an assertion, unless the condition holds.
  class VXBASEKIT_API AssertFunctor {
   public:
    explicit AssertFunctor(bool condition, const SourceContext& where = SourceContext::Here())
        : m_failed(!condition), m_where(where) {}
    void ProcessAssertMessage(const char* format, ...) const VX_PRINTF(2, 3);

   private:
    bool m_failed;
    SourceContext m_where;
  };

 private:
  static void ReportFailedCheck(const char* expression, const SourceContext& where);
  // Held while an event is reported, and held again by a sink that reports.
  static Platform::RecursiveMutex& SinkMutex();

  EventSink* m_sink VX_GUARDED_BY(SinkMutex()) = nullptr;
};

VXBASEKIT_API Ops& GetOps();

// The diagnostics of one function.
class VXBASEKIT_API LocalOps {
 public:
  explicit LocalOps(const SourceContext& where = SourceContext::Here()) : m_where(where) {}

  // Logs `status` if it is a failure, and answers it.
  Status ReportStatus(Status status) const;

 private:
  SourceContext m_where;
};

}  // namespace Util

#define VX_HERE (::Util::SourceContext::Here())

// Checks an assumption and answers whether it holds. The _AS form gives the text that the log shows for it.
#define VX_VERIFY(condition) VX_VERIFY_AS(condition, #condition)
#define VX_VERIFY_AS(condition, text) ::Util::Ops::Verify(static_cast<bool>(condition), text)

#define VX_LOG(...) ::Util::Ops::MessageFunctor(::Util::kLevelLog, ::Util::kEventLog)(__VA_ARGS__)
#define VX_LOG_ERROR(level, ...) ::Util::Ops::MessageFunctor(level, ::Util::kEventError)(__VA_ARGS__)
#define VX_ASSERT(condition, ...) ::Util::Ops::AssertFunctor(condition).ProcessAssertMessage(__VA_ARGS__)
