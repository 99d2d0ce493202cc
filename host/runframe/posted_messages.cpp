#include <algorithm>
#include <deque>
#include <memory>

#include "vxhost/runframe.h"
#include "vxtools/core/imports/runframe.h"

namespace {

// Never destroyed, so that a message may be part of a static object.
std::deque<AppMsg*>& Queue() {
  static auto& queue = *new std::deque<AppMsg*>;
  return queue;
}

// The sequenced message that is being processed, if any.
const AppMsg* sequencedInProgress = nullptr;

bool IsSequenced(const AppMsg* message) { return dynamic_cast<const SequencedAppMsg*>(message) != nullptr; }

// The oldest message that need not wait, or null.
std::unique_ptr<AppMsg> TakeNext() {
  const auto next = sequencedInProgress ? std::ranges::find_if_not(Queue(), IsSequenced) : Queue().begin();
  if (next == Queue().end()) return nullptr;
  std::unique_ptr<AppMsg> message(*next);
  Queue().erase(next);
  return message;
}

}  // namespace

AppMsg::AppMsg() { Queue().push_back(this); }

AppMsg::AppMsg(const AppMsg&) : AppMsg() {}

AppMsg::~AppMsg() { std::erase(Queue(), this); }

SequencedAppMsg::~SequencedAppMsg() {
  if (sequencedInProgress == this) sequencedInProgress = nullptr;
}

size_t Host::ProcessPostedMessages() {
  size_t count = 0;
  while (const std::unique_ptr<AppMsg> message = TakeNext()) {
    if (IsSequenced(message.get())) sequencedInProgress = message.get();
    message->ProcessMsg();
    ++count;
  }
  return count;
}

size_t Host::PostedMessageCount() { return Queue().size(); }

void Host::AnnounceStartup() { CNotifyInitMod().NotifyAll(); }

void Host::AnnounceShutdown() {
  CNotifyTermMod().NotifyAll();
  while (!Queue().empty()) delete Queue().front();
}
