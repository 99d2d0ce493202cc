/*
 * Decodes BER by walking a flat template of entries and the input side by side. BERReadElement
 * splits one element off the input; Decoder matches it against an entry, descends into groups and
 * wrappers, and then stores the value through the entry's converter into the caller's slot. Stored
 * items point into the input, so it must outlive them. Slots are filled as the walk goes on, so
 * after a failure some may already be written.
 */
#include "ber/decoder.h"

#include "base/results.h"
#include "vxtoolkit/status.h"

namespace Toolkit {
namespace {

constexpr uint8_t kClassBits = 0xC0;
constexpr uint8_t kHighTagNumber = 0x1F;
constexpr uint8_t kTopBit = 0x80;
constexpr uint8_t kIndefiniteLength = 0x80;
constexpr size_t kMaxLengthOctets = 4;
constexpr size_t kEndOfContentsSize = 2;
constexpr uint32_t kMaxUnusedBits = 7;
// Nine bits: an identifier octet and one bit above it, so a type beyond 0xFF equals no octet from
// the input.
constexpr uint32_t kEntryTypeBits = 0x1FF;

uint32_t BigEndianValue(Bytes octets) {
  uint32_t value = 0;
  for (const uint8_t octet : octets) value = value << 8 | octet;
  return value;
}

struct Header {
  size_t identifierSize;
  size_t size;
  bool isIndefinite;
  size_t contentSize;  // 0 when indefinite.
};

// A definite length is checked against the input.
int ReadHeader(Bytes input, Header& header) {
  if (input.empty()) return kBERTruncated;
  size_t next = 1;
  // A tag number of 31 or more continues in further octets, and the last has its top bit clear: 1F
  // 81 01 gives an identifier size of 3.
  if ((input[0] & kHighTagNumber) == kHighTagNumber) {
    do {
      if (next == input.size()) return kBERTruncated;
    } while (input[next++] & kTopBit);
  }
  if (next == input.size()) return kBERTruncated;

  const uint8_t first = input[next];
  header = {.identifierSize = next, .size = next + 1, .isIndefinite = first == kIndefiniteLength};
  // Only constructed content can be indefinite, since its end is found by reading the elements
  // inside it.
  if (header.isIndefinite) return input[0] & kBERConstructed ? kBEROk : kBERMalformed;

  header.contentSize = first;
  if (first & kTopBit) {
    // In the long form the low bits count the length octets: 82 01 00 means two octets and a
    // length of 256. The limit of four keeps the value within BigEndianValue's 32 bits.
    const size_t lengthOctets = first - kTopBit;
    if (lengthOctets > kMaxLengthOctets) return kBERMalformed;
    if (header.size + lengthOctets > input.size()) return kBERTruncated;
    header.contentSize = BigEndianValue(input.subspan(header.size, lengthOctets));
    header.size += lengthOctets;
  }
  return header.size + header.contentSize > input.size() ? kBERTruncated : kBEROk;
}

// Finds the end-of-contents octets that close the content with which `input` begins.
int MeasureIndefiniteContent(Bytes input, size_t& contentSize) {
  size_t position = 0;
  // An indefinite element has a content size of 0, so the loop steps inside it, while a definite
  // one is skipped whole. For 30 80 04 01 AA 00 00 00 00 the depth goes 2, 2, 1, 0 and the
  // position ends at 9, so the content has 7 octets.
  for (size_t depth = 1; depth != 0;) {
    Header header;
    TOOLKIT_TRY(ReadHeader(input.subspan(position), header));
    if (header.isIndefinite) ++depth;
    // Reading the second octet is within bounds, because ReadHeader succeeds only when at least
    // two are present.
    if (input[position] == 0 && input[position + 1] == 0) --depth;
    position += header.size + header.contentSize;
  }
  contentSize = position - kEndOfContentsSize;
  return kBEROk;
}

using Entry = CryptoBERTemplateEntry;

uint32_t TypeOf(const Entry& entry) { return entry.flags & kEntryTypeBits; }

// Besides sequences and sets, a constructed entry with an implicit tag is a group: the tag
// replaces the inner identifier, and the children follow directly.
bool IsGroup(const Entry& entry) {
  return TypeOf(entry) == kBERSequence || TypeOf(entry) == kBERSet ||
         ((entry.flags & kBERConstructed) && (entry.flags & kBERImplicit));
}

// An explicit tag: the single entry after it describes the element inside, and no kBEREnd closes
// it.
bool IsWrapper(const Entry& entry) {
  return (entry.flags & kBERConstructed) && (entry.flags & kClassBits) && !IsGroup(entry);
}

// The entry after `entry` and everything that belongs to it.
const Entry* NextSibling(const Entry* entry) {
  // A wrapper ends where its inner entry ends, but a group runs to its own kBEREnd. For sequence,
  // wrapper, integer, end, the child walk goes from the wrapper straight to the end, and the
  // result is the entry after that.
  if (IsWrapper(*entry)) return NextSibling(entry + 1);
  if (!IsGroup(*entry)) return entry + 1;
  const Entry* child = entry + 1;
  while (TypeOf(*child) != kBEREnd) child = NextSibling(child);
  return child + 1;
}

class Decoder {
 public:
  explicit Decoder(std::span<void* const> values) : m_values(values) {}

  // Takes the element from the front of `input`, unless the entry is optional and describes another.
  int Decode(const Entry* entry, Bytes& input) const {
    BERElement element;
    TOOLKIT_TRY(BERReadElement(input, element));
    if (TypeOf(*entry) != kBERAny && TypeOf(*entry) != element.identifier) {
      // An optional entry that does not match succeeds without advancing `input` or touching its
      // slot, so the next entry tries the same element.
      return entry->flags & kBEROptional ? kBEROk : kBERWrongIdentifier;
    }
    if (IsGroup(*entry)) TOOLKIT_TRY(DecodeChildren(entry + 1, element.content));
    if (IsWrapper(*entry)) TOOLKIT_TRY(DecodeWrapped(entry + 1, element.content));
    input = input.subspan(element.whole.size());
    return StoreValue(*entry, element);
  }

 private:
  int DecodeChildren(const Entry* child, Bytes content) const {
    // A group without child entries accepts any content unexamined; its entry can still store the
    // element.
    if (TypeOf(*child) == kBEREnd) return kBEROk;
    for (; TypeOf(*child) != kBEREnd; child = NextSibling(child)) {
      // Reading from empty content would answer kBERTruncated, so optional entries at the end are
      // passed over here.
      if (!content.empty()) {
        TOOLKIT_TRY(Decode(child, content));
      } else if (!(child->flags & kBEROptional)) {
        return kBERMissingElement;
      }
    }
    return content.empty() ? kBEROk : kBERExtraContent;
  }

  int DecodeWrapped(const Entry* inner, Bytes content) const {
    TOOLKIT_TRY(Decode(inner, content));
    return content.empty() ? kBEROk : kBERExtraContent;
  }

  int StoreValue(const Entry& entry, const BERElement& element) const {
    // Index 0 means that the value is not wanted. Any other index must be below the number of
    // values passed, as it is not checked.
    void* slot = entry.valueIndex != 0 ? m_values[entry.valueIndex] : nullptr;
    if (!slot) return kBEROk;
    if (entry.convert) return entry.convert(element, slot);
    *static_cast<CryptoItem*>(slot) = ItemOf(element.whole);
    return kBEROk;
  }

  std::span<void* const> m_values;
};

}  // namespace

int BERCodeToStatus(int code) {
  if (code == kBEROk) return kCryptoOk;
  return code == kBERTruncated ? kCryptoBadLength : kCryptoBadData;
}

int BERReadElement(Bytes input, BERElement& element) {
  Header header;
  TOOLKIT_TRY(ReadHeader(input, header));
  if (header.isIndefinite)
    TOOLKIT_TRY(MeasureIndefiniteContent(input.subspan(header.size), header.contentSize));
  // `whole` also covers the end-of-contents octets, which `content` leaves out: 30 80 05 00 00 00
  // has 2 octets of content and 6 in all.
  element = {
      .identifier = input[0],
      .furtherIdentifierOctets = static_cast<uint32_t>(header.identifierSize - 1),
      .content = input.subspan(header.size, header.contentSize),
      .whole = input.first(header.size + header.contentSize + (header.isIndefinite ? kEndOfContentsSize : 0)),
  };
  return kBEROk;
}

int BERRawItem(const BERElement& element, void* slot) {
  *static_cast<CryptoItem*>(slot) = ItemOf(element.content);
  return kBEROk;
}

int BERUnsignedInteger(const BERElement& element, void* slot) {
  // A set top bit means a negative number. A positive one with that bit carries a zero in front,
  // which is dropped: 00 80 gives 80, and 00 gives an empty item.
  if (element.content.empty() || (element.content[0] & kTopBit)) return kBERMalformed;
  *static_cast<CryptoItem*>(slot) = ItemOf(WithoutLeadingZeros(element.content));
  return kBEROk;
}

int BERUint16(const BERElement& element, void* slot) {
  CryptoItem magnitude;
  TOOLKIT_TRY(BERUnsignedInteger(element, &magnitude));
  // The limit applies after leading zeros are gone: 00 FF FF gives 65535, but 01 00 00 is refused.
  if (magnitude.length > sizeof(uint16_t)) return kBERMalformed;
  *static_cast<uint16_t*>(slot) = static_cast<uint16_t>(BigEndianValue(BytesOf(magnitude)));
  return kBEROk;
}

// Here the slot is an input: it holds the value that the element must have, and is not written.
int BERUint16Expected(const BERElement& element, void* slot) {
  uint16_t value;
  TOOLKIT_TRY(BERUint16(element, &value));
  return value == *static_cast<const uint16_t*>(slot) ? kBEROk : kBERMalformed;
}

int BERBitString(const BERElement& element, void* slot) {
  if (element.content.empty()) return kBERMalformed;
  const uint32_t unusedBits = element.content[0];
  const CryptoItem bits = ItemOf(element.content.subspan(1));
  // The first octet counts the unused bits at the end, at most 7, and must be 0 when no bits
  // follow.
  if (unusedBits > (bits.length == 0 ? 0 : kMaxUnusedBits)) return kBERMalformed;
  *static_cast<CryptoBitString*>(slot) = {bits.length == 0 ? nullptr : bits.data, bits.length, unusedBits};
  return kBEROk;
}

int CryptoBERDecode(const CryptoBERTemplateEntry* entries, Bytes input, uint32_t* consumed,
                    std::initializer_list<void*> values) {
  Bytes rest = input;
  TOOLKIT_TRY(Decoder(values).Decode(entries, rest));
  // Set only on success. Octets after the element are no error; the caller can find them from this
  // count.
  if (consumed) *consumed = static_cast<uint32_t>(input.size() - rest.size());
  return kBEROk;
}

int BERDecodeItem(const CryptoBERTemplateEntry* entries, const CryptoItem& item,
                  std::initializer_list<void*> values) {
  if (!item.data && item.length != 0) return kCryptoNullPointer;
  return BERCodeToStatus(CryptoBERDecode(entries, BytesOf(item), nullptr, values));
}

}  // namespace Toolkit
