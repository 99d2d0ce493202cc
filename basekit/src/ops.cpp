#include "vxbasekit/ops.h"

#include <fmt/chrono.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "vxbasekit/folders.h"
#include "vxplatform/errors.h"
#include "vxplatform/files/file_system.h"
#include "vxplatform/process.h"
#include "vxplatform/time/clock.h"

namespace Util {
namespace {

const char* NameOf(EventType type) {
  switch (type) {
    case kEventAssertion: return "assertion";
    case kEventError: return "error";
    default: return "log";
  }
}

std::string LineOf(const Event& event) {
  std::string text(Trimmed(event.text));
  std::ranges::replace_if(
      text, [](char c) { return c == '\r' || c == '\n'; }, ' ');
  const std::string_view file = event.where.file;
  return fmt::format("{:%FT%TZ} [{}] {}/{} {}:{}: {}\n", fmt::gmtime(Platform::UtcSeconds()),
                     GetCurrentProcessId(), NameOf(event.type), static_cast<int>(event.level),
                     file.substr(file.rfind('/') + 1), event.where.line, text);
}

// Each line is added whole or not at all, and never mixed with those of other processes. One that the log
// cannot take, be it that the disk is full or that the log is no plain file, is still heard on standard
// error.
void WriteToLog(const Event& event) {
  const std::string line = LineOf(event);
  if (!Platform::AppendToFile(Ops::EventLogPath(), line, Platform::Privacy::kPrivate))
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// A link that another user planted on the way to one of the user's files is heard of in the log too.
[[maybe_unused]] const bool kLogsRefusedLinks =
    (Platform::SetRefusedLinkHandler([](const std::string& notice) { VX_LOG("%s", notice.c_str()); }), true);

}  // namespace

Platform::RecursiveMutex& Ops::SinkMutex() {
  static auto& mutex = *new Platform::RecursiveMutex;  // Destructors of statics still report.
  return mutex;
}

Ops& GetOps() {
  static constinit Ops ops;
  return ops;
}

EventSink* Ops::SetSink(EventSink* sink) {
  const Platform::RecursiveMutexLock lock(SinkMutex());
  return std::exchange(m_sink, sink);
}

TString Ops::EventLogPath() { return ReDirectFile::GetDirectoryFromId(kLogFolder) + "VXEvents.log"; }

bool Ops::ReportEventA(EventType type, EventLevel level, const SourceContext& where, std::string_view text) {
  const DWORD lastError = GetLastError();
  const Event event{type, level, where, text};
  const Platform::RecursiveMutexLock lock(SinkMutex());
  bool taken = false;
  if (m_sink) {
    taken = m_sink->OnEvent(event);
  } else {
    WriteToLog(event);
  }
  SetLastError(lastError);
  return taken;
}

void Ops::ReportFailedCheck(const char* expression, const SourceContext& where) {
  MessageFunctor(kLevelFailedCheck, kEventError, where)("Cannot Continue--check for %s failed.", expression);
}

void Ops::MessageFunctor::operator()(const char* format, ...) const {
  va_list arguments;
  va_start(arguments, format);
  const TString text = FormatV(format, arguments);
  va_end(arguments);
  GetOps().ReportEventA(m_type, m_level, m_where, text);
}

void Ops::AssertFunctor::ProcessAssertMessage(const char* format, ...) const {
  if (!m_failed) return;
  va_list arguments;
  va_start(arguments, format);
  const TString text = FormatV(format, arguments);
  va_end(arguments);
  GetOps().ReportEventA(kEventAssertion, kLevelFailedCheck, m_where, text);
}

Status LocalOps::ReportStatus(Status status) const {
  if (status.Failed()) {
    Ops::MessageFunctor(kLevelWarning, kEventError, m_where)("%s failed with status %d. %s", m_where.function,
                                                             status.GetCode(), status.GetMessage().c_str());
  }
  return status;
}

}  // namespace Util
