// SegKeyIF: one segmented key over transaction lines, holding one key image (see key_image.h). The
// transaction library has a class for each key.
#pragma once

#include <cstdint>

#include "vxtools/export.h"

class IVDBSession;
class TargType;
struct DataListField;

class VXTOOLS_API SegKeyIF {
 public:
  virtual ~SegKeyIF();

  // The image to search for; it has GetKeySize bytes.
  virtual const char* GetKeyImage() const = 0;

  // Takes the image of the entry that a cursor has reached. It may be the key's own.
  virtual void SetKeyImage(const char* image) = 0;

  virtual int GetKeyNumber() const = 0;
  virtual void LoadFromTarg(const TargType* line) = 0;
  virtual bool BelongsToPartialIndex(const TargType& line) const = 0;

  // The most that an image of this key takes.
  virtual uint16_t GetKeySize() const = 0;

  // Tells the session whether the line is to be in this key's index when it is written.
  void EnableOrDisablePartialIndex(DataListField* field, const TargType& line, IVDBSession* session) const;

  // Loads the key from the line and adds that entry, if the line belongs to the index. False after a failure.
  bool MaybeAddToIndex(const TargType* line, IVDBSession* session, int32_t recNum);

 protected:
  explicit SegKeyIF(int indexNumber) : m_indexNumber(indexNumber) {}
  SegKeyIF(const SegKeyIF&) = default;
  SegKeyIF& operator=(const SegKeyIF&) = default;

  int GetIndexNumber() const { return m_indexNumber; }

 private:
  int m_indexNumber;
};
