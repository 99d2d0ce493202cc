/*
 * Keeps named lists of messages as rows of the messages table, told apart by owner and list name.
 * Create makes a list for the current opening, and each call that touches rows first asks IsOver.
 * Nothing is cached, so two lists with the same names see the same rows, but a change is reported
 * only to the callback of the list that made it.
 */
#include <utility>

#include "vaultserve/database.h"
#include "vxplatform/counted.h"
#include "vxtools/records/imports/company_objects.h"

namespace Vaultserve {
namespace {

// A list belongs to one opening of the company file, and never reaches into the next file.
class MessageList final : public Platform::Counted<IMessageList> {
 public:
  MessageList(std::string owner, std::string name) : m_owner(std::move(owner)), m_name(std::move(name)) {}

  HRESULT RegisterCallback(IMessageListCallback* callback) override {
    if (!callback) return E_POINTER;
    // Taken before the old one is released: registering the same callback again could otherwise
    // destroy it.
    callback->AddRef();
    UnregisterCallback();
    m_callback = callback;
    return S_OK;
  }

  HRESULT UnregisterCallback() override {
    if (!m_callback) return S_FALSE;
    // The member is null before Release runs, so a call back into this list finds no callback.
    std::exchange(m_callback, nullptr)->Release();
    return S_OK;
  }

  HRESULT Add(const char* text, int32_t* id) override {
    if (!text || !id) return E_POINTER;
    if (IsOver()) return E_UNEXPECTED;
    const std::optional<int64_t> added = Sql().Integer(
        "INSERT INTO messages(owner, list, text) VALUES(?, ?, ?) RETURNING id", m_owner, m_name, text);
    if (!added) return E_FAIL;

    *id = static_cast<int32_t>(*added);
    if (m_callback) m_callback->OnMessageAdded(*id);
    return S_OK;
  }

  HRESULT Remove(int32_t id) override {
    if (IsOver()) return E_UNEXPECTED;
    // An id from another list matches no row, which gives S_FALSE and no callback.
    if (Sql().Run("DELETE FROM messages WHERE id = ? AND owner = ? AND list = ?", id, m_owner, m_name) !=
        kDBOk) {
      return E_FAIL;
    }
    if (Sql().ChangedRows() == 0) return S_FALSE;
    if (m_callback) m_callback->OnMessageRemoved(id);
    return S_OK;
  }

  HRESULT GetMessages(std::vector<Message>* messages) override {
    if (!messages) return E_POINTER;
    messages->clear();
    if (IsOver()) return E_UNEXPECTED;
    Query rows(Sql(), "SELECT id, text FROM messages WHERE owner = ? AND list = ? ORDER BY id", m_owner,
               m_name);
    while (rows.Next())
      messages->push_back({static_cast<int32_t>(rows.Integer(0)), std::string(rows.Text(1))});
    // Next also ends on an error, so the result decides; rows read before it stay in the vector.
    return rows.Result() == kDBOk ? S_OK : E_FAIL;
  }

 private:
  ~MessageList() override { UnregisterCallback(); }

  // A list made at opening 7 answers E_UNEXPECTED once the number is 8.
  bool IsOver() const { return !Sql().IsOpen() || Database::Current().OpeningNumber() != m_opening; }

  const uint64_t m_opening = Database::Current().OpeningNumber();
  std::string m_owner;
  std::string m_name;
  IMessageListCallback* m_callback = nullptr;
};

}  // namespace
}  // namespace Vaultserve

HRESULT IMessageList::Create(const char* owner, const char* name, IMessageList** list) {
  if (!list) return E_POINTER;
  *list = nullptr;
  if (!owner || !name) return E_POINTER;
  // Checked before the constructor, which records the number of the opening.
  if (!Vaultserve::Sql().IsOpen()) return E_UNEXPECTED;
  *list = new Vaultserve::MessageList(owner, name);
  return S_OK;
}
