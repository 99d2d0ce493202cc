// What the tests of all filters share.
#pragma once

#include <cstring>
#include <type_traits>

#include "vxbasekit/ops.h"
#include "vxtools/core/errors.h"
#include "vxtools/lists/filters/filter.h"

// The bytes are copied because `data` may not be aligned for Value. It must not be null and must
// have at least sizeof(Value) readable bytes.
template <class Value>
Value ReadField(const void* data) {
  static_assert(std::is_trivially_copyable_v<Value>);
  Value value;
  std::memcpy(&value, data, sizeof value);
  return value;
}

inline void ReportUnknownOperator(const char* function, Util::SourceContext where = VX_HERE) {
  where.function = function;
  ErrorHandler(kModuleFilters, where, kUnknownFilterOperator, 0, kAbortOperation, kShowError);
}
