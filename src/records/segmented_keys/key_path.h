// The two ways by which a DBSegKey reaches its entries.
#pragma once

#include <cstdint>
#include <memory>

#include "vxtools/records/borrowed_session.h"
#include "vxtools/records/segmented_keys/seg_key.h"

// The moves answer as those of a session do.
class KeyPath {
 public:
  struct Entry {
    const char* image;
    int32_t recNum;
    int16_t view = 0;
  };

  virtual ~KeyPath() = default;

  virtual VXDBRetCode First() = 0;
  virtual VXDBRetCode Last() = 0;
  virtual VXDBRetCode Next() = 0;
  virtual VXDBRetCode Prev() = 0;

  // Seeks the image that the key holds.
  virtual VXDBRetCode Find(int32_t recNum) = 0;

  // After a Find that ran out of entries.
  virtual VXDBRetCode BackToLast() { return Last(); }

  // Whether it still stands on the entry with the key's image and this number.
  virtual bool IsOn(int32_t recNum) = 0;

  // After a move that landed.
  virtual Entry Current() = 0;
};

// The index of an indexed file, and the rows of a query. The arguments must outlive the path.
std::unique_ptr<KeyPath> MakeSessionPath(const SegKeyIF& key, IVDBSession& session);
std::unique_ptr<KeyPath> MakeQueryPath(const SegKeyIF& key);
