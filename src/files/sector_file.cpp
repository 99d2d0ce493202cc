/*
 * Turns reads and writes at any byte position into transfers of whole sectors. Write completes its
 * first and last sector with what the file already holds, taken by LoadSector from the cache or
 * the disk, and then writes the lot at once. Position, data end and cache move on only after the
 * disk has accepted the data.
 */
#include "files/sector_file.h"

#include <algorithm>

#include "files/file_access.h"
#include "vxplatform/errors.h"
#include "vxplatform/files/file.h"

DWORD WriteWhole(HANDLE file, std::span<const BYTE> data) {
  DWORD written = 0;
  if (WriteFile(file, data.data(), static_cast<DWORD>(data.size()), &written)) return ERROR_SUCCESS;
  return WasCutShort(written) ? ERROR_DISK_FULL : GetLastError();
}

bool SectorFile::Seek(int64_t position) {
  // A position beyond the data is taken although the answer is false; only a negative one is
  // refused.
  if (position < 0) return false;
  m_position = position;
  return position <= m_dataEnd;
}

DWORD SectorFile::ReadAt(int64_t offset, std::span<BYTE> out, DWORD& bytesRead) {
  const bool succeeded = SetFilePointerEx(m_file, offset, nullptr, FILE_BEGIN) &&
                         ReadFile(m_file, out.data(), static_cast<DWORD>(out.size()), &bytesRead);
  return succeeded ? ERROR_SUCCESS : GetLastError();
}

DWORD SectorFile::LoadSector(int64_t offset, std::span<BYTE> sector) {
  if (offset == m_cachedOffset) {
    std::ranges::copy(m_cache, sector.begin());
    return ERROR_SUCCESS;
  }
  // Zeros first, because a read may fill only part of the sector and one beyond the data is left
  // out.
  std::ranges::fill(sector, 0);
  DWORD bytesRead = 0;
  return offset < m_dataEnd ? ReadAt(offset, sector, bytesRead) : ERROR_SUCCESS;
}

DWORD SectorFile::Write(std::span<const BYTE> data) {
  const int64_t start = RoundDown(m_position);
  const int64_t end = m_position + std::ssize(data);
  // With sectors of 512, 100 bytes at position 500 give start 0, end 600 and lastSector 512, so
  // two sectors are written.
  const int64_t lastSector = RoundUp(end) - m_sectorSize;
  m_sectors.resize(RoundUp(end) - start);
  const std::span<BYTE> sectors = m_sectors;

  const bool keepsHead = m_position != start;
  // When head and tail share one sector, loading it for the head is enough. Sectors in between are
  // overwritten completely and need no loading.
  const bool keepsTail = end != RoundUp(end) && !(keepsHead && lastSector == start);
  if (const DWORD error = keepsHead ? LoadSector(start, sectors.first(m_sectorSize)) : 0) return error;
  if (const DWORD error = keepsTail ? LoadSector(lastSector, sectors.last(m_sectorSize)) : 0) return error;
  std::ranges::copy(data, sectors.begin() + (m_position - start));

  m_cachedOffset = kNoSector;  // A write that fails may have changed that sector all the same.
  if (!SetFilePointerEx(m_file, start, nullptr, FILE_BEGIN)) return GetLastError();
  if (const DWORD error = WriteWhole(m_file, sectors)) return error;

  std::ranges::copy(sectors.last(m_sectorSize), m_cache.begin());
  m_cachedOffset = lastSector;
  m_position = end;
  m_dataEnd = std::max(m_dataEnd, end);
  return ERROR_SUCCESS;
}

DWORD SectorFile::Read(std::span<BYTE> out, DWORD& bytesRead) {
  const int64_t start = RoundDown(m_position);
  const int64_t head = m_position - start;
  m_sectors.resize(RoundUp(m_position + std::ssize(out)) - start);
  DWORD available = 0;
  if (const DWORD error = ReadAt(start, m_sectors, available)) return error;

  // What was read includes the head bytes before the position, so they are taken off. A read that
  // ends within the head gives 0 and not a negative count.
  bytesRead = static_cast<DWORD>(std::clamp<int64_t>(available - head, 0, std::ssize(out)));
  std::copy_n(m_sectors.begin() + head, bytesRead, out.begin());
  m_position += bytesRead;
  return ERROR_SUCCESS;
}
