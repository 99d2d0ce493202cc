// Entrybase, the transaction library: the header ("master") and the lines ("targets") of a transaction.
//
// They are read and written alike in both kinds of company file, and as live or as memorized transactions. A
// write is whole or nothing, and one that fails also fails the open transaction. A read that fails leaves the
// object as it was. Record numbers start at 1.
//
// In an indexed file DBRecord can read the stored records too, through the buffers below and a CTxnCallback.
// Write them only through Write, which also keeps their indexes.
#pragma once

#include <cstdint>
#include <vector>

#include "vxbasekit/bal_type.h"
#include "vxbasekit/tstring.h"
#include "vxtools/export.h"
#include "vxtools/records/buffers/db_buf.h"
#include "vxtools/records/imports/entrybase_views.h"
#include "vxtools/records/imports/feature_type.h"
#include "vxtools/values/date_type.h"

// Bits of the flag word that headers and lines share; DQE::kFlagFields lists them all.
inline constexpr uint32_t kClearedStateBits = 0x00000003;
inline constexpr uint32_t kMainLineFlag = 0x00000008;
inline constexpr uint32_t kPostedFlag = 0x00000100;
inline constexpr uint32_t kOpeningBalanceFlag = 0x01000000;
inline constexpr uint32_t kHeaderFlagBits = 0x60700000 | kPostedFlag;  // The rest are the line's.

// The cleared state of a line that has been reconciled.
inline constexpr uint32_t kReconciled = 2;

// Which optional parts of a header a read must load. It may load more.
enum MasterReadMask : uint32_t { kReadHeaderOnly = 0, kReadForEditing = 0x3D41FAF };

enum TargFTypeType : int32_t { kPlainLine = 0 };

// What a line that reads itself at construction does when it cannot: it stays new, with the number 0.
enum ReadFailSafeType : int32_t { kReadMayFail = 0 };

struct MasterFields {
  uint32_t number = 0;
  TViewType view = kNoView;
  uint32_t modTime = 0;
  Util::TString docNumber;
  uint32_t batch = 0;
  uint32_t flags = 0;  // Only kHeaderFlagBits are stored.
  float exchangeRate = 1.0f;
};

// The view given to a read is a hint of what to expect, or kNoView.
class VXTOOLS_IMPORT MasterType : public MasterFields {
 public:
  explicit MasterType(FeatureType = kFeatureGeneral) {}

  TViewType GetView() const { return view; }
  uint32_t GetModTime() const { return modTime; }

  bool Read(uint32_t transNum, TViewType view = kNoView, MasterReadMask mask = kReadForEditing);
  bool ReadMemorized(uint32_t transNum, TViewType view = kNoView, MasterReadMask mask = kReadForEditing);

  // Gives a header with the number 0 a new one. The modification time becomes the present, but always later
  // than the stored one.
  bool Write();
  bool WriteMemorized();

  // False also when there is no such header. Its lines stay.
  bool Delete();
  bool DeleteMemorized();

  // The numbers of a live transaction's lines: its main line, then the others in order.
  static bool ReadTargNums(uint32_t transNum, std::vector<uint32_t>* targNums);

  // False when the database failed. For a missing header the answer is true, and the time -1.
  static bool RetrieveModTime(uint32_t transNum, TViewType* view, uint32_t* modTime);
};

VXTOOLS_IMPORT bool MasterExists(uint32_t transNum, TViewType view);

struct TargFields {
  uint32_t number = 0;
  uint32_t master = 0;
  TViewType view = kNoView;
  TargFTypeType type = kPlainLine;
  int32_t writeCount = 0;

  DateType32 date;
  DateType32 dueDate;
  Util::TString docNumber;
  uint32_t account = 0;
  uint32_t name = 0;
  uint32_t item = 0;
  uint32_t inventoryRecordId = 0;

  BalType amount = BalType::Empty();
  BalType cost = BalType::Empty();
  BalType quantity = BalType::Empty(kBalQuantity);

  // A write takes the batch and kHeaderFlagBits from the header, and kOpeningBalanceFlag from the view.
  //
  // A transaction has exactly one main line. Its first line becomes that; a line written with kMainLineFlag
  // takes over; and when the main line goes, the line with the lowest number does.
  uint32_t flags = 0;
  uint32_t batch = 0;

  Util::TString customValues;  // By position, with a NUL between them.
};

class VXTOOLS_IMPORT TargType : public TargFields {
 public:
  TargType() = default;
  TargType(uint32_t targNum, FeatureType, ReadFailSafeType, TViewType viewHint) { Read(targNum, viewHint); }

  uint32_t GetThisTarg() const { return number; }
  uint32_t GetMaster() const { return master; }
  TViewType GetView() const { return view; }
  int32_t GetWriteCount() const { return writeCount; }

  void SetThisTarg(uint32_t targNum) { number = targNum; }
  void SetInventoryRecordId(uint32_t id) { inventoryRecordId = id; }
  void SetType(TargFTypeType newType) { type = newType; }
  void SetAmount(const BalType& newAmount) { amount = newAmount; }

  // The values of the item's custom fields on this line, at positions 0 to 14. One that is too long is cut.
  const char* GetCustFieldDataAt(int position) const;
  void SetCustFieldDataAt(int position, const char* value);

  bool Read(uint32_t targNum, TViewType view = kNoView);
  bool ReadMemorized(uint32_t targNum, TViewType view = kNoView);

  // Stores the line under `targNum`, or for 0 under a new number, with a write count one above the stored
  // one. Afterwards the object is the line as stored.
  bool Write(uint32_t targNum);
  bool WriteMemorized(uint32_t targNum);

  // False also when there is no such line.
  bool Delete();
  bool DeleteMemorized();

  // False when the database failed. For a missing line the answer is true, and the count -1.
  static bool RetrieveViewAndWriteCount(uint32_t targNum, TViewType* view, int32_t* writeCount);
};

// What the two record buffers share: the room for a stored form.
class VXTOOLS_IMPORT TransactionRecordBuffer : public DBBuf {
 public:
  void* GetFlippedWriteBufferPtr(bool flip, int16_t* size) override;
  void* GetReadBufferPtr(int16_t* size) override;
  bool ReleaseAndFlipReadBufferPtr(bool flip, int16_t size) override;

 private:
  // The length of the stored form, or kRefusedRecordSize.
  virtual int16_t Pack(char* stored) const = 0;
  virtual bool Unpack(const char* stored, int16_t size) = 0;

  char m_stored[MAX_CI_RECORD_SIZE];
};

// The record must outlive its buffer.
class VXTOOLS_IMPORT MasterRecordBuffer : public TransactionRecordBuffer {
 public:
  explicit MasterRecordBuffer(MasterType* master) : m_master(master) {}
  MasterType* GetMasterPtr() const { return m_master; }

 private:
  int16_t Pack(char* stored) const override;
  bool Unpack(const char* stored, int16_t size) override;

  MasterType* m_master;
};

class VXTOOLS_IMPORT TargTypeRecordBuffer : public TransactionRecordBuffer {
 public:
  explicit TargTypeRecordBuffer(TargType* line) : m_line(line) {}
  TargType* GetTargPtr() const { return m_line; }

 private:
  int16_t Pack(char* stored) const override;
  bool Unpack(const char* stored, int16_t size) override;

  TargType* m_line;
};
