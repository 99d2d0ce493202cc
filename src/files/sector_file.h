// Byte-wise reads and writes on a file that is only ever touched in whole sectors.
#pragma once

#include <span>
#include <vector>

#include "vxplatform/types.h"

// For a file that starts empty and that nobody else changes. The handle stays the caller's.
class SectorFile {
 public:
  SectorFile(HANDLE file, uint32_t sectorSize)
      : m_file(file), m_sectorSize(sectorSize), m_cache(sectorSize) {}

  // Each answers the system error, or 0, and moves the position only when it succeeds.
  DWORD Write(std::span<const BYTE> data);
  DWORD Read(std::span<BYTE> out, DWORD& bytesRead);

  int64_t Position() const { return m_position; }
  // Answers whether `position` lies within the data.
  bool Seek(int64_t position);

  // The zeros between the end of the data and the end of its last sector.
  uint32_t Padding() const { return static_cast<uint32_t>(RoundUp(m_dataEnd) - m_dataEnd); }

 private:
  static constexpr int64_t kNoSector = -1;

  int64_t RoundDown(int64_t offset) const { return offset - offset % m_sectorSize; }
  int64_t RoundUp(int64_t offset) const { return RoundDown(offset + m_sectorSize - 1); }

  DWORD ReadAt(int64_t offset, std::span<BYTE> out, DWORD& bytesRead);
  // Fills `sector` with what the file holds at `offset`; zeros beyond the data.
  DWORD LoadSector(int64_t offset, std::span<BYTE> sector);

  HANDLE m_file;
  uint32_t m_sectorSize;
  int64_t m_position = 0;
  int64_t m_dataEnd = 0;
  std::vector<BYTE> m_sectors;  // Those of the read or write at hand.
  // The last sector written, in which the next write is likely to go on.
  std::vector<BYTE> m_cache;
  int64_t m_cachedOffset = kNoSector;
};

// Writes at the file pointer and answers the system error, or 0. A write cut short counts as a full disk.
DWORD WriteWhole(HANDLE file, std::span<const BYTE> data);
