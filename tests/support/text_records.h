// Records that hold a short text, written and read straight through a session. The file has numeric keys.
#pragma once

#include <string>
#include <string_view>

#include "vxtools/records/borrowed_session.h"
#include "vxtools/transactions/transaction_manager.h"

namespace Support {

inline constexpr int16_t kTextRecordsFile = 100;

inline VXDBRetCode PutText(int32_t number, std::string_view text, IDBManager* manager = nullptr) {
  const int32_t key = 0;
  return BorrowedSession(manager)->Write(kTextRecordsFile, &key, number, text.data(),
                                         static_cast<int16_t>(text.size()), false);
}

// The record's text, or the session's answer in brackets.
inline std::string GetText(int32_t number, IDBManager* manager = nullptr) {
  const int32_t key = 0;
  char text[100];
  const BorrowedSession session(manager);
  const VXDBRetCode answer =
      session->Read(kTextRecordsFile, &key, number, text, sizeof text, kReadExact, false);
  if (answer != kDBOk) return "[" + std::to_string(answer) + "]";
  return std::string(text, session->GetRecordSize(kDeliveredSize));
}

// Writes the record in a unit of work of its own, as an application saves: the transaction manager's answer.
inline int32_t SaveAsUnit(int32_t number, std::string_view text) {
  class WriteText final : public TransactionManager::AtomicUnit {
   public:
    WriteText(int32_t number, std::string_view text) : AtomicUnit(0, 0), m_number(number), m_text(text) {}
    bool Perform() override { return PutText(m_number, m_text) == kDBOk; }

   private:
    int32_t m_number;
    std::string m_text;
  };
  return TransactionManager(new WriteText(number, text)).Execute();
}

}  // namespace Support
