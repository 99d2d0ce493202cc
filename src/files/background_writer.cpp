#include "files/background_writer.h"

#include <cstring>
#include <utility>

BackgroundWriter::~BackgroundWriter() {
  {
    const Platform::MutexLock lock(m_mutex);
    m_quit = true;
  }
  m_submittedMore.notify_one();
  m_thread.join();
}

DWORD BackgroundWriter::WaitUntilInFlight(uint64_t inFlight) {
  Platform::MutexLock lock(m_mutex);
  while (m_submitted - m_written > inFlight) lock.Wait(m_wroteMore);
  return m_error != 0 && m_failedPiece < m_submitted - inFlight ? m_error : 0;
}

DWORD BackgroundWriter::Wait() { return WaitUntilInFlight(0); }

bool BackgroundWriter::Stage(std::span<const BYTE> data) {
  Buffer& buffer = m_buffers[m_next];
  m_staged = 0;
  if (data.size() > buffer.capacity) {
    buffer.bytes.reset();
    buffer.bytes.reset(static_cast<BYTE*>(Util::GetMemoryManager().Allocate(data.size())));
    buffer.capacity = buffer.bytes ? data.size() : 0;
  }
  if (data.size() > buffer.capacity) return false;
  std::memcpy(buffer.bytes.get(), data.data(), data.size());
  m_staged = data.size();
  return true;
}

DWORD BackgroundWriter::Submit() {
  {
    const Platform::MutexLock lock(m_mutex);
    m_pieces[m_submitted % 2] = {m_buffers[m_next].bytes.get(), std::exchange(m_staged, 0)};
    ++m_submitted;
  }
  m_next = 1 - m_next;
  m_submittedMore.notify_one();
  return WaitUntilInFlight(1);
}

void BackgroundWriter::Fail(DWORD error) {
  Wait();
  const Platform::MutexLock lock(m_mutex);
  // A piece that was never handed over.
  if (m_error == 0) {
    m_error = error;
    m_failedPiece = m_submitted;
  }
  ++m_submitted;
  ++m_written;
}

void BackgroundWriter::Run() {
  for (;;) {
    Platform::MutexLock lock(m_mutex);
    while (m_written == m_submitted && !m_quit) lock.Wait(m_submittedMore);
    if (m_written == m_submitted) return;
    const std::span piece = m_pieces[m_written % 2];
    const bool failedBefore = m_error != 0;

    // Unlocked, so that the owner can queue the next piece meanwhile.
    lock.Unlock();
    const DWORD error = failedBefore ? 0 : m_write(piece);
    lock.Lock();

    if (m_error == 0 && error != 0) {
      m_error = error;
      m_failedPiece = m_written;
    }
    ++m_written;
    lock.Unlock();
    m_wroteMore.notify_one();
  }
}
