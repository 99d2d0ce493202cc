/*
 * Times the writing of 64 MB in pieces of 32 KB, through the overlapped file functions and through
 * a hand-made pair of buffers with a writer thread. Both sides cut their pieces from the same
 * seeded bytes and write over the same file, which is made before the timing. Opening and closing
 * the file count as part of each pass.
 */
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "vxbasekit/profile.h"
#include "vxtools/core/ini_files.h"
#include "vxtools/files/overlapped_file.h"
#include "vxtools/files/paths.h"

namespace {

constexpr int kPieceSize = 32 * 1024;
constexpr int kPieces = 2048;
constexpr char kFileName[] = "backup.dat";

// Makes the empty file, and the bytes that the pieces are cut from at a different offset each.
std::vector<char> Prepare() {
  close(creat(kFileName, 0666));
  // Piece i starts at byte i, so the last one, 2047, ends at byte 34,815 of 34,816.
  std::vector<char> bytes(kPieceSize + kPieces);
  std::mt19937 random(1);
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

void WriteOverlapped(benchmark::State& state) {
  _UtilWritePrivateProfileString("PREFS", "BackupOverlap", "1", GetVXUserIniFileName());
  const std::vector<char> bytes = Prepare();
  GlueFSSpecTag spec;
  GlueMakeStartupFSSpec(kFileName, &spec);
  for (auto _ : state) {
    AnOverlappedFile file;
    uint32_t error = 0;
    GlueOpenOverlapped(&spec, &file, &error, false);
    for (int i = 0; i < kPieces; ++i) GlueWriteOverlapped(&bytes[i], kPieceSize, &file, &error);
    if (!GlueCloseOverlapped(&file, &error)) state.SkipWithError("the file was not written");
  }
}

// Two buffers: the writer thread writes one while the caller fills the other.
void WriteWithPlainThread(benchmark::State& state) {
  const std::vector<char> bytes = Prepare();
  std::array<std::vector<char>, 2> buffers;
  for (std::vector<char>& buffer : buffers) buffer.resize(kPieceSize);
  for (auto _ : state) {
    const int file = open(kFileName, O_WRONLY | O_TRUNC);
    std::mutex mutex;
    std::condition_variable changed;
    // Says whose turn each buffer is: false for the caller to fill it, true for the writer to
    // empty it.
    std::array<bool, 2> full = {false, false};
    // Set by the writer thread alone and read after the join, so it needs no lock.
    bool failed = false;
    // Waits for buffer `index` to be `isFull`, works on it outside the lock, and hands it over.
    const auto inTurn = [&](int index, bool isFull, auto work) {
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return full[index] == isFull; });
      }
      // Only the side whose turn it is touches the buffer, so the lock need not be held here and
      // the other side can work on the other buffer meanwhile.
      work(buffers[index]);
      {
        const std::lock_guard lock(mutex);
        full[index] = !isFull;
      }
      changed.notify_one();
    };
    std::thread writer([&] {
      for (int i = 0; i < kPieces; ++i) {
        inTurn(i % 2, true,
               [&](std::vector<char>& buffer) { failed |= write(file, buffer.data(), kPieceSize) < 0; });
      }
    });
    for (int i = 0; i < kPieces; ++i) {
      inTurn(i % 2, false,
             [&](std::vector<char>& buffer) { std::memcpy(buffer.data(), &bytes[i], kPieceSize); });
    }
    writer.join();
    if (close(file) != 0 || failed) state.SkipWithError("the file was not written");
  }
}

// Wall time, because much of the work is done outside the calling thread, whose CPU time would not
// show it.
BENCHMARK(WriteOverlapped)->Name("file_write/vxtools")->UseRealTime();
BENCHMARK(WriteWithPlainThread)->Name("file_write/reference")->UseRealTime();

}  // namespace
