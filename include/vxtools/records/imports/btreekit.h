// Btreekit, the indexed-file library under the database manager: the callbacks that it needs of us, and the
// two classes of its own that we pass on to our users.
#pragma once

#include <cstdint>
#include <cstring>

#include "vxtools/export.h"

class BalType;
struct BalTypeLegacy_6Bytes;

enum NetworkMsgTag : int32_t {
  kLockWaitBegins = 0,
  kLockWaitEnds = 1,
  kLockWaitGoesOn = 2,
};

class VXTOOLS_IMPORT CBTreeKitManager {
 public:
  // A comparator answers negative, 0 or positive; a flip reverses the byte order in place.
  template <class Amount>
  struct AmountKeyCallBacks {
    int (*compare)(const Amount*, const Amount*) = nullptr;
    void (*flip)(Amount*) = nullptr;
  };
  using TextCompare = int (*)(const char*, const char*);

  // Called when a wait for another user's write begins, at each retry (with the failure code of the last
  // attempt), and when it ends. Its answer is not used.
  using NetworkLockingCallback = int (*)(NetworkMsgTag message, uint32_t code, int attempt);

  static void SetLegacyAmountKeyCallBack(int (*compare)(const BalTypeLegacy_6Bytes*,
                                                        const BalTypeLegacy_6Bytes*),
                                         void (*flip)(BalTypeLegacy_6Bytes*));
  static void SetAmountKeyCallBack(int (*compare)(const BalType*, const BalType*), void (*flip)(BalType*));
  static void SetNoCaseKeyCallBack(TextCompare compare);
  static void SetNetworkLockingCallback(NetworkLockingCallback callback);

  // What was set; null until then.
  static AmountKeyCallBacks<BalTypeLegacy_6Bytes> GetLegacyAmountKeyCallBack();
  static AmountKeyCallBacks<BalType> GetAmountKeyCallBack();
  static TextCompare GetNoCaseKeyCallBack();
  static NetworkLockingCallback GetNetworkLockingCallback();
};

// The control block of an index file.
class IndexFileBlock {
 public:
  static constexpr int32_t kDefaultNodeSize = 4096;

  IndexFileBlock() = default;
  IndexFileBlock(int32_t nodeSize, int32_t nodeCount, int32_t imageBufferSize)
      : m_nodeSize(nodeSize), m_nodeCount(nodeCount), m_imageBufferSize(imageBufferSize) {}

  int32_t GetNodeSize() const { return m_nodeSize; }
  int32_t GetImageBufferSize() const { return m_imageBufferSize; }
  int32_t GetDefaultNodeSize() const { return kDefaultNodeSize; }
  int64_t GetDataFileSize() const { return int64_t{m_nodeSize} * m_nodeCount; }

 private:
  int32_t m_nodeSize = kDefaultNodeSize;
  int32_t m_nodeCount = 0;
  int32_t m_imageBufferSize = 0;
};

// One index node: a view of its disk image, which the caller owns. The fields need an image.
class node {
 public:
  // The image's fields; its keys follow them.
  static constexpr int kHeaderSize = 18;

  node() = default;
  node(char* diskImage, int32_t nodeSize) : m_diskImage(diskImage), m_nodeSize(nodeSize) {}

  int32_t get_first_child() const { return Get<int32_t>(kFirstChild); }
  int32_t get_next() const { return Get<int32_t>(kNext); }
  int32_t get_previous() const { return Get<int32_t>(kPrevious); }
  int16_t get_level() const { return Get<int16_t>(kLevel); }
  int16_t get_count() const { return Get<int16_t>(kCount); }
  int16_t get_free() const { return Get<int16_t>(kFree); }

  void set_first_child(int32_t value) { Set(kFirstChild, value); }
  void set_next(int32_t value) { Set(kNext, value); }
  void set_previous(int32_t value) { Set(kPrevious, value); }
  void set_level(int16_t value) { Set(kLevel, value); }
  void set_count(int16_t value) { Set(kCount, value); }
  void set_free(int16_t value) { Set(kFree, value); }

  int32_t get_nodesize() const { return m_nodeSize; }
  char* get_diskimage() const { return m_diskImage; }
  char* get_keystr() const { return m_diskImage ? m_diskImage + kHeaderSize : nullptr; }
  void clear_diskimage() { m_diskImage = nullptr; }

 private:
  enum Offset { kFirstChild = 0, kNext = 4, kPrevious = 8, kLevel = 12, kCount = 14, kFree = 16 };

  template <class Field>
  Field Get(Offset offset) const {
    Field value;
    std::memcpy(&value, m_diskImage + offset, sizeof value);
    return value;
  }

  template <class Field>
  void Set(Offset offset, Field value) {
    std::memcpy(m_diskImage + offset, &value, sizeof value);
  }

  char* m_diskImage = nullptr;
  int32_t m_nodeSize = 0;
};
