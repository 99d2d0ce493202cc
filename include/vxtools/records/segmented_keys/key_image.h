// Key images: what the segmented keys over transaction lines are made of.
//
// Byte 0 of an image is its length less one. The segments follow without gaps, with numbers in the machine's
// byte order. The key classes, the queries of DBSegKey and the indexes of the session all keep to the layouts
// here. Nothing is ever read or written beyond the bytes that were given.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "vxbasekit/bal_type.h"
#include "vxtools/export.h"
#include "vxtools/records/imports/entrybase_views.h"
#include "vxtools/values/date_type.h"

enum SegmentedKeyNumber : int {
  kKeyByDate = 2,           // date, account, name, amount, flags, due date, transaction
  kKeyByAccount = 3,        // account, date, view, document number, transaction, amount, flags
  kKeyByName = 4,           // name, date, account, amount, transaction, flags
  kKeyByItem = 13,          // item, date, line, account, amount, cost, quantity, flags
  kKeyOfPayroll = 17,       // name, date, view, flags, line type, due date, amount, item, transaction
  kKeyOfPosted = 18,        // account, view
  kKeyOfUnreconciled = 19,  // account, amount
  kKeyByBatch = 21,         // batch, view, flags
};

// The accounts whose lines kKeyOfUnreconciled covers.
inline constexpr int32_t kReconcilableAccountTypes[] = {0, 2, 3, 4, 6, 7, 8, 9};

enum class KeySegment : uint8_t {
  kNumber,    // 4 bytes, unsigned
  kDate,      // a DateType32
  kView,      // 2 bytes, unsigned
  kText,      // with its NUL
  kAmount,    // a BalType
  kFlagWord,  // 4 bytes
};

// Empty for a number that is no key.
VXTOOLS_API std::span<const KeySegment> SegmentsOfKey(int keyNumber);

inline size_t KeyImageLength(const char* image) { return size_t{static_cast<unsigned char>(image[0])} + 1; }

using AmountComparator = int (*)(const BalType*, const BalType*);

struct KeyOrder {
  AmountComparator compareAmounts;

  // Otherwise flag words that differ answer -1, whichever is the larger.
  bool ordersFlagWords = false;
};

// Negative, 0 or positive, by the first of `segments` that differs. Texts compare by their unsigned bytes.
VXTOOLS_API int CompareKeyImages(std::span<const KeySegment> segments, std::string_view a, std::string_view b,
                                 const KeyOrder& order);

// Takes the segments one after the other. What the image lacks reads as zeros.
class KeyImageReader {
 public:
  explicit KeyImageReader(std::string_view image) : m_rest(image) { Skip(1); }

  uint32_t Number() { return Take<uint32_t>(); }
  DateType32 Date() { return Take<DateType32>(); }
  uint16_t View() { return Take<uint16_t>(); }
  BalType Amount() { return Take<BalType>(); }

  std::string_view Text() {
    const std::string_view text = m_rest.substr(0, m_rest.find('\0'));
    Skip(text.size() + 1);
    return text;
  }

 private:
  void Skip(size_t count) { m_rest.remove_prefix(std::min(count, m_rest.size())); }

  template <class Segment>
  Segment Take() {
    Segment segment{};
    if (m_rest.size() >= sizeof segment) std::memcpy(&segment, m_rest.data(), sizeof segment);
    Skip(sizeof segment);
    return segment;
  }

  std::string_view m_rest;
};

// Clears `image`, and puts the segments into it one after the other. The length is that of `image`, unless
// the key has a text: then it is that of the segments.
class VXTOOLS_API KeyImageWriter {
 public:
  KeyImageWriter(int keyNumber, std::span<char> image);

  // Also for a flag word.
  KeyImageWriter& Number(uint32_t number) { return Put(number); }
  KeyImageWriter& Date(DateType32 date) { return Put(date); }
  KeyImageWriter& View(TViewType view) { return Put(static_cast<uint16_t>(view)); }
  KeyImageWriter& Amount(const BalType& amount) { return Put(amount); }

  // Cut so that the later segments fit.
  KeyImageWriter& Text(std::string_view text);

 private:
  template <class Segment>
  KeyImageWriter& Put(const Segment& segment) {
    if (m_size + sizeof segment <= m_image.size()) std::memcpy(&m_image[m_size], &segment, sizeof segment);
    m_size += sizeof segment;
    return *this;
  }

  int m_keyNumber;
  std::span<char> m_image;
  size_t m_size = 1;
};
