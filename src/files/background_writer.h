// A thread that writes pieces in turn, so that its owner can get on with the next. It has two buffers: while
// one piece is written, the next is copied into the other and queued behind it, so the thread goes from one
// piece to the next without waiting for its owner. Only the owner's thread calls its functions; the writing
// thread is its own.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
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
  // Finishes the pieces in flight first.
  ~BackgroundWriter();

  // Returns once no piece is in flight: whatever the write function uses is then the owner's until the next
  // Submit. Answers the error of the first piece that failed, or 0.
  DWORD Wait();

  // Copies `data` into the buffer that is not in flight, and keeps it for Submit; a piece kept before and
  // not submitted is dropped. False without memory for the copy.
  bool Stage(std::span<const BYTE> data);

  // Queues the kept piece behind the one in flight, and returns once that one is written; the kept piece may
  // still be in flight. Answers the error of the first piece before it that failed, or 0. Once a piece has
  // failed, no later one is written. Requires a kept piece.
  DWORD Submit();

  // Counts as a piece that failed with `error`, after those in flight. Returns once none is in flight.
  void Fail(DWORD error);

 private:
  void Run();
  // Returns once at most the last `inFlight` pieces are, and answers for those before them only: a piece
  // that is answered for is one that has been waited for.
  DWORD WaitUntilInFlight(uint64_t inFlight);

  WriteFunction m_write;

  // Only the owner touches these: the buffer at m_next is never in flight.
  struct Buffer {
    Util::Block<BYTE> bytes;
    size_t capacity = 0;
  };
  std::array<Buffer, 2> m_buffers;
  size_t m_next = 0;
  size_t m_staged = 0;  // Bytes kept in the buffer at m_next.

  Platform::Mutex m_mutex;
  std::condition_variable m_submittedMore;  // The writing thread waits on this one, the owner on the other.
  std::condition_variable m_wroteMore;
  // Piece number n is in m_pieces[n % 2]; those from m_written to m_submitted are in flight.
  std::array<std::span<const BYTE>, 2> m_pieces VX_GUARDED_BY(m_mutex);
  uint64_t m_submitted VX_GUARDED_BY(m_mutex) = 0;
  uint64_t m_written VX_GUARDED_BY(m_mutex) = 0;
  // The first failure: its error, and the number of the piece.
  DWORD m_error VX_GUARDED_BY(m_mutex) = 0;
  uint64_t m_failedPiece VX_GUARDED_BY(m_mutex) = 0;
  bool m_quit VX_GUARDED_BY(m_mutex) = false;

  std::thread m_thread;  // Last, so that it starts on a finished object.
};
