#include "files/background_writer.h"

#include <cstring>
#include <utility>

#include "vxplatform/errors.h"

BackgroundWriter::~BackgroundWriter() {
  {
    const Platform::MutexLock lock(m_mutex);
    m_quit = true;
  }
  m_changed.notify_one();
  m_thread.join();
}

DWORD BackgroundWriter::Wait() {
  Platform::MutexLock lock(m_mutex);
  while (m_pending != 0) lock.Wait(m_changed);
  return m_error;
}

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

bool BackgroundWriter::Submit() {
  const bool staged = m_staged != 0;
  {
    const Platform::MutexLock lock(m_mutex);
    m_piece = m_buffers[m_next].bytes.get();
    m_pending = std::exchange(m_staged, 0);
    if (!staged) m_error = ERROR_NOT_ENOUGH_MEMORY;
  }
  if (staged) m_next = 1 - m_next;
  m_changed.notify_one();
  return staged;
}

void BackgroundWriter::Run() {
  for (;;) {
    Platform::MutexLock lock(m_mutex);
    while (m_pending == 0 && !m_quit) lock.Wait(m_changed);
    if (m_pending == 0) return;
    const std::span piece(m_piece, m_pending);

    // Unlocked, so that a waiting owner sleeps on the condition and is woken only once.
    lock.Unlock();
    const DWORD error = m_write(piece);
    lock.Lock();

    m_error = error;
    m_pending = 0;
    lock.Unlock();
    m_changed.notify_one();
  }
}
