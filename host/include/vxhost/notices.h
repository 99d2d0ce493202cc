// The line between the users of a shared company file, on which inter-user notifications travel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vxhost/export.h"

namespace Host {

struct Notice {
  std::string kind;  // The notification's type name.
  int32_t value;
  uint16_t userId;

  friend bool operator==(const Notice&, const Notice&) = default;
};

// Sends to everybody else who has the file open. Inside a transaction the notice leaves with the commit, and
// not at all after a rollback.
VXHOST_API void PostNotice(Notice notice);

// What the others have sent since the last call, oldest first. Nothing while a transaction is open.
VXHOST_API std::vector<Notice> TakeNotices();

// Takes them and hands them to this process's listeners; call it when the application is idle. Answers how
// many.
VXHOST_API size_t DeliverNotices();

}  // namespace Host
