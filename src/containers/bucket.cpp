#include "vxtools/containers/bucket.h"

#include <bit>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "vxbasekit/bal_type.h"
#include "vxbasekit/ops.h"
#include "vxtools/core/errors.h"

using namespace VxEnumerations;

namespace {

constexpr int16_t kUnknownFieldType = 10000;

std::string_view Bytes(const void* data, size_t count) { return {static_cast<const char*>(data), count}; }

bool IsText(ListFieldType type) { return type == kListFieldText || type == kListFieldLongText; }

// Nothing for an unknown type.
std::optional<std::string_view> ValueBytes(ListFieldType type, const intptr_t& value) {
  static_assert(std::endian::native == std::endian::little, "a number's low bytes are taken to come first");
  const auto* address = reinterpret_cast<const char*>(value);
  switch (type) {
    case kListFieldText:
    case kListFieldLongText: return Bytes(address, std::strlen(address) + 1);
    case kListFieldLong: return Bytes(&value, sizeof(int32_t));
    case kListFieldShort: return Bytes(&value, sizeof(int16_t));
    case kListFieldAmount: return Bytes(address, sizeof(BalType));
    case kListFieldShortValue: return Bytes(address, sizeof(int16_t));
    case kListFieldDate:
    case kListFieldLongValue:
    case kListFieldFloat:
    case kListFieldRecNum: return Bytes(address, sizeof(int32_t));
    default: return std::nullopt;
  }
}

}  // namespace

bool Bucket::Alloc(uint32_t chunkSize) {
  if (!VX_VERIFY(chunkSize > 0) || !m_block.Allocate(chunkSize)) return false;
  ResetOffsetOfLastAppendedObject();
  return true;
}

void Bucket::ClearBuffer() {
  m_block.Truncate(0);
  ResetOffsetOfLastAppendedObject();
}

void* Bucket::ReleaseDataHandle() {
  ResetOffsetOfLastAppendedObject();
  return m_block.Release();
}

uint32_t Bucket::AddBytes(const void* src, uint32_t count) {
  const uint32_t offset = GetSize();
  if (!VX_VERIFY_AS(Allocated(), "m_hData != 0")) return kBucketFailure;
  return m_block.Append(Bytes(src, count)) ? offset : kBucketFailure;
}

uint32_t Bucket::InsertBytes(uint32_t offset, const void* src, uint32_t count) {
  if (!VX_VERIFY_AS(Allocated() && offset <= GetSize(), "m_hData != 0 && offset <= m_totUsed"))
    return kBucketFailure;
  return m_block.Splice(offset, 0, Bytes(src, count)) ? offset : kBucketFailure;
}

uint32_t Bucket::ReplaceBytes(uint32_t offset, uint32_t oldCount, const void* src, uint32_t newCount) {
  if (!VX_VERIFY_AS(offset < GetSize(), "m_hData != 0 && offset < m_totUsed") ||
      !VX_VERIFY_AS(oldCount <= GetSize() - offset, "offset + oldCount <= m_totUsed")) {
    return kBucketFailure;
  }
  return m_block.Splice(offset, oldCount, Bytes(src, newCount)) ? offset : kBucketFailure;
}

bool Bucket::DeleteBytes(uint32_t offset, uint32_t count) {
  if (!VX_VERIFY_AS(offset < GetSize(), "m_hData != 0 && offset < m_totUsed")) return false;
  if (!VX_VERIFY_AS(count <= GetSize() - offset, "offset + count <= m_totUsed")) count = GetSize() - offset;
  return m_block.Splice(offset, count, {});
}

void Bucket::EvenAddr() { AddBytes("", GetSize() % 2); }

bool Bucket::AppendObject(ListFieldType type, intptr_t value) {
  // Put together first, so that a failure leaves no half object, and the value may lie in this bucket.
  const std::optional<std::string_view> valueBytes = ValueBytes(type, value);
  std::string object(Bytes(&type, sizeof type));
  object += valueBytes.value_or("");
  if (IsText(type) && (GetSize() + object.size()) % 2 != 0) object += '\0';

  const uint32_t offset = AddBytes(object.data(), static_cast<uint32_t>(object.size()));
  if (offset == kBucketFailure) return false;
  m_lastOffset = offset + sizeof type;
  m_lastType = type;
  if (!valueBytes) ErrorHandler(kModuleBucket, VX_HERE, kUnknownFieldType, 0, kAbortOperation, kShowError);
  return valueBytes.has_value();
}

bool Bucket::GetOffsetOfLastAppend(ListFieldType type, uint32_t& offset) const {
  offset = m_lastOffset;
  return m_lastOffset > 0 && m_lastType == type;
}

void Bucket::ResetOffsetOfLastAppendedObject() {
  m_lastOffset = 0;
  m_lastType = kListFieldNone;
}

char* Bucket::GetPtr(uint32_t offset) const {
  return VX_VERIFY_AS(Allocated(), "m_hData != 0") ? m_block.GetData() + offset : nullptr;
}
