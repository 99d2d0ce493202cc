// The compressed form of a record, laid out in docs/formats.md. Fields are mostly small numbers and short
// texts in wide slots, so it drops the zero bytes at the end of each. A record of n listed fields never grows
// by more than 2n + 5 bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

struct DataListField;

namespace Host {

// Compresses the fields into `out`, which has room for MAX_CI_RECORD_SIZE bytes. Answers their length, or -1
// when they do not fit.
int CompressFields(void* out, const DataListField* fields);

// Fills the fields from the record at the start of `compressed`, and answers its length. Fields that the
// record lacks become zeros, and those that the list lacks are passed over. A record that is cut, damaged or
// too wide for a field answers nothing and fills nothing.
std::optional<size_t> DecompressFields(std::span<const char> compressed, const DataListField* fields);

}  // namespace Host
