/*
 * Seeds a SHA-1 based toolkit generator and draws random bytes from it. The seed is a digest of
 * the machine's state and the system's random bytes. The constructor stores the generator in
 * m_random only after the seed was complete and the toolkit took it, so a partly seeded one is not
 * kept.
 */
#include "vxtools/secure/support/randgen.h"

#include "secure/support/toolkit.h"
#include "secure/system_seed.h"
#include "vxplatform/files/drives.h"
#include "vxplatform/memory_status.h"
#include "vxplatform/process.h"
#include "vxplatform/time/clock.h"
#include "vxplatform/version.h"
#include "vxtools/secure/support/digest.h"

namespace SCE {
namespace {

constexpr const CryptoMethodEntry* kRandomMethods[] = {&kMethodSHA1Random, nullptr};

// Value by value, so that no padding, which nothing has initialised, is digested.
bool AddValues(Digest& seed, const auto&... values) { return (seed.Update(&values, sizeof values) && ...); }

int64_t PerformanceCount() {
  // Starts at 0 so that a defined value is digested even if the query stores nothing.
  int64_t count = 0;
  QueryPerformanceCounter(&count);
  return count;
}

bool AddMachineState(Digest& seed) {
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  MEMORYSTATUS memory;
  GlobalMemoryStatus(&memory);
  const Platform::SystemVersion version = Platform::GetSystemVersion();
  Platform::DiskSpace disk = {};
  Platform::GetDiskSpace("/", disk);

  // The performance counter goes in at both ends of the chain, so the time that the steps between
  // them take adds to the seed. The first update that fails ends the chain and makes the seed
  // incomplete.
  return AddValues(seed, GetTickCount(), PerformanceCount(), system.dwNumberOfProcessors) &&
         seed.Update(Buffer(AsBytes(Platform::ComputerName()))) &&
         AddValues(seed, memory.dwTotalPhys, memory.dwTotalPageFile, version.major, version.minor,
                   GetCurrentProcessId(), disk.blockSize, disk.availableBytes) &&
         AddValues(seed, PerformanceCount());
}

// The state of the machine can be guessed: it is the system's bytes that make the seed a secret.
Buffer MakeSeed() {
  Digest seed(Kind::AlgSHA1);
  const SystemSeed secret;
  const bool isComplete =
      secret.IsRead() && AddMachineState(seed) && seed.Update(secret.bytes.data(), sizeof secret.bytes);
  // Without the system's bytes there is no seed at all, rather than one made of guessable values.
  return isComplete ? seed.Final() : Buffer();
}

}  // namespace

randgen::randgen() {
  auto random = MakeAlgorithm(AlgSHA1Random);
  const Buffer seed = MakeSeed();
  if (seed && CryptoRandomInit(random.get(), kRandomMethods, nullptr) == kCryptoOk &&
      CryptoRandomUpdate(random.get(), seed.GetData(), seed.GetLength(), nullptr) == kCryptoOk) {
    m_random = std::move(random);
  }
}

Buffer randgen::Generate(uint32_t length) {
  Buffer bytes(length);
  if (!bytes || CryptoGenerateRandomBytes(m_random.get(), bytes.GetData(), length, nullptr) != kCryptoOk) {
    return {};
  }
  bytes.SetLength(length);
  return bytes;
}

}  // namespace SCE
