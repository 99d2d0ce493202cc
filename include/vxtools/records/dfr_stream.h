// A named stream of bytes, of any length, kept inside the company file. docs/formats.md has the stored form.
//
// Reads and writes open the stream when it is closed, and then start at the last Seek or else at 0. Writes
// are gathered a chunk at a time, and the new length reaches the file with Close: until then other objects
// see the old one. Bytes within the length that were never written read as zeros.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "vxbasekit/tstring.h"
#include "vxtools/export.h"
#include "vxtools/values/date_type.h"

class ICompanyFile;
class IStreamElements;

class VXTOOLS_API DFRStream {
 public:
  // Throws _com_error when no company file is open. So do GetStreamSize, Exists and Delete when they cannot
  // reach it; every other operation answers false.
  explicit DFRStream(Util::TString name);
  DFRStream(const DFRStream&) = default;
  DFRStream& operator=(const DFRStream&) = delete;
  virtual ~DFRStream();

  // A stream that does not exist opens empty. The position is still that of the last read or write.
  virtual bool Open();
  // Does nothing, and answers true.
  virtual bool Reset();
  // What cannot be stored stays with the object, which tries again at its next chance. The stored length
  // never covers it.
  virtual void Close();

  virtual bool WriteBytes(const void* data, uint32_t count);

  // The end of the stream is no failure: what lies beyond it comes as zeros, or is left as it was. A chunk
  // that does not exist is created by reading it.
  virtual bool ReadBytes(void* data, uint32_t count);

  // Where the next read or write starts, which may be past the end. Answers true.
  virtual bool Seek(uint32_t position);
  // 0 while the stream is closed.
  virtual uint32_t GetPosition();

  // After a write, at least the position.
  virtual int32_t GetStreamSize();
  // True also for a new stream that this object has open.
  virtual bool Exists();
  // False while this object has it open.
  virtual bool Delete();
  virtual bool IsOpen();

  // 4 bytes. What the stream lacks of them counts as zeros; after a failure `value` is unchanged.
  bool WriteInt(uint32_t value);
  bool ReadInt(uint32_t& value);

  // Month, day and year as three such numbers. After a failure `date` is set from those that were read.
  bool WriteDate(DateType32 date);
  bool ReadDate(DateType32& date);

 private:
  enum class Mode { kNone, kReading, kWriting };

  struct Header {
    uint32_t length;
    uint16_t version;
    uint16_t chunkSize;
  };

  static Header ReadHeader(IStreamElements& elements);

  std::shared_ptr<IStreamElements> Elements() const;
  uint32_t BufferPosition() const { return m_chunkStart + m_offset; }
  uint32_t StartPosition() const;
  bool MoveTo(uint32_t position, Mode mode);
  bool SetupForWrite(uint32_t position);
  bool SetupForRead(uint32_t position);
  bool FlushBuf();

  Util::TString m_name;
  std::shared_ptr<ICompanyFile> m_companyFile;
  std::shared_ptr<IStreamElements> m_elements;

  Header m_header{};  // Its length covers only what is stored.
  bool m_headerChanged = false;
  bool m_open = false;
  Mode m_mode = Mode::kNone;
  std::optional<uint32_t> m_pendingSeek;

  // One chunk of the stream. Writing, the bytes from m_writeStart to m_offset are still to be stored;
  // reading, those up to m_limit are loaded.
  std::vector<char> m_buffer;
  uint32_t m_chunkStart = 0;
  uint32_t m_offset = 0;
  uint32_t m_writeStart = 0;
  uint32_t m_limit = 0;
};
