#include "vxtools/containers/string_cache.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "vxbasekit/ops.h"
#include "vxbasekit/tstring.h"
#include "vxtools/core/module_state.h"

namespace {

// Without its NUL. Bytes that were added as plain data may have none.
std::string_view StringAt(const UStringCache& cache, uint32_t id) {
  const std::string_view rest(cache.GetPtr(id), cache.GetBufSize() - id);
  return rest.substr(0, rest.find('\0'));
}

}  // namespace

UVarSizeCache::~UVarSizeCache() {
  if (IsToolsExiting()) m_block.Release();
}

bool UVarSizeCache::AllocCache(uint16_t size) {
  if (!m_block.Allocate(size + size % 2)) return false;
  m_count = 0;
  return true;
}

void UVarSizeCache::Zap() {
  m_block.Truncate(0);
  m_count = 0;
}

void UVarSizeCache::Free() {
  m_block = ByteBlock();
  m_count = 0;
}

uint32_t UVarSizeCache::Insert(uint32_t id, const char* data, int16_t len) {
  if (id >= GetBufSize()) return Add(data, len);
  if (len < 0 || !m_block.Splice(id, 0, {data, static_cast<size_t>(len)})) return USTRINGID_NULL;
  ++m_count;
  return id;
}

void UVarSizeCache::Copy(char* buf, int16_t max, uint32_t id) const {
  buf[0] = '\0';
  if (id < GetBufSize() && max > 0)
    std::copy_n(_GetDataPtr(id), std::min<uint32_t>(max, GetBufSize() - id), buf);
}

void UVarSizeCache::CopyBuffer(char* buf, uint32_t size) const {
  buf[0] = '\0';
  if (size >= GetBufSize()) std::copy_n(m_block.GetData(), GetBufSize(), buf);
}

uint32_t UStringCache::Replace(uint32_t stringToReplace, const char* pNewString) {
  if (!VX_VERIFY(pNewString) || !VX_VERIFY(stringToReplace != USTRINGID_NULL) ||
      !VX_VERIFY_AS(stringToReplace < GetBufSize(), "stringToReplace < m_totUsed")) {
    return USTRINGID_NULL;
  }
  const auto oldLength = static_cast<uint32_t>(StringAt(*this, stringToReplace).size());
  return GetBlock().Splice(stringToReplace, oldLength, pNewString) ? stringToReplace : USTRINGID_NULL;
}

UStringCacheIterator::UStringCacheIterator(const UStringCache* pCache)
    : m_cache(VX_VERIFY(pCache != 0) ? pCache : nullptr) {}

bool UStringCacheIterator::ThisCopy(char* buf, unsigned max) const {
  buf[0] = '\0';
  if (!ThisPtr()) return false;
  Util::CopyText(buf, max, StringAt(*m_cache, m_offset));
  return true;
}

UStringCacheIterator& UStringCacheIterator::Rewind() {
  m_offset = 0;
  return *this;
}

UStringCacheIterator& UStringCacheIterator::Advance() {
  if (ThisPtr()) m_offset += static_cast<uint32_t>(StringAt(*m_cache, m_offset).size()) + 1;
  return *this;
}
