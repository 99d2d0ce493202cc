// A log for the user to read, such as the report of a check of the company file.
//
// The log itself is never held open, so a viewer may have it while work goes on. Text is printed to a working
// file beside it, whose name ends in "XXX", and moved over at once. What cannot be moved, because the log
// cannot be written just then, waits in the working file for the next chance.
#pragma once

#include <cstdint>
#include <string>

#include "vxbasekit/files.h"
#include "vxbasekit/tstring.h"
#include "vxtools/export.h"

class VXTOOLS_API CLogFile {
 public:
  // The longest name, with its folder.
  static constexpr size_t kMaxNameLength = 255;

  CLogFile() = default;
  CLogFile(const CLogFile&) = delete;
  CLogFile& operator=(const CLogFile&) = delete;
  ~CLogFile();

  // Opens the log `name` for appending, after closing any other. A relative name is taken from the log
  // folder. False if the name is shorter than three characters, too long or that of its own working file,
  // or if the working file cannot be opened.
  bool Open(const char* name);
  void Close();

  // These do nothing while the log is closed.
  void Print(const char* format, ...) VX_PRINTF(2, 3);
  void Clear();

  // Prints `title` when `section` is not the current one, which after `Open` is 0.
  void SetSection(int32_t section, const char* title);

  // Shows the log in the system's text viewer.
  void View();

  const char* GetFileName() const { return m_logName.c_str(); }

  // Whether the log did not exist when it was opened, and nothing has been printed since.
  bool IsEmpty() const { return m_empty; }

 private:
  bool Flush();
  void EmptyWorkingFile();

  Util::Stream m_working;
  std::string m_workingName;
  std::string m_logName;
  bool m_empty = true;
  int32_t m_section = 0;
};
