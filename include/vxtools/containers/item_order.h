// How the searches and sorts compare and move items whose type they do not know.
#pragma once

#include "vxtools/export.h"

// Negative, 0 or positive as `a` comes before, with or after `b`. A search passes its key as `a`.
using CompareFunc = int (*)(const void* a, const void* b);

// Swaps two items of `size` bytes. They are written to, whatever the pointers say.
using ExchangeFunc = void (*)(const void* a, const void* b, unsigned size);

// A comparison that has state of its own, such as a bag of sort keys.
class VXTOOLS_API ItemOrder {
 public:
  // Answers as a CompareFunc does.
  virtual int Compare(const void* a, const void* b) = 0;

 protected:
  ~ItemOrder() = default;
};

// The bag's comparison when there is a bag, else `compare`.
inline int DoCompare(ItemOrder* bag, CompareFunc compare, const void* a, const void* b) {
  return bag ? bag->Compare(a, b) : compare(a, b);
}
