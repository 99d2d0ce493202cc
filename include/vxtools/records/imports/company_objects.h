// The company file as the application's object model shows it: named streams and message lists.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vxplatform/com.h"
#include "vxtools/export.h"

// The numbered elements of one named stream, each a run of bytes. Every failure throws _com_error. A change
// is part of the open transaction, or else on disk when the call returns.
class VXTOOLS_IMPORT IStreamElements {
 public:
  virtual ~IStreamElements() = default;

  virtual bool Exists(uint32_t element) = 0;

  // The elements that exist, ascending. There may be gaps.
  virtual std::vector<uint32_t> GetNumbers() = 0;

  // Copies up to `size` bytes from the element's start and answers how many; 0 for a missing element.
  virtual uint32_t Read(uint32_t element, void* data, uint32_t size) = 0;

  // Creates the element if it is missing. Its other bytes stay, and a gap before `offset` holds zeros.
  virtual void Write(uint32_t element, uint32_t offset, const void* data, uint32_t size) = 0;

  virtual void Delete(uint32_t element) = 0;
};

class VXTOOLS_IMPORT ICompanyFile {
 public:
  // The company file of the current database manager. Throws _com_error when none is open.
  static std::shared_ptr<ICompanyFile> GetOpen();

  virtual ~ICompanyFile() = default;

  // A name that was never used has no elements. Throws _com_error once the file is closed.
  virtual std::shared_ptr<IStreamElements> GetStreamElements(const char* name) = 0;
};

inline constexpr IID IID_IMessageListCallback = {
    0x8554C94F, 0xCCE1, 0x4B6E, {0x8C, 0xB6, 0xE2, 0x3B, 0x6E, 0x2B, 0xBB, 0x9A}};

// Hears of the changes made through the list that it is registered with.
class VXTOOLS_IMPORT IMessageListCallback : public IUnknown {
 public:
  virtual void OnMessageAdded(int32_t id) = 0;
  virtual void OnMessageRemoved(int32_t id) = 0;

 protected:
  ~IMessageListCallback() = default;
};

// A list of texts kept in the company file.
class VXTOOLS_IMPORT IMessageList : public IUnknown {
 public:
  struct Message {
    int32_t id;
    std::string text;
  };

  // Opens the list of that owner and name. `*list` is null, or holds one reference for the caller.
  static HRESULT Create(const char* owner, const char* name, IMessageList** list);

  // A list has one callback at most, and holds a reference to it until it is unregistered or replaced.
  virtual HRESULT RegisterCallback(IMessageListCallback* callback) = 0;
  virtual HRESULT UnregisterCallback() = 0;

  virtual HRESULT Add(const char* text, int32_t* id) = 0;

  // S_FALSE when the list has no such message.
  virtual HRESULT Remove(int32_t id) = 0;

  // Oldest first.
  virtual HRESULT GetMessages(std::vector<Message>* messages) = 0;

 protected:
  ~IMessageList() = default;
};
