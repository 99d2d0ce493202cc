// A disk under SQLite that fails when it is told to.
#pragma once

#include <optional>

namespace Support {

// Stands under every database that is opened while it lives, and must outlive them. Syncs are counted but not
// made: a process that is killed loses nothing by that.
class FailingDisk {
 public:
  enum Failure {
    kFailsOnce,  // An I/O error; the next operation works again.
    kFillsUp,    // From then on there is no room for a write, and any other operation is an I/O error.
    kKills,      // The process is killed, with half of the write done.
  };

  FailingDisk();
  ~FailingDisk();
  FailingDisk(const FailingDisk&) = delete;
  FailingDisk& operator=(const FailingDisk&) = delete;

  // Lets so many more reads, writes, truncations and syncs succeed.
  void FailAfter(int operations, Failure failure);

  // Ends the failure, and answers whether an operation has met it.
  bool Mend();

 private:
  struct Shim;

  std::optional<int> m_operationsLeft;
  Failure m_failure = kFailsOnce;
  bool m_hasFailed = false;
};

}  // namespace Support
