// The opening and the creating form of an operation share their body, which takes an optional Creation.
#pragma once

struct Creation {
  int* created = nullptr;
  const char* keyClass = nullptr;

  void Report(bool isNew) const {
    if (created) *created = isNew;
  }
};
