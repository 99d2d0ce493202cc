// Message boxes for the middle of a database call. An ordinary box would dispatch the user-interface thread's
// messages, whose handlers could enter the database again; so these are shown by a thread of their own.
#pragma once

#include <cstdint>

#include "vxbasekit/tstring.h"
#include "vxtools/export.h"

enum MessageReturnTag : int32_t {
  kMessageNotShown = -1,
  kMessageYes = 0,  // Or OK.
  kMessageNo = 1,
};

class VXTOOLS_API SecondThreadDlg {
 public:
  virtual ~SecondThreadDlg();

  // Waits for the answer. Meanwhile server mode is on and key presses are dropped. Nothing is shown when the
  // application is in server mode already, or no thread can be started.
  virtual MessageReturnTag DoModal();

 protected:
  // Runs on the second thread.
  virtual MessageReturnTag ShowDialog() = 0;

 private:
  MessageReturnTag m_result = kMessageNotShown;
};

// Asks whether to end the application.
class VXTOOLS_API ConfirmAbortSorrelmarkDlg : public SecondThreadDlg {
 public:
  ConfirmAbortSorrelmarkDlg();

 private:
  MessageReturnTag ShowDialog() override;

  Util::TString m_caption, m_text;
};

// Says that the company file can no longer be reached.
class VXTOOLS_API NetworkFailureAbortDlg : public SecondThreadDlg {
 public:
  explicit NetworkFailureAbortDlg(const char* companyFilePath);

 private:
  MessageReturnTag ShowDialog() override;

  Util::TString m_caption, m_text;
};
