// A log file that is opened on demand, or kept open by a count of those who want it so.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <memory>

#include "vxbasekit/tstring.h"
#include "vxplatform/types.h"
#include "vxtools/export.h"

// Somewhere to print diagnostics.
class VXTOOLS_API CLog {
 public:
  virtual void Print(const char* format, ...) VX_PRINTF(2, 3) = 0;

 protected:
  ~CLog() = default;
};

// A copy shares the stream, which is closed when the last of them lets go of it.
class VXTOOLS_API CFileLog : public CLog {
 public:
  enum LogType : int { kAppend = 0, kRecreate = 1 };

  // The room for the file's name with its NUL, and the most that one call prints.
  static constexpr int kNameSize = MAX_PATH + 1;
  static constexpr int kMaxPrintLength = 2048;

  virtual ~CFileLog() = default;

  // Names the file and opens it. False if the name is empty or too long, the log is open already, or the
  // file cannot be opened.
  bool Create(const char* fileName, LogType type);

  // Recreates the application's diagnostic log: "VXWIN.LOG" in the start-up folder, or the shared log while
  // multi-user logging is on.
  bool CreateDefault();

  // `Create` with a name that the user picks, starting from `fileName`. False if they cancel.
  bool PromptAndCreate(const char* title, const char* fileName, LogType type);

  // The file stays open until every `Open` (and `Create`) that succeeded has had its `Close`.
  bool Open();
  void Close();

  // The text is in the file when these return. A log that is closed is opened for the call.
  void Print(const char* format, ...) override VX_PRINTF(2, 3);
  void PrintV(const char* format, va_list args) VX_PRINTF(2, 0);

  // `out` needs room for `kNameSize` bytes.
  void GetFileName(char* out) const;

 private:
  bool SetFileName(const Util::TString& name);
  bool PromptFileName(const char* title, LogType type);

  char m_logFileName[kNameSize] = {};
  std::shared_ptr<FILE> m_logFile;
  int m_openCount = 0;
};
