// Holds one message list of the company file, and the callback through which it tells of its changes.
#pragma once

#include <atomic>
#include <cstdint>

#include "vxplatform/text/cstring.h"
#include "vxtools/export.h"
#include "vxtools/records/imports/company_objects.h"

// The base of a callback. Make it with `new`: it starts without references, and deletes itself when the last
// one is released. So does a copy.
class VXTOOLS_API CDBMessageListCallback : public IMessageListCallback {
 public:
  HRESULT QueryInterface(const IID& id, void** object) override;
  uint32_t AddRef() override;
  uint32_t Release() override;

 protected:
  CDBMessageListCallback() = default;
  CDBMessageListCallback(const CDBMessageListCallback&) {}
  CDBMessageListCallback& operator=(const CDBMessageListCallback&) { return *this; }
  virtual ~CDBMessageListCallback();

 private:
  std::atomic<uint32_t> m_references = 0;
};

class VXTOOLS_API CDBMessageList {
 public:
  CDBMessageList() = default;
  ~CDBMessageList() { TermMessageList(); }
  CDBMessageList(const CDBMessageList&) = delete;
  CDBMessageList& operator=(const CDBMessageList&) = delete;

  // Opens the list and registers `callback`, if there is one, to which the list then holds a reference. Does
  // nothing, and answers S_OK, when a list is held already or the company file is closing.
  HRESULT CreateMessageList(const CString& owner, const CString& name, CDBMessageListCallback* callback);

  // Lets go of the list and of the callback. Answers S_OK.
  HRESULT TermMessageList();

  // Null when none is held. No reference is added.
  IMessageList* GetMessageList() const { return m_list; }

 private:
  IMessageList* m_list = nullptr;
  bool m_hasCallback = false;
};
