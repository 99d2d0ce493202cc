#include "vxtools/records/message_list.h"

#include <utility>

#include "vxtools/core/imports/runframe.h"

CDBMessageListCallback::~CDBMessageListCallback() = default;

HRESULT CDBMessageListCallback::QueryInterface(const IID& id, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (id != IID_IMessageListCallback && id != IID_IUnknown) return E_NOINTERFACE;
  *object = static_cast<IMessageListCallback*>(this);
  AddRef();
  return S_OK;
}

uint32_t CDBMessageListCallback::AddRef() { return ++m_references; }

uint32_t CDBMessageListCallback::Release() {
  const uint32_t left = --m_references;
  if (left == 0) delete this;
  return left;
}

HRESULT CDBMessageList::CreateMessageList(const CString& owner, const CString& name,
                                          CDBMessageListCallback* callback) {
  if (m_list != nullptr || SystemIsClosing()) return S_OK;
  const HRESULT result = IMessageList::Create(owner, name, &m_list);
  if (SUCCEEDED(result) && m_list != nullptr && callback != nullptr) {
    m_hasCallback = true;
    m_list->RegisterCallback(callback);
  }
  return result;
}

HRESULT CDBMessageList::TermMessageList() {
  if (IMessageList* list = std::exchange(m_list, nullptr)) {
    if (std::exchange(m_hasCallback, false)) list->UnregisterCallback();
    list->Release();
  }
  return S_OK;
}
