// What single-user-only features need of Capset and Panelkit.
#pragma once

#include <cstdint>
#include <memory>

#include "vxbasekit/tstring.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/notification.h"
#include "vxtools/export.h"

class AnInternalUserID;

// ---- Capset

// Whoever indexes the company file in the background stops now, and gives up its locks.
struct CNotifyStopIndexing : Notification<CNotifyStopIndexing> {};

// Sends that.
VXTOOLS_IMPORT void AdviseSearchEngineSupportOfCloseSystem();

// ---- Panelkit

// A message about other users.
class VXTOOLS_IMPORT MU_Message {
 public:
  virtual ~MU_Message();

  // Modal.
  void ShowMessage() const;

 protected:
  explicit MU_Message(const Util::TString& text) : m_text(text) {}

 private:
  Util::TString m_text;
};

// The feature cannot be used in multi-user mode.
class VXTOOLS_IMPORT MU_SUOnlyMessage : public MU_Message {
 public:
  explicit MU_SUOnlyMessage(int32_t feature);
};

// The feature cannot be used while `holder`, which may be null and need not outlive the message, is at work.
class VXTOOLS_IMPORT SUOnlyMessage : public MU_Message {
 public:
  SUOnlyMessage(int32_t feature, const AnInternalUserID* holder);
};

// Takes ownership of a message, and shows it when the application is next idle.
class VXTOOLS_IMPORT DelayedMultiUserMsg : public AppMsg {
 public:
  explicit DelayedMultiUserMsg(MU_Message* message) : m_message(message) {}
  void ProcessMsg() override;

 private:
  std::unique_ptr<MU_Message> m_message;
};
