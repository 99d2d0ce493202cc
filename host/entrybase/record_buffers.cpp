// The stored forms of headers and lines in an indexed file: their columns in order, each as it is in memory,
// and a text with its 16-bit length in front.
#include <cstring>
#include <string_view>
#include <type_traits>

#include "storequery/tables.h"

namespace {

class Packer {
 public:
  explicit Packer(char* stored) : m_stored(stored) {}

  template <class Value>
  void Put(const Value& value) {
    static_assert(std::is_trivially_copyable_v<Value>);
    PutBytes(&value, sizeof value);
  }

  void Put(const Util::TString& text) {
    Put(static_cast<uint16_t>(text.Length()));
    PutBytes(text.c_str(), text.Length());
  }

  int16_t Size() const { return Fits() ? static_cast<int16_t>(m_size) : kRefusedRecordSize; }

 private:
  bool Fits() const { return m_size <= MAX_CI_RECORD_SIZE; }

  void PutBytes(const void* bytes, size_t count) {
    m_size += count;
    if (Fits()) std::memcpy(m_stored + m_size - count, bytes, count);
  }

  char* m_stored;
  size_t m_size = 0;
};

class Unpacker {
 public:
  explicit Unpacker(std::string_view stored) : m_rest(stored) {}

  template <class Value>
  void Take(Value& value) {
    const std::string_view bytes = TakeBytes(sizeof value);
    if (m_isWhole) std::memcpy(&value, bytes.data(), sizeof value);
  }

  void Take(Util::TString& text) {
    uint16_t length = 0;
    Take(length);
    text = TakeBytes(length);
  }

  bool TookAll() const { return m_isWhole && m_rest.empty(); }

 private:
  std::string_view TakeBytes(size_t count) {
    const std::string_view bytes = m_rest.substr(0, count);
    m_rest.remove_prefix(bytes.size());
    m_isWhole &= bytes.size() == count;
    return bytes;
  }

  std::string_view m_rest;
  bool m_isWhole = true;
};

template <class Record>
int16_t PackRecord(const Record& record, const auto& columns, char* stored) {
  Packer packer(stored);
  Storequery::ForEachColumn(columns, [&](const auto& column) { packer.Put(record.*column.member); });
  return packer.Size();
}

template <class Record>
bool UnpackRecord(Record& record, const auto& columns, std::string_view stored) {
  Unpacker unpacker(stored);
  Record read;
  Storequery::ForEachColumn(columns, [&](const auto& column) { unpacker.Take(read.*column.member); });
  if (unpacker.TookAll()) record = std::move(read);
  return unpacker.TookAll();
}

}  // namespace

// Company files of this host are always in the machine's byte order.
void* TransactionRecordBuffer::GetFlippedWriteBufferPtr(bool flip, int16_t* size) {
  *size = flip ? kRefusedRecordSize : Pack(m_stored);
  return m_stored;
}

void* TransactionRecordBuffer::GetReadBufferPtr(int16_t* size) {
  *size = sizeof m_stored;
  return m_stored;
}

bool TransactionRecordBuffer::ReleaseAndFlipReadBufferPtr(bool flip, int16_t size) {
  return size > 0 && !flip && Unpack(m_stored, size);
}

int16_t MasterRecordBuffer::Pack(char* stored) const {
  return PackRecord(*m_master, Storequery::kHeaderColumns, stored);
}

bool MasterRecordBuffer::Unpack(const char* stored, int16_t size) {
  return UnpackRecord(*m_master, Storequery::kHeaderColumns, {stored, static_cast<size_t>(size)});
}

int16_t TargTypeRecordBuffer::Pack(char* stored) const {
  return PackRecord(*m_line, Storequery::kLineColumns, stored);
}

bool TargTypeRecordBuffer::Unpack(const char* stored, int16_t size) {
  return UnpackRecord(*m_line, Storequery::kLineColumns, {stored, static_cast<size_t>(size)});
}
