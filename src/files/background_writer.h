// A thread that writes one piece at a time, so that its owner can get on with the next. It has two buffers:
// while one piece is written, the next is copied into the other. Only the owner's thread calls its
// functions; the writing thread is its own.
#pragma once

#include <array>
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

  // Copies `data` into the buffer that is not in flight, and keeps it for Submit; a piece kept before and
  // not submitted is dropped. May be called while a piece is in flight. False without memory for the copy.
  bool Stage(std::span<const BYTE> data);

  // Has the kept piece written. The caller must have waited. Without a kept piece (as when Stage found no
  // memory) the answer is false, and that counts as a failed piece.
  bool Submit();

 private:
  void Run();

  WriteFunction m_write;

  // Only the owner touches these: the buffer at m_next is never the one in flight.
  struct Buffer {
    Util::Block<BYTE> bytes;
    size_t capacity = 0;
  };
  std::array<Buffer, 2> m_buffers;
  size_t m_next = 0;
  size_t m_staged = 0;  // Bytes kept in the buffer at m_next.

  Platform::Mutex m_mutex;
  std::condition_variable m_changed;
  const BYTE* m_piece VX_GUARDED_BY(m_mutex) = nullptr;  // In flight, with m_pending bytes.
  size_t m_pending VX_GUARDED_BY(m_mutex) = 0;
  DWORD m_error VX_GUARDED_BY(m_mutex) = 0;
  bool m_quit VX_GUARDED_BY(m_mutex) = false;

  std::thread m_thread;  // Last, so that it starts on a finished object.
};
