#include "files/background_writer.h"

#include <cstring>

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

bool BackgroundWriter::Submit(std::span<const BYTE> data) {
  if (data.size() > m_capacity) {
    m_buffer.reset();
    m_buffer.reset(static_cast<BYTE*>(Util::GetMemoryManager().Allocate(data.size())));
    m_capacity = m_buffer ? data.size() : 0;
  }
  const bool fits = data.size() <= m_capacity;
  if (fits) std::memcpy(m_buffer.get(), data.data(), data.size());
  {
    const Platform::MutexLock lock(m_mutex);
    m_pending = fits ? data.size() : 0;
    if (!fits) m_error = ERROR_NOT_ENOUGH_MEMORY;
  }
  m_changed.notify_one();
  return fits;
}

void BackgroundWriter::Run() {
  for (;;) {
    Platform::MutexLock lock(m_mutex);
    while (m_pending == 0 && !m_quit) lock.Wait(m_changed);
    if (m_pending == 0) return;
    const std::span piece(m_buffer.get(), m_pending);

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
