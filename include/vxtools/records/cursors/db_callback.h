// Hooks that see the stored bytes of every record that a record object or cursor moves.
#pragma once

#include <cstdint>

#include "vxtools/export.h"

// Both may rewrite the bytes in place. Whoever installs a hook keeps it alive.
class VXTOOLS_API DBCallback {
 public:
  virtual ~DBCallback();

  // Gets a copy of what is about to be stored. False refuses the write.
  virtual bool BeforeWrite(void* data, int16_t size) = 0;

  // Gets the bytes just read, before the buffer converts them. False makes the record count as not found.
  virtual bool AfterRead(void* data, int16_t size) = 0;
};

// Keeps transaction records scrambled on disk. It hides them from a casual look, and is no encryption.
class VXTOOLS_API CTxnCallback : public DBCallback {
 public:
  bool BeforeWrite(void* data, int16_t size) override;
  bool AfterRead(void* data, int16_t size) override;
};
