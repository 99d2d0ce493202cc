/*
 * Answers for a buffer that has no areas to offer: the getters return null, and the release calls
 * do no work of their own beyond reporting a fixed result. The modification time defaults to
 * kNoModTime, which CheckModTime reports as absent.
 */
#include "vxtools/records/buffers/db_buf.h"

#include <cstring>

namespace {

void* NoArea(int16_t* size) {
  *size = 0;
  return nullptr;
}

}  // namespace

DBBuf::~DBBuf() = default;

void* DBBuf::GetFlippedWriteBufferPtr(bool, int16_t* size) { return NoArea(size); }
// The size is left as it was; the null result alone says that there is no area.
void* DBBuf::GetArrayFlippedWriteBufferPtr(bool, int16_t*, int16_t) { return nullptr; }
void DBBuf::ReleaseFlippedWriteBufferPtr(bool) {}

void* DBBuf::GetReadBufferHeaderPtr(int16_t* size) { return NoArea(size); }
bool DBBuf::ReleaseAndFlipReadBufferHeaderPtr(bool, int16_t) { return true; }

void* DBBuf::GetReadBufferPtr(int16_t* size) { return NoArea(size); }
bool DBBuf::ReleaseAndFlipReadBufferPtr(bool, int16_t) { return true; }
// Fills the area from the stored bytes before releasing it. The two must not overlap, and a size
// of 0 or less copies nothing but is still passed on.
bool DBBuf::ReleaseAndFlipReadBufferPtrFrom(bool flip, void* area, const void* stored, int16_t size) {
  if (size > 0) std::memcpy(area, stored, size);
  return ReleaseAndFlipReadBufferPtr(flip, size);
}

bool DBBuf::ReleaseArrayAndFlipReadBufferPtr(bool, int16_t, int16_t) { return false; }
bool DBBuf::ReleaseAndFlipReadBufferPtrNoDyn(bool, int16_t) { return false; }

ModTimeCheckTag DBBuf::CheckModTime(int32_t modTime) {
  const int32_t stored = GetModTime();
  // Tested first, so a record without a time is absent even when the caller passes kNoModTime
  // itself.
  if (stored == kNoModTime) return kModTimeAbsent;
  return stored == modTime ? kModTimeMatches : kModTimeDiffers;
}

int32_t DBBuf::GetModTime() { return kNoModTime; }

bool DBBuf::CheckForUninitializedData(void*, uint16_t) { return false; }
