// A thread that writes one piece at a time, so that its owner can get on with the next. Only the owner's
// thread calls its functions; the writing thread is its own.
#pragma once

#include <condition_variable>
#include <functional>
#include <span>
#include <thread>

#include "vxbasekit/memory.h"
#include "vxplatform/mutex.h"
#include "vxplatform/types.h"

class BackgroundWriter {
 public:
  // Answers the system error, or 0.
  using WriteFunction = std::function<DWORD(std::span<const BYTE>)>;

  // Throws std::system_error when no thread can be had.
  explicit BackgroundWriter(WriteFunction write) : m_write(std::move(write)), m_thread([this] { Run(); }) {}
  // Finishes the piece in flight first.
  ~BackgroundWriter();

  // Returns once no piece is in flight: whatever the write function uses is then the owner's until the next
  // Submit. Answers the error of the first piece that failed, or 0.
  DWORD Wait();

  // Takes a copy of `data` and has it written. The caller must have waited. Without memory for the copy the
  // answer is false, and that counts as a failed piece.
  bool Submit(std::span<const BYTE> data);

 private:
  void Run();

  WriteFunction m_write;
  Util::Block<BYTE> m_buffer;
  size_t m_capacity = 0;

  Platform::Mutex m_mutex;
  std::condition_variable m_changed;
  size_t m_pending VX_GUARDED_BY(m_mutex) = 0;
  DWORD m_error VX_GUARDED_BY(m_mutex) = 0;
  bool m_quit VX_GUARDED_BY(m_mutex) = false;

  std::thread m_thread;  // Last, so that it starts on a finished object.
};
