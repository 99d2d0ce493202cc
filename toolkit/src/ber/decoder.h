// A table-driven decoder for BER (X.690), with definite and indefinite lengths.
//
// A template describes one structure, element by element. The decoder allocates and copies nothing: what it
// stores points into the input. It recurses only as deep as the template, however deep the input is nested.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "base/bytes.h"

namespace Toolkit {

enum BERCode : int {
  kBEROk = 0,
  kBERTruncated = 2048,
  kBERMalformed = 2049,       // Bad length octets, or a value that its converter refuses.
  kBERMissingElement = 2053,  // A group ends before one of its mandatory elements.
  kBERExtraContent = 2054,    // A group or wrapper holds more than the template describes.
  kBERWrongIdentifier = 2055,
};

// The CryptoStatus for a BERCode.
int BERCodeToStatus(int code);

struct BERElement {
  uint8_t identifier;                // The first identifier octet.
  uint32_t furtherIdentifierOctets;  // Not 0 in the high tag number form.
  Bytes content;                     // Without any end-of-contents octets.
  Bytes whole;
};

// Reads the element at the start of `input`.
int BERReadElement(Bytes input, BERElement& element);

struct CryptoBitString {
  const uint8_t* data = nullptr;
  uint32_t length = 0;
  uint32_t unusedBits = 0;
};

// Converters, each with the type of its slot.
using BERConverter = int (*)(const BERElement& element, void* slot);
int BERRawItem(const BERElement& element, void* slot);          // CryptoItem: the content.
int BERUnsignedInteger(const BERElement& element, void* slot);  // CryptoItem: big-endian, no leading zeros.
int BERUint16(const BERElement& element, void* slot);           // uint16_t
int BERUint16Expected(const BERElement& element, void* slot);  // uint16_t: the value required, left as it is.
int BERBitString(const BERElement& element, void* slot);       // CryptoBitString

// The flags of a template entry: an identifier octet, kBERAny or kBEREnd, and then any options.
//
// A SEQUENCE, a SET or a constructed identifier with kBERImplicit is a group: the entries up to its kBEREnd
// are its children, and if it has none its content is not examined. Any other constructed identifier outside
// the universal class is an EXPLICIT wrapper around the one entry that follows it.
enum BERFlags : uint32_t {
  kBERInteger = 0x02,
  kBERBitString = 0x03,
  kBEROctetString = 0x04,
  kBERNull = 0x05,
  kBERObjectIdentifier = 0x06,
  kBERSequence = 0x30,
  kBERSet = 0x31,
  kBERConstructed = 0x20,
  kBERContextClass = 0x80,

  kBERAny = 0x102,
  kBEREnd = 0x103,

  kBEROptional = 0x200,
  kBERImplicit = 0x1000,
};

// The identifier of the constructed element [number].
constexpr uint32_t BERTagged(uint32_t number) { return kBERContextClass | kBERConstructed | number; }

struct CryptoBERTemplateEntry {
  uint32_t flags;
  BERConverter convert = nullptr;  // Without one, the slot is a CryptoItem that receives the whole element.
  uint32_t valueIndex = 0;         // Counted from 1; 0 stores nothing.
};

// Decodes the element at the start of `input` into `values`, whose element 0 is not used and whose null slots
// are passed over. Octets after the element are ignored. `consumed` may be null. After a failure the slots
// hold nothing of use.
int CryptoBERDecode(const CryptoBERTemplateEntry* entries, Bytes input, uint32_t* consumed,
                    std::initializer_list<void*> values);

// The same for a caller's item, answering a CryptoStatus.
int BERDecodeItem(const CryptoBERTemplateEntry* entries, const CryptoItem& item,
                  std::initializer_list<void*> values);

}  // namespace Toolkit
