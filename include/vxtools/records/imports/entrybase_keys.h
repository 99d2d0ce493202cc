// Entrybase's segmented keys over the lines of live transactions. segmented_keys/key_image.h lists their
// segments. A new key holds zeros in all the segments that it was not given.
#pragma once

#include <array>
#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/records/segmented_keys/key_image.h"
#include "vxtools/records/segmented_keys/seg_key.h"

// The characters of a document number that count in a key.
inline constexpr size_t kDocNumberLength = 20;

class VXTOOLS_IMPORT TargKeyType : public SegKeyIF {
 public:
  const char* GetKeyImage() const override { return m_image.data(); }
  void SetKeyImage(const char* image) override;
  int GetKeyNumber() const override { return GetIndexNumber(); }
  uint16_t GetKeySize() const override { return m_size; }

  // Unless a key says otherwise, every line does.
  bool BelongsToPartialIndex(const TargType& line) const override;

 protected:
  static constexpr uint16_t kLongestImage = 29 + kDocNumberLength;

  TargKeyType(SegmentedKeyNumber number, uint16_t size);

  std::span<char> Bytes() { return {m_image.data(), m_size}; }
  KeyImageWriter Write() { return {GetIndexNumber(), Bytes()}; }
  KeyImageReader Read() const { return KeyImageReader({m_image.data(), m_size}); }

 private:
  using Image = std::array<char, kLongestImage>;

  Image m_image{};
  uint16_t m_size;
};

class VXTOOLS_IMPORT TargByDateKeyType : public TargKeyType {
 public:
  struct Segments {
    DateType32 date;
    uint32_t account;
    uint32_t name;
    BalType amount;
  };

  explicit TargByDateKeyType(DateType32 from = {}) : TargKeyType(kKeyByDate, 34) { Write().Date(from); }
  void LoadFromTarg(const TargType* line) override;

  // The leading ones.
  Segments GetSegments() const;
  DateType32 GetDate() const { return GetSegments().date; }
  BalType GetAmount() const { return GetSegments().amount; }
};

class VXTOOLS_IMPORT TargByAccntKeyType : public TargKeyType {
 public:
  struct Segments {
    uint32_t account;
    DateType32 date;
    uint16_t view;
    std::string_view docNumber;  // Valid until the key changes.
    uint32_t master;
  };

  explicit TargByAccntKeyType(uint32_t account = 0, DateType32 from = {});
  void LoadFromTarg(const TargType* line) override;
  void SetKeyImage(const char* image) override;

  // The leading ones.
  Segments GetSegments() const;
  void SetView(int16_t view);

  // The transaction that the key stands for. It follows the image, but setting it leaves the image alone.
  uint32_t GetMaster() const { return m_master; }
  void SetMaster(uint32_t transNum) { m_master = transNum; }

 private:
  uint32_t m_master = 0;
};

// The lines that have a name.
class VXTOOLS_IMPORT TargByNameKeyType : public TargKeyType {
 public:
  explicit TargByNameKeyType(uint32_t name = 0) : TargKeyType(kKeyByName, 30) { Write().Number(name); }
  void LoadFromTarg(const TargType* line) override;
  bool BelongsToPartialIndex(const TargType& line) const override;
};

class VXTOOLS_IMPORT TargByItemKeyType : public TargKeyType {
 public:
  explicit TargByItemKeyType(uint32_t item = 0) : TargKeyType(kKeyByItem, 48) { Write().Number(item); }
  void LoadFromTarg(const TargType* line) override;

  uint32_t GetItem() const { return Read().Number(); }
};

// The lines of the payroll views. Only an indexed file serves this key.
class VXTOOLS_IMPORT PayrollTargKeyType : public TargKeyType {
 public:
  explicit PayrollTargKeyType(uint32_t name = 0) : TargKeyType(kKeyOfPayroll, 40) { Write().Number(name); }
  void LoadFromTarg(const TargType* line) override;
  bool BelongsToPartialIndex(const TargType& line) const override;
};

// The lines of posted transactions that have an account.
class VXTOOLS_IMPORT PostedTargKeyType : public TargKeyType {
 public:
  explicit PostedTargKeyType(uint32_t account = 0) : TargKeyType(kKeyOfPosted, 7) { Write().Number(account); }
  void LoadFromTarg(const TargType* line) override;
  bool BelongsToPartialIndex(const TargType& line) const override;
};

// The lines that are still to be reconciled. An indexed file goes by the type that the account had when the
// line was written.
class VXTOOLS_IMPORT UnreconciledTargKeyType : public TargKeyType {
 public:
  UnreconciledTargKeyType() : TargKeyType(kKeyOfUnreconciled, 14) {}
  void LoadFromTarg(const TargType* line) override;
  bool BelongsToPartialIndex(const TargType& line) const override;
};

// The main lines of the transactions that are in a batch.
class VXTOOLS_IMPORT TargByBatchKeyType : public TargKeyType {
 public:
  explicit TargByBatchKeyType(uint32_t batch = 0) : TargKeyType(kKeyByBatch, 11) { Write().Number(batch); }
  void LoadFromTarg(const TargType* line) override;
  bool BelongsToPartialIndex(const TargType& line) const override;
};
