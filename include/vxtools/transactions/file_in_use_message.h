// What the user sees while another holds the global write lock.
#pragma once

#include <cstdint>
#include <optional>

#include "vxtools/core/imports/panelkit.h"
#include "vxtools/export.h"
#include "vxtools/transactions/transaction_manager.h"

// Lives for one wait, which starts with its construction. An integrated application is shown nothing.
class VXTOOLS_API TransactionManager::CompanyFileInUseMessage {
 public:
  // Milliseconds until the wait cursor, a first message, one that names the holder, and a last one.
  static constexpr uint32_t kHourglassDelay = 2000;
  static constexpr uint32_t kBePatientDelay = 5000;
  static constexpr uint32_t kBeMorePatientDelay = 30000;
  static constexpr uint32_t kOutToLunchDelay = 120000;

  CompanyFileInUseMessage();
  CompanyFileInUseMessage(const CompanyFileInUseMessage&) = delete;
  CompanyFileInUseMessage& operator=(const CompanyFileInUseMessage&) = delete;
  ~CompanyFileInUseMessage();

  // One turn of the wait: takes the next step if it is due, and sleeps. From the first message on, Esc offers
  // to end the process.
  void Update(const Util::TString& holderName);

 private:
  void TakeNextStep(const char* holderName);
  void Show(std::initializer_list<MessagePart> parts);

  uint32_t m_startTime;
  uint32_t m_nextThreshold = kHourglassDelay;
  bool m_isSdkClient;
  std::optional<WaitCursor> m_pWaitCursor;
  ProgressMessageTag* m_hProgressMessage = nullptr;
};
