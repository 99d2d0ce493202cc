// Storeentries: the links between transactions, such as a payment and the invoice that it pays.
//
// A link leads from transaction 1 to transaction 2, and is found under transaction 1: in both kinds of
// company file DBKey(kLinksFile, transaction) walks them, into a DataDictRecordBuffer over a LinkRecord. The
// way back is a link of its own, the sibling.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "vxbasekit/bal_type.h"
#include "vxbasekit/status.h"
#include "vxbasekit/tstring.h"
#include "vxtools/export.h"
#include "vxtools/values/date_type.h"

class DataDictInfo;

enum LinkTypeType : int32_t { kNoLinkType = 0 };

// A link in memory. Its own number and transaction 1 are the record number and the key.
struct LinkRecord {
  enum Flag : uint32_t {
    kTypeBits = 0x03F,  // A LinkTypeType.
    kSecondary = 0x040,
    kDirect = 0x080,
    kFirstIsSource = 0x100,
    kBillCreditPrinted = 0x200,
    kInformationOnly = 0x400,
  };

  int32_t target1 = 0;
  int32_t target2 = 0;
  int32_t transaction2 = 0;
  BalType amount = BalType::Empty(kBalQuantity);
  DateType32 date;
  int32_t sibling = 0;
  uint32_t flags = 0;
  int32_t billPayment = 0;
};

VXTOOLS_IMPORT const DataDictInfo& LinkDictionary();

// Adds or replaces a link. Deleting one that is not there answers false.
VXTOOLS_IMPORT bool WriteTransactionLink(int32_t transaction1, int32_t linkId, const LinkRecord& link);
VXTOOLS_IMPORT bool DeleteTransactionLink(int32_t transaction1, int32_t linkId);

// A link as an SQL-served file gives it, with amounts and date in the query engine's texts.
struct IDBTransactionLink {
  struct Side {
    int32_t transaction = 0;
    int32_t target = 0;
    int16_t view = 0;
    float exchangeRate = 1.0f;
  };

  int32_t id = 0;
  Side first;
  Side second;
  Util::TString amount;
  Util::TString quantity;
  std::optional<Util::TString> date;
  int32_t sibling = 0;
  int32_t billPayment = 0;

  LinkTypeType type = kNoLinkType;
  bool isSecondary = false;
  bool isDirect = false;
  bool firstIsSource = false;
  bool isBillCreditPrinted = false;
  bool isInformationOnly = false;
};

class VXTOOLS_IMPORT IDBTransactionLinkList {
 public:
  // The links of a transaction, or for 0 all, by transaction and number. After a failure the list is empty.
  Util::Status Load(int32_t transaction);

  int32_t GetCount() const { return static_cast<int32_t>(m_links.size()); }

  // Null outside the list.
  const IDBTransactionLink* GetAt(int32_t index) const {
    return index >= 0 && index < GetCount() ? &m_links[static_cast<size_t>(index)] : nullptr;
  }

 private:
  std::vector<IDBTransactionLink> m_links;
};
