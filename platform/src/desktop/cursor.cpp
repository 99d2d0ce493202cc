#include "vxplatform/desktop/cursor.h"

#include <atomic>

namespace {

std::atomic<HCURSOR> currentCursor = HCURSOR::kArrow;

}  // namespace

HCURSOR SetCursor(HCURSOR cursor) { return currentCursor.exchange(cursor); }

HCURSOR GetCursor() { return currentCursor; }
