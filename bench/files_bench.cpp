#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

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

void WriteWithPlainThread(benchmark::State& state) {
  const std::vector<char> bytes = Prepare();
  std::vector<char> buffer(kPieceSize);
  for (auto _ : state) {
    const int file = open(kFileName, O_WRONLY | O_TRUNC);
    std::mutex mutex;
    std::condition_variable changed;
    bool pending = false, failed = false;
    const auto inTurn = [&](bool turn, auto work) {
      std::unique_lock lock(mutex);
      changed.wait(lock, [&] { return pending == turn; });
      work();
      pending = !turn;
      lock.unlock();
      changed.notify_one();
    };
    std::thread writer([&] {
      for (int i = 0; i < kPieces; ++i)
        inTurn(true, [&] { failed |= write(file, buffer.data(), kPieceSize) < 0; });
    });
    for (int i = 0; i < kPieces; ++i)
      inTurn(false, [&] { std::memcpy(buffer.data(), &bytes[i], kPieceSize); });
    writer.join();
    if (close(file) != 0 || failed) state.SkipWithError("the file was not written");
  }
}

BENCHMARK(WriteOverlapped)->Name("file_write/vxtools")->UseRealTime();
BENCHMARK(WriteWithPlainThread)->Name("file_write/reference")->UseRealTime();

}  // namespace
