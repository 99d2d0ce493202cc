#include "vxtools/records/dfr_stream.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <ranges>
#include <utility>

#include "vxtools/records/imports/company_objects.h"

namespace {

constexpr uint32_t kChunkSize = 0x6000;
constexpr uint16_t kVersion = 0x0100;
constexpr uint32_t kHeaderElement = 0;

constexpr uint32_t ElementAt(uint32_t position) { return position / kChunkSize + 1; }

// False when the company file refused.
template <typename Action>
bool Attempt(Action action) {
  try {
    action();
    return true;
  } catch (const _com_error&) {
    return false;
  }
}

}  // namespace

DFRStream::DFRStream(Util::TString name)
    : m_name(std::move(name)), m_companyFile(ICompanyFile::GetOpen()), m_buffer(kChunkSize) {}

DFRStream::~DFRStream() { DFRStream::Close(); }

std::shared_ptr<IStreamElements> DFRStream::Elements() const {
  return m_companyFile->GetStreamElements(m_name.c_str());
}

DFRStream::Header DFRStream::ReadHeader(IStreamElements& elements) {
  static_assert(sizeof(Header) == 8);
  Header header{};
  const uint32_t size = elements.Read(kHeaderElement, &header, sizeof header);
  if (size < offsetof(Header, version)) header.length = 0;
  if (size < offsetof(Header, chunkSize)) header.version = kVersion;
  if (size < sizeof header) header.chunkSize = kChunkSize;
  return header;
}

bool DFRStream::Open() {
  m_open = Attempt([this] {
    m_elements = Elements();
    const uint32_t unsavedLength = m_headerChanged ? m_header.length : 0;
    m_header = ReadHeader(*m_elements);
    m_header.length = std::max(m_header.length, unsavedLength);
  });
  m_limit = 0;  // What was loaded may be out of date.
  return m_open;
}

bool DFRStream::Reset() { return true; }

void DFRStream::Close() {
  FlushBuf();
  if (m_headerChanged) {
    m_headerChanged = !Attempt([this] {
      // Another object may have made the stream longer since we opened it.
      m_header.length = std::max(m_header.length, ReadHeader(*m_elements).length);
      m_elements->Write(kHeaderElement, 0, &m_header, sizeof m_header);
    });
  }
  m_open = false;
}

bool DFRStream::FlushBuf() {
  if (m_mode != Mode::kWriting || m_writeStart == m_offset) return true;
  return Attempt([this] {
    m_elements->Write(ElementAt(m_chunkStart), m_writeStart, &m_buffer[m_writeStart],
                      m_offset - m_writeStart);
    m_writeStart = m_offset;
    m_header.length = std::max(m_header.length, BufferPosition());
    m_headerChanged = true;
  });
}

uint32_t DFRStream::StartPosition() const { return m_pendingSeek.value_or(m_open ? BufferPosition() : 0); }

bool DFRStream::MoveTo(uint32_t position, Mode mode) {
  if ((!m_open && !Open()) || !FlushBuf()) return false;
  m_writeStart = m_offset = position % kChunkSize;
  m_chunkStart = position - m_offset;
  m_mode = mode;
  m_pendingSeek.reset();
  return true;
}

bool DFRStream::SetupForWrite(uint32_t position) { return MoveTo(position, Mode::kWriting); }

bool DFRStream::SetupForRead(uint32_t position) {
  if (!MoveTo(position, Mode::kReading)) return false;

  const bool loaded = Attempt([this] {
    const uint32_t element = ElementAt(m_chunkStart);
    std::memset(m_buffer.data(), 0, m_buffer.size());
    m_limit = m_elements->Read(element, m_buffer.data(), kChunkSize);
    if (m_limit == 0 && !m_elements->Exists(element)) {
      m_elements->Write(element, 0, m_buffer.data(), kChunkSize);
      m_limit = kChunkSize;
    }
  });
  if (!loaded) {
    m_mode = Mode::kNone;
    m_open = false;
    return false;
  }

  // A chunk is short where a seek passed over its end.
  if (m_header.length > m_chunkStart) {
    m_limit = std::max(m_limit, std::min(m_header.length - m_chunkStart, kChunkSize));
  }
  return true;
}

bool DFRStream::WriteBytes(const void* data, uint32_t count) {
  if (count > UINT32_MAX - StartPosition()) return false;
  const bool goesOn = m_open && m_mode == Mode::kWriting && !m_pendingSeek;
  if (!goesOn && !SetupForWrite(StartPosition())) return false;

  // An empty write is how a stream is created, or made longer, without any bytes.
  if (count == 0 && m_writeStart == m_offset) {
    m_header.length = std::max(m_header.length, BufferPosition());
    m_headerChanged = true;
  }

  for (const char* next = static_cast<const char*>(data); count > 0;) {
    const uint32_t part = std::min(count, kChunkSize - m_offset);
    std::memcpy(m_buffer.data() + m_offset, next, part);
    m_offset += part;
    next += part;
    count -= part;
    if (m_offset == kChunkSize && !SetupForWrite(BufferPosition())) return false;
  }
  return true;
}

bool DFRStream::ReadBytes(void* data, uint32_t count) {
  const bool goesOn = m_open && m_mode == Mode::kReading && !m_pendingSeek;
  if (!goesOn && !SetupForRead(StartPosition())) return false;

  for (char* next = static_cast<char*>(data); count > 0;) {
    const uint32_t part = m_offset < m_limit ? std::min(count, m_limit - m_offset) : 0;
    std::memcpy(next, m_buffer.data() + m_offset, part);
    const bool reachedEnd = uint64_t{BufferPosition()} + part >= m_header.length;
    m_offset += part;
    next += part;
    count -= part;
    if (reachedEnd) break;
    if (count > 0 && !SetupForRead(BufferPosition())) return false;
  }
  return true;
}

bool DFRStream::Seek(uint32_t position) {
  constexpr uint32_t kNoSeek = 0xFFFFFFFF;
  m_pendingSeek = position != kNoSeek ? std::optional(position) : std::nullopt;
  return true;
}

uint32_t DFRStream::GetPosition() { return m_open ? StartPosition() : 0; }

int32_t DFRStream::GetStreamSize() {
  if (!m_open) return static_cast<int32_t>(ReadHeader(*Elements()).length);
  if (m_mode != Mode::kWriting) return static_cast<int32_t>(m_header.length);
  return static_cast<int32_t>(std::max({m_header.length, BufferPosition(), StartPosition()}));
}

bool DFRStream::Exists() { return m_open || Elements()->Exists(kHeaderElement); }

bool DFRStream::Delete() {
  if (m_open) return false;
  m_writeStart = m_offset;
  m_headerChanged = false;

  // The header goes last: should we be stopped, what is left still has a name to be deleted by.
  const auto elements = Elements();
  const std::vector<uint32_t> numbers = elements->GetNumbers();
  for (const uint32_t number : numbers | std::views::reverse) elements->Delete(number);
  return true;
}

bool DFRStream::IsOpen() { return m_open; }

bool DFRStream::WriteInt(uint32_t value) { return WriteBytes(&value, sizeof value); }

bool DFRStream::ReadInt(uint32_t& value) {
  uint32_t read = 0;
  if (!ReadBytes(&read, sizeof read)) return false;
  value = read;
  return true;
}

bool DFRStream::WriteDate(DateType32 date) {
  return WriteInt(date.GetMonth()) && WriteInt(date.GetDay()) && WriteInt(date.GetYear());
}

bool DFRStream::ReadDate(DateType32& date) {
  uint32_t month = 0, day = 0, year = 0;
  const bool whole = ReadInt(month) && ReadInt(day) && ReadInt(year);
  date.Set(static_cast<int>(month), static_cast<int>(day), static_cast<int>(year));
  return whole;
}
