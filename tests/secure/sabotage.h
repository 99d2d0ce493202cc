// Ways to watch and to break what lies beneath the cryptography.
#pragma once

#include <string_view>

// Has the kernel refuse random bytes to the calling thread, for the rest of its life.
bool BreakRandomSource();

// While it lives, one array allocation fails: the first after `granted` have succeeded.
class FailingArray {
 public:
  explicit FailingArray(int granted);
  ~FailingArray();

  bool HasFailed() const;
};

// While it lives, counts the arrays that still hold `secret` when they are freed.
class FreedArrayWatch {
 public:
  explicit FreedArrayWatch(std::string_view secret);
  ~FreedArrayWatch();

  int Leaks() const;
};
