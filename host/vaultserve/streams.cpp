/*
 * Gives access to the open company file's streams as numbered binary elements, each a row of one
 * table. GetOpen makes a CompanyFile, which hands its Opening to the StreamElements it creates.
 * Their operations fetch the connection through that Opening, so an object kept after its file is
 * closed throws instead of touching the next one. Failed database results become _com_error
 * exceptions.
 */
#include <algorithm>

#include "vaultserve/database.h"
#include "vxtools/records/imports/company_objects.h"

namespace Vaultserve {
namespace {

constexpr uint64_t kLargestElement = kLongestValue;

void ThrowOnFailure(VXDBRetCode result) {
  if (result != kDBOk) throw _com_error(result == kDBNotOpen ? E_UNEXPECTED : E_FAIL);
}

// One opening of the company file. An object that outlives it must not reach into the next file.
class Opening {
 public:
  void ThrowIfOver() const {
    Database& database = Database::Current();
    if (!database.Sql().IsOpen() || database.OpeningNumber() != m_number) ThrowOnFailure(kDBNotOpen);
  }

  Connection& Sql() const {
    ThrowIfOver();
    return Database::Current().Sql();
  }

 private:
  // Taken once, at construction. A copy keeps the number, so stream elements stay tied to the
  // opening of the CompanyFile that made them.
  uint64_t m_number = Database::Current().OpeningNumber();
};

class StreamElements final : public IStreamElements {
 public:
  StreamElements(Opening opening, std::string name) : m_opening(opening), m_name(std::move(name)) {}

  bool Exists(uint32_t element) override {
    Query row(m_opening.Sql(), "SELECT 1 FROM stream_elements WHERE stream = ? AND number = ?", m_name,
              element);
    const bool exists = row.Next();
    // Next is false both for no row and for a failure; Result tells them apart.
    ThrowOnFailure(row.Result());
    return exists;
  }

  std::vector<uint32_t> GetNumbers() override {
    std::vector<uint32_t> numbers;
    Query rows(m_opening.Sql(), "SELECT number FROM stream_elements WHERE stream = ? ORDER BY number",
               m_name);
    while (rows.Next()) numbers.push_back(static_cast<uint32_t>(rows.Integer(0)));
    ThrowOnFailure(rows.Result());
    return numbers;
  }

  // Copies at most `size` bytes and leaves out the rest without a sign. A missing element reads as
  // 0 bytes, like an empty one.
  uint32_t Read(uint32_t element, void* data, uint32_t size) override {
    const std::vector<std::byte> stored = Load(element);
    const size_t count = std::min<size_t>(stored.size(), size);
    std::copy_n(stored.begin(), count, static_cast<std::byte*>(data));
    return static_cast<uint32_t>(count);
  }

  // Overlays part of an element and never shortens it. With 10 bytes stored, 4 bytes at offset 12
  // make it 16 long, with zeros at 10 and 11.
  void Write(uint32_t element, uint32_t offset, const void* data, uint32_t size) override {
    // Added in 64 bits, since a 32-bit sum could wrap and pass the limit check.
    const uint64_t end = uint64_t{offset} + size;
    if (end > kLargestElement) throw _com_error(E_INVALIDARG);

    Connection& sql = m_opening.Sql();
    // Load and insert share a transaction, so that no other write falls between them and is lost.
    ThrowOnFailure(sql.Atomically([&] {
      std::vector<std::byte> stored = Load(element);
      stored.resize(std::max<size_t>(stored.size(), end));
      std::ranges::copy(BytesAt(data, size), stored.begin() + offset);
      return sql.Run("INSERT OR REPLACE INTO stream_elements VALUES(?, ?, ?)", m_name, element,
                     Bytes(stored));
    }));
  }

  void Delete(uint32_t element) override {
    ThrowOnFailure(
        m_opening.Sql().Run("DELETE FROM stream_elements WHERE stream = ? AND number = ?", m_name, element));
  }

 private:
  std::vector<std::byte> Load(uint32_t element) const {
    Query row(m_opening.Sql(), "SELECT data FROM stream_elements WHERE stream = ? AND number = ?", m_name,
              element);
    const Bytes stored = row.Next() ? row.Blob(0) : Bytes();
    ThrowOnFailure(row.Result());
    return {stored.begin(), stored.end()};
  }

  Opening m_opening;
  std::string m_name;
};

class CompanyFile final : public ICompanyFile {
 public:
  // Throws when no file is open, so GetOpen does not answer with null.
  CompanyFile() { m_opening.ThrowIfOver(); }

  std::shared_ptr<IStreamElements> GetStreamElements(const char* name) override {
    m_opening.ThrowIfOver();
    if (!name) throw _com_error(E_POINTER);
    return std::make_shared<StreamElements>(m_opening, name);
  }

 private:
  Opening m_opening;
};

}  // namespace
}  // namespace Vaultserve

std::shared_ptr<ICompanyFile> ICompanyFile::GetOpen() { return std::make_shared<Vaultserve::CompanyFile>(); }
