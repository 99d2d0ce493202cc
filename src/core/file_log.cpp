#include "vxtools/core/file_log.h"

#include "core/log_path.h"
#include "vxbasekit/files.h"
#include "vxbasekit/ops.h"
#include "vxplatform/desktop/file_dialog.h"
#include "vxtools/core/imports/hostshell.h"
#include "vxtools/core/imports/runframe.h"

bool CFileLog::Create(const char* fileName, LogType type) {
  if (!VX_VERIFY(fileName && *fileName) || !VX_VERIFY_AS(!m_logFile, "m_logFile == 0")) return false;
  if (!SetFileName(fileName)) return false;
  if (type == kRecreate) Util::_VX_tunlink(m_logFileName);
  return Open();
}

bool CFileLog::CreateDefault() { return Create(DiagnosticLogPath().c_str(), kRecreate); }

bool CFileLog::PromptAndCreate(const char* title, const char* fileName, LogType type) {
  return SetFileName(fileName) && PromptFileName(title, type) && Create(m_logFileName, type);
}

bool CFileLog::Open() {
  if (!VX_VERIFY(*m_logFileName != 0)) return false;
  if (!m_logFile) m_logFile = Util::Stream(Util::_VXfopen(m_logFileName, "a+t"));
  if (m_logFile) ++m_openCount;
  return m_logFile != nullptr;
}

void CFileLog::Close() {
  if (m_logFile && --m_openCount == 0) m_logFile.reset();
}

void CFileLog::Print(const char* format, ...) {
  va_list args;
  va_start(args, format);
  PrintV(format, args);
  va_end(args);
}

void CFileLog::PrintV(const char* format, va_list args) {
  char text[kMaxPrintLength + 1];
  if (std::vsnprintf(text, sizeof text, format, args) < 0) return;

  const bool wasOpen = m_logFile != nullptr;
  if (!wasOpen && !Open()) return;
  std::fputs(text, m_logFile.get());
  std::fflush(m_logFile.get());
  if (!wasOpen) Close();
}

void CFileLog::GetFileName(char* out) const { Util::CopyText(out, kNameSize, m_logFileName); }

bool CFileLog::SetFileName(const Util::TString& name) {
  return name.Length() < kNameSize && Util::CopyText(m_logFileName, name);
}

bool CFileLog::PromptFileName(const char* title, LogType type) {
  OPENFILENAMEA dialog{
      .lStructSize = sizeof dialog,
      .hwndOwner = GetVXFrameWind(),
      .hInstance = GetVXWinInstance(),
      .lpstrFilter = "Text Files\0*.txt\0All Files\0*.*\0",
      .nFilterIndex = 1,
      .lpstrFile = m_logFileName,
      .nMaxFile = kNameSize,
      .lpstrTitle = title,
      .Flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN | OFN_EXPLORER |
               OFN_LONGNAMES | (type == kRecreate ? OFN_OVERWRITEPROMPT : 0),
      .lpstrDefExt = "txt",
  };
  if (GetSaveFileNameA(&dialog)) return true;
  *m_logFileName = '\0';
  return false;
}
