// The numbers of the company file's standard record files.
#pragma once

#include <cstdint>

inline constexpr int16_t kListsFile = 1;
inline constexpr int16_t kCountersFile = 6;
inline constexpr int16_t kLinksFile = 7;
inline constexpr int16_t kHeadersFile = 8;
inline constexpr int16_t kMemorizedFile = 12;
inline constexpr int16_t kTimeActivityFile = 25;
inline constexpr int16_t kAttributesFile = 27;
inline constexpr int16_t kImagesFile = 29;
inline constexpr int16_t kLinesFile = 49;  // Its key is always the empty text.

// The two keys of kMemorizedFile.
inline constexpr int32_t kMemorizedHeadersKey = 0;
inline constexpr int32_t kMemorizedLinesKey = 1;
