// Byte arenas: UVarSizeCache holds items of any length end to end, and UStringCache holds strings that way.
//
// An item's id is its offset. It lasts until something is inserted before it, or a string before it is
// replaced by one of another length; a pointer lasts only until the next change. Whatever cannot be stored
// answers USTRINGID_NULL and changes nothing. A copy has its own block.
#pragma once

#include <cstdint>
#include <cstring>

#include "vxtools/containers/byte_block.h"
#include "vxtools/export.h"

inline constexpr uint32_t USTRINGID_NULL = 0xFFFFFFFF;

class VXTOOLS_API UVarSizeCache {
 public:
  // Stores nothing until Alloc is called.
  UVarSizeCache() = default;
  // Calls Alloc; Allocated() tells whether that worked.
  explicit UVarSizeCache(uint16_t chunk) { AllocCache(chunk); }
  UVarSizeCache(const UVarSizeCache&) = default;
  UVarSizeCache& operator=(const UVarSizeCache&) = default;
  // Once the library is exiting, leaves the block to the process.
  ~UVarSizeCache();

  // Gets the block, with room for `size` bytes to begin with. False when there is one already, or no memory.
  bool Alloc(uint16_t size) { return !Allocated() && AllocCache(size); }

  // Zap forgets the items and keeps the block. Free gives up the block too.
  void Zap();
  void Free();

  // Add appends `len` bytes. Insert puts them at `id`, or appends them when `id` names no byte.
  uint32_t Add(const char* data, int16_t len) {
    const uint32_t id = GetBufSize();
    if (len < 0 || !m_block.Append({data, static_cast<size_t>(len)})) return USTRINGID_NULL;
    ++m_count;
    return id;
  }
  uint32_t Insert(uint32_t id, const char* data, int16_t len);

  // Null when `id` names no byte.
  char* GetPtr(uint32_t id) const { return GetDataPtr(id); }

  // Both begin by making `buf` an empty text. Copy then copies up to `max` bytes from `id` on, and adds no
  // NUL; CopyBuffer copies all the bytes if they fit in `size`.
  void Copy(char* buf, int16_t max, uint32_t id) const;
  void CopyBuffer(char* buf, uint32_t size) const;

  bool Allocated() const { return m_block.GetData() != nullptr; }
  uint32_t GetElementCount() const { return Allocated() ? m_count : 0; }
  // The bytes in use.
  uint32_t GetBufSize() const { return m_block.GetSize(); }

  // The block moves only when it grows, so there is nothing to lock.
  void Lock() {}
  void Unlock() {}
  void _Lock() {}
  void _Unlock() {}

 protected:
  bool AllocCache(uint16_t size);
  char* GetDataPtr(uint32_t id) const { return id < GetBufSize() ? _GetDataPtr(id) : nullptr; }
  char* _GetDataPtr(uint32_t id) const { return m_block.GetData() + id; }
  ByteBlock& GetBlock() { return m_block; }

 private:
  ByteBlock m_block;
  uint32_t m_count = 0;
};

class VXTOOLS_API UStringCache : public UVarSizeCache {
 public:
  using UVarSizeCache::UVarSizeCache;

  // A string that is added or inserted may take up to 32767 bytes with its NUL.
  uint32_t Add(const char* str) { return UVarSizeCache::Add(str, StoredLength(str)); }
  uint32_t Insert(uint32_t id, const char* str) { return UVarSizeCache::Insert(id, str, StoredLength(str)); }

  // Answers `stringToReplace`; an id that names no string fails a check.
  uint32_t Replace(uint32_t stringToReplace, const char* pNewString);

  uint32_t GetStringCount() const { return GetElementCount(); }

 private:
  // With its NUL; negative, which no item's length may be, when that is too long.
  static int16_t StoredLength(const char* str) {
    const size_t length = std::strlen(str) + 1;
    return length <= INT16_MAX ? static_cast<int16_t>(length) : -1;
  }
};

// Walks the strings of a cache. At the end it stays there, and answers USTRINGID_NULL, null or false. The
// Copy forms cut the string to `max` bytes with its NUL, and give an empty text at the end.
class VXTOOLS_API UStringCacheIterator {
 public:
  explicit UStringCacheIterator(const UStringCache* pCache);

  uint32_t FirstID() { return Rewind().ThisID(); }
  char* FirstPtr() { return Rewind().ThisPtr(); }
  bool FirstCopy(char* buf, unsigned max) { return Rewind().ThisCopy(buf, max); }

  uint32_t NextID() { return Advance().ThisID(); }
  char* NextPtr() { return Advance().ThisPtr(); }
  bool NextCopy(char* buf, unsigned max) { return Advance().ThisCopy(buf, max); }

  uint32_t ThisID() const { return ThisPtr() ? m_offset : USTRINGID_NULL; }
  char* ThisPtr() const { return m_cache ? m_cache->GetPtr(m_offset) : nullptr; }
  bool ThisCopy(char* buf, unsigned max) const;

 private:
  UStringCacheIterator& Rewind();
  UStringCacheIterator& Advance();

  const UStringCache* m_cache;
  uint32_t m_offset = 0;
};
