// Namebase's elements of the editable lists (accounts, names, items ...), which records refer to by number.
//
// An element object holds one element as it was when the object was loaded; loading and copying are cheap,
// because the data is shared until it is edited. An object that holds no element is not valid, and answers
// with the values of a new record.
//
//   CAccnt account(recNum);
//   LockReturnInfoType info;
//   if (account.AcquireWriteLock(&info)) {
//     account.Edit().number = "1010";
//     account.WriteToDisk();
//     account.ReleaseWriteLock();
//   }
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "vxbasekit/block_object.h"
#include "vxbasekit/tstring.h"
#include "vxtools/export.h"
#include "vxtools/records/imports/lists.h"
#include "vxtools/transactions/lock_result.h"

// The room for each text with its NUL.
inline constexpr int kElementNameSize = 42;
inline constexpr int kElementDescriptionSize = 4096;
inline constexpr int kCustomValueSize = 32;

// Stands between the levels of a qualified name, and in no name.
inline constexpr char kLevelSeparator = ':';
// The middle dot that stands between an account's number and its name.
inline constexpr char kAccountNumberSeparator = '\xB7';

// What the memory record of every list begins with. Where an interface passes a memory record as void*, that
// is the address of the list's own record type, and so of this too.
struct EdListRecord {
  Util::TString name;
  int32_t parent = 0;
  int32_t type = 0;  // The account type, name type, item type ...
  bool inactive = false;
  bool sortsLast = false;
  uint32_t timeStamp = 0;  // When it was first and last written. WriteToDisk sets both.
  uint32_t modTimeStamp = 0;
  Util::TString description;
  std::vector<Util::TString> customValues;  // Of names and items, by position. Missing ones are empty.
};

enum EdlistShowNameTag : int32_t { kShowName = 0, kShowDescription = 1, kShowNameAndDescription = 2 };

enum EdListWriteType : int32_t {
  kWriteAndAnnounce = 2,
  kWriteQuietly = 3,  // This process's listeners are not told; other users are.
};

class VXTOOLS_IMPORT CAbstractEdListElement : public Util::BlockObject {
 public:
  // Gives up the locks that the object still holds.
  virtual ~CAbstractEdListElement();

  // ---- Which element it is

  EdListTag* GetEdList() const { return m_list; }
  VxEnumerations::EdListTypeType GetKind() const { return m_list ? m_list->type : VxEnumerations::kNoList; }
  // 0 for no element. An object keeps a number under which nothing is stored, but is not valid.
  int32_t GetRecNum() const { return m_recNum; }
  bool IsValid() const { return m_version != 0; }

  bool operator==(const CAbstractEdListElement& other) const {
    return m_list == other.m_list && m_recNum == other.m_recNum;
  }

  // Loads an element, or the same one afresh. Edits are dropped, and locks on another element given up.
  void SetRecNum(int32_t recNum);
  // The same for the element that a stored record names.
  virtual void SetRecNumFromDisk(int32_t recNum);
  // The same for a scratch object. One that has not been marked as such fails a check and stays as it is.
  void ClearElementForReUse(int32_t recNum);
  void SetIsOKForClear(bool ok) { m_okForClear = ok; }
  // Loads the element with these names from the top down, joined by ':'. Case is ignored. False, with nothing
  // changed, when there is none.
  bool FindByName(std::string_view qualifiedName);

  // ---- What it holds

  const EdListRecord& Record() const { return *m_record; }
  const char* GetName() const { return m_record->name.c_str(); }
  int32_t GetTypeCode() const { return m_record->type; }
  bool SortsLast() const { return m_record->sortsLast; }
  uint32_t GetTimeStamp() const { return m_record->timeStamp; }
  uint32_t GetModTimeStamp() const { return m_record->modTimeStamp; }
  // A custom field's value by its position: 0 to 29 for names and 0 to 14 for items.
  const char* GetCustFieldData(int16_t position) const;

  // 0 at the top.
  int32_t GetParent() const { return m_record->parent; }
  int16_t GetSublevel() const;
  // In view order, from 1; 0 when the object is not valid.
  int32_t GetIndexPosition() const;

  // The names from the top down, joined by ':'. Accounts follow the preferences for numbers and for showing
  // the lowest subaccount only.
  Util::TString GetQualifiedName() const;
  // Its last level: the name, and for an account the number that the preferences show.
  Util::TString GetFullName() const;
  // The qualified name as it would be if element `recNum`, this one or an ancestor, were called `name`.
  Util::TString GetQualifiedNameWithData(int32_t recNum, std::string_view name) const;
  // The qualified name, the description, or both with " - " between. The name stands in for an empty
  // description.
  Util::TString GetNameAndDescription(EdlistShowNameTag show) const;

  // ---- Changing it

  // The object's own copy of the record, good until the object is next copied, loaded or written.
  EdListRecord& Edit();
  // A value that is too long is cut.
  void SetCustFieldData(int16_t position, std::string_view value);

  // Stores the object in a write bracket; with record number 0, as a new element whose number it takes.
  // Unless it holds one of the element's locks, it takes the write lock meanwhile. False, with nothing
  // stored, when that is refused, when the element has changed since the object was loaded, when a text is
  // too long or the name empty or with a ':', and when the parent is missing or the element's own descendant.
  // If an enclosing bracket is rolled back, so is the list, and the object must be loaded again.
  bool WriteToDisk(EdListWriteType how = kWriteAndAnnounce);
  // The same to remove the element, which must have no children. The object is then not valid.
  bool DeleteFromDisk();

  // ---- Locks. Each successful acquire is one hold, and copies of the object do not share them.

  // The right to edit. It is refused as IN_USE, as RECORD_GONE, or as CHANGED when the object is older than
  // the stored element: the list is up to date then, so load the object again.
  bool AcquireWriteLock(LockReturnInfoType* info) { return AcquireWriteLock(info, kForEditing); }
  void ReleaseWriteLock();
  // The right to change the element in the course of a write, whoever is editing it. An object that is older
  // than the stored element is granted it, and the lock says that fields need merging.
  bool AcquireInternalLock(LockReturnInfoType* info);
  void ReleaseInternalLock();

  // The lock that the object holds, with one more reference for the caller; null when it holds none.
  EdListWriteLock* CopyWriteLock() const;
  EdListInternalLock* CopyInternalLock() const;

 protected:
  CAbstractEdListElement(EdListTag* list, int32_t recNum);
  // A bare reference by number, of no list.
  explicit CAbstractEdListElement(int32_t recNum = 0)
      : m_recNum(recNum), m_record(std::make_shared<EdListRecord>()) {}
  CAbstractEdListElement(const CAbstractEdListElement& other)
      : m_list(other.m_list),
        m_recNum(other.m_recNum),
        m_version(other.m_version),
        m_record(other.m_record) {}
  CAbstractEdListElement& operator=(const CAbstractEdListElement& other);

 private:
  template <class Lock>
  struct Holds {
    Lock* lock = nullptr;
    int count = 0;
  };

  enum LockPurpose { kForEditing, kForOneWrite };

  bool AcquireWriteLock(LockReturnInfoType* info, LockPurpose purpose);
  void ReleaseAllLocks();
  LockStatus CompareWithList(bool lockIsNew) const;
  bool Store(std::shared_ptr<EdListRecord> record, EdListWriteType how);

  EdListTag* m_list = nullptr;
  int32_t m_recNum;
  uint32_t m_version = 0;  // The header's, when the object was loaded.
  std::shared_ptr<const EdListRecord> m_record;
  Holds<EdListWriteLock> m_writeHolds;
  Holds<EdListInternalLock> m_internalHolds;
  bool m_okForClear = false;
};

// The element class of one list, whose memory record is `Data`.
template <VxEnumerations::EdListTypeType List, class Data = EdListRecord>
class VXTOOLS_IMPORT EdListElement : public CAbstractEdListElement {
 public:
  using RecordType = Data;
  static constexpr VxEnumerations::EdListTypeType kListType = List;

  // Holds no element.
  explicit EdListElement(FeatureType = kFeatureGeneral) : EdListElement(0) {}
  explicit EdListElement(int32_t recNum, FeatureType = kFeatureGeneral)
      : CAbstractEdListElement(EdListTypeToList(List), recNum) {}

  const Data& Record() const { return static_cast<const Data&>(CAbstractEdListElement::Record()); }
  Data& Edit() { return static_cast<Data&>(CAbstractEdListElement::Edit()); }
};

// Between the two, the views of the lists are not told to refresh. Pairs nest.
VXTOOLS_IMPORT void EdListRefreshSuspendNotification();
VXTOOLS_IMPORT void EdListRefreshResumeNotification();
