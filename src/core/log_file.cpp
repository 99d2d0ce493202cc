#include "vxtools/core/log_file.h"

#include <cstdarg>

#include "vxbasekit/folders.h"
#include "vxbasekit/ops.h"
#include "vxplatform/errors.h"
#include "vxplatform/files/file_system.h"
#include "vxplatform/process.h"
#include "vxplatform/text/code_page.h"
#include "vxplatform/text/cstring.h"
#include "vxtools/core/imports/panelkit.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"

namespace {

constexpr std::string_view kWorkingSuffix = "XXX";

Util::Stream OpenStream(const std::string& name, const char* mode) {
  return Util::Stream(Util::_VXfopen(name.c_str(), mode));
}

std::string FullLogName(std::string_view name) {
  if (Platform::IsSeparator(name.front()) || name.find(':') != name.npos) return std::string(name);
  return (Util::ReDirectFile::GetDirectoryFromId(Util::kLogFolder) + name).c_str();
}

}  // namespace

CLogFile::~CLogFile() { Close(); }

bool CLogFile::Open(const char* name) {
  if (!name || std::string_view(name).size() < kWorkingSuffix.size()) return false;
  const std::string logName = FullLogName(name);
  const std::string workingName =
      logName.substr(0, logName.size() - kWorkingSuffix.size()).append(kWorkingSuffix);
  if (logName.size() > kMaxNameLength || Platform::EqualIgnoringCase(logName, workingName)) return false;
  if (m_working && logName == m_logName) return true;

  Close();
  m_logName = logName;
  m_workingName = workingName;
  m_empty = !OpenStream(m_logName, "r");
  m_section = 0;

  // Appending keeps what an earlier run could not move to the log.
  m_working = OpenStream(m_workingName, "a");
  return m_working != nullptr;
}

void CLogFile::Close() {
  if (!m_working) return;
  const bool flushed = Flush();
  m_working.reset();
  if (flushed) Util::_VX_tunlink(m_workingName.c_str());
}

void CLogFile::Print(const char* format, ...) {
  if (!m_working) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(m_working.get(), format, args);
  va_end(args);
  Flush();
  m_empty = false;
}

void CLogFile::Clear() {
  if (!m_working) return;
  Flush();
  EmptyWorkingFile();
  OpenStream(m_logName, "w");
}

void CLogFile::SetSection(int32_t section, const char* title) {
  if (section == m_section) return;
  Print("%s", title);
  m_section = section;
}

void CLogFile::View() {
  Flush();
  const DWORD error = Platform::Launch("write", m_logName.c_str());
  if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND && error != ERROR_BAD_FORMAT) return;

  CString text = GetVXWinString(kStopMessageList, StopMessageTexts::kNoLogViewer).c_str();
  text.Replace("%s", m_logName.c_str());
  VXWarnMsgO(nullptr, VX_HERE, text, false);
}

// Moves the working file's text to the log. On failure the text stays where it is.
bool CLogFile::Flush() {
  if (m_working) std::fflush(m_working.get());
  const Util::Stream log = OpenStream(m_logName, "a");
  if (!log || !m_working) return log != nullptr;

  const std::optional<std::string> text = Platform::ReadWholeFile(m_workingName);
  if (!text) return false;
  if (std::fwrite(text->data(), 1, text->size(), log.get()) != text->size()) return false;
  if (std::fflush(log.get()) != 0) return false;
  EmptyWorkingFile();
  return true;
}

void CLogFile::EmptyWorkingFile() {
  m_working.reset();
  m_working = OpenStream(m_workingName, "w");
}
