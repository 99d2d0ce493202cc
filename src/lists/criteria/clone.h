#pragma once

// A copy on the heap, or null for null.
template <class T>
T* Clone(const T* original) {
  return original ? new T(*original) : nullptr;
}
