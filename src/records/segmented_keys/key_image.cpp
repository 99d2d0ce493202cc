#include "vxtools/records/segmented_keys/key_image.h"

#include <compare>

namespace {

using enum KeySegment;

constexpr KeySegment kByDate[] = {kDate, kNumber, kNumber, kAmount, kFlagWord, kDate, kNumber};
constexpr KeySegment kByAccount[] = {kNumber, kDate, kView, kText, kNumber, kAmount, kFlagWord};
constexpr KeySegment kByName[] = {kNumber, kDate, kNumber, kAmount, kNumber, kFlagWord};
constexpr KeySegment kByItem[] = {kNumber, kDate, kNumber, kNumber, kAmount, kAmount, kAmount, kFlagWord};
constexpr KeySegment kOfPayroll[] = {kNumber, kDate,   kView,   kFlagWord, kFlagWord,
                                     kDate,   kAmount, kNumber, kNumber};
constexpr KeySegment kOfPosted[] = {kNumber, kView};
constexpr KeySegment kOfUnreconciled[] = {kNumber, kAmount};
constexpr KeySegment kByBatch[] = {kNumber, kView, kFlagWord};

constexpr size_t kLongestImage = 256;

// Of a text, when it is empty.
constexpr size_t SizeOf(KeySegment segment) {
  switch (segment) {
    case kView: return sizeof(uint16_t);
    case kText: return 1;
    case kAmount: return sizeof(BalType);
    default: return sizeof(uint32_t);
  }
}

int SignOf(std::strong_ordering order) { return (order > 0) - (order < 0); }

int CompareNext(KeySegment segment, KeyImageReader& a, KeyImageReader& b, const KeyOrder& order) {
  switch (segment) {
    case kView: return SignOf(a.View() <=> b.View());
    case kText: return SignOf(a.Text() <=> b.Text());
    case kAmount: {
      const BalType first = a.Amount(), second = b.Amount();
      return order.compareAmounts(&first, &second);
    }
    case kFlagWord:
      if (!order.ordersFlagWords) return a.Number() == b.Number() ? 0 : -1;
      [[fallthrough]];
    default: return SignOf(a.Number() <=> b.Number());
  }
}

}  // namespace

std::span<const KeySegment> SegmentsOfKey(int keyNumber) {
  switch (keyNumber) {
    case kKeyByDate: return kByDate;
    case kKeyByAccount: return kByAccount;
    case kKeyByName: return kByName;
    case kKeyByItem: return kByItem;
    case kKeyOfPayroll: return kOfPayroll;
    case kKeyOfPosted: return kOfPosted;
    case kKeyOfUnreconciled: return kOfUnreconciled;
    case kKeyByBatch: return kByBatch;
    default: return {};
  }
}

int CompareKeyImages(std::span<const KeySegment> segments, std::string_view a, std::string_view b,
                     const KeyOrder& order) {
  KeyImageReader first(a), second(b);
  for (const KeySegment segment : segments) {
    if (const int result = CompareNext(segment, first, second, order); result != 0) return result;
  }
  return 0;
}

KeyImageWriter::KeyImageWriter(int keyNumber, std::span<char> image)
    : m_keyNumber(keyNumber), m_image(image.first(std::min(image.size(), kLongestImage))) {
  std::ranges::fill(image, '\0');
  if (!m_image.empty()) m_image[0] = static_cast<char>(m_image.size() - 1);
}

KeyImageWriter& KeyImageWriter::Text(std::string_view text) {
  size_t shortest = 1;
  for (const KeySegment segment : SegmentsOfKey(m_keyNumber)) shortest += SizeOf(segment);

  if (shortest <= m_image.size()) {
    const size_t length = std::min({text.find('\0'), text.size(), m_image.size() - shortest});
    text.copy(&m_image[m_size], length);
    m_image[0] = static_cast<char>(shortest + length - 1);
    m_size += length;
  }
  ++m_size;
  return *this;
}
