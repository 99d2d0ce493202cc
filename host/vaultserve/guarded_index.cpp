#include "vaultserve/guarded_index.h"

#include <sqlite3.h>
#include <sys/mman.h>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>

namespace Vaultserve {
namespace {

// Asks an open file of ours for its mark. SQLite passes opcodes that it does not know on to the file.
constexpr int kIndexLossControl = 0x56580001;

// What the handler of SIGBUS may read at any moment: a slot is taken by its owner, filled, and only then
// given its start; it is emptied in the reverse order. Far more than any index that a host of ours makes.
struct Region {
  std::atomic<uintptr_t> start{0};
  std::atomic<size_t> size{0};
  std::atomic<std::atomic<bool>*> owner{nullptr};
};
constexpr size_t kMostRegions = 256;
constinit Region g_regions[kMostRegions];

bool Remember(void volatile* start, size_t size, std::atomic<bool>* owner) {
  for (Region& region : g_regions) {
    std::atomic<bool>* none = nullptr;
    if (!region.owner.compare_exchange_strong(none, owner)) continue;
    region.size.store(size, std::memory_order_release);
    region.start.store(reinterpret_cast<uintptr_t>(start), std::memory_order_release);
    return true;
  }
  return false;
}

void Forget(const std::atomic<bool>* owner) {
  for (Region& region : g_regions) {
    if (region.owner.load(std::memory_order_acquire) != owner) continue;
    region.start.store(0, std::memory_order_release);
    region.size.store(0, std::memory_order_release);
    region.owner.store(nullptr, std::memory_order_release);
  }
}

struct sigaction g_handlerBefore {};

void PassOn(int signal, siginfo_t* info, void* context) {
  if (g_handlerBefore.sa_flags & SA_SIGINFO) return g_handlerBefore.sa_sigaction(signal, info, context);
  if (g_handlerBefore.sa_handler != SIG_DFL && g_handlerBefore.sa_handler != SIG_IGN)
    return g_handlerBefore.sa_handler(signal);
  // The signal stays blocked until this returns, and then ends the process as it would have without us.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigaction(signal, &fallback, nullptr);
  raise(signal);
}

// Puts private zero pages over every region of the index that `owner` has mapped, not only the one that was
// touched: a view that is partly the file's and partly our own would be worse than either.
bool GiveUp(std::atomic<bool>* owner) {
  for (Region& region : g_regions) {
    const uintptr_t start = region.start.load(std::memory_order_acquire);
    if (start == 0 || region.owner.load(std::memory_order_acquire) != owner) continue;
    void* replaced = mmap(reinterpret_cast<void*>(start), region.size.load(std::memory_order_acquire),
                          PROT_READ | PROT_WRITE, MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (replaced == MAP_FAILED) return false;
  }
  owner->store(true, std::memory_order_release);
  return true;
}

// Only mmap and atomics here, both safe in a signal handler on Linux.
void OnBusError(int signal, siginfo_t* info, void* context) {
  bool isOurs = false;
  if (info->si_code == BUS_ADRERR) {
    const auto address = reinterpret_cast<uintptr_t>(info->si_addr);
    for (Region& region : g_regions) {
      const uintptr_t start = region.start.load(std::memory_order_acquire);
      std::atomic<bool>* owner = region.owner.load(std::memory_order_acquire);
      if (start == 0 || owner == nullptr || address < start ||
          address - start >= region.size.load(std::memory_order_acquire)) {
        continue;
      }
      if (!GiveUp(owner)) return PassOn(signal, info, context);
      isOurs = true;
    }
  }
  if (!isOurs) PassOn(signal, info, context);
}

// One open file: ours in front, SQLite's default one's right behind it.
struct GuardedFile {
  sqlite3_file base;
  std::atomic<bool> indexLost;

  sqlite3_file* Real() {
    return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(this) + sizeof *this);
  }
  const sqlite3_io_methods& Methods() { return *Real()->pMethods; }
};
static_assert(sizeof(GuardedFile) % alignof(std::max_align_t) == 0);

GuardedFile& Of(sqlite3_file* file) { return *reinterpret_cast<GuardedFile*>(file); }
sqlite3_file* RealOf(sqlite3_file* file) { return Of(file).Real(); }

sqlite3_vfs* g_default = nullptr;

int Close(sqlite3_file* file) {
  Forget(&Of(file).indexLost);
  return Of(file).Methods().xClose(RealOf(file));
}
int Read(sqlite3_file* file, void* data, int size, sqlite3_int64 offset) {
  return Of(file).Methods().xRead(RealOf(file), data, size, offset);
}
int Write(sqlite3_file* file, const void* data, int size, sqlite3_int64 offset) {
  return Of(file).Methods().xWrite(RealOf(file), data, size, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
  return Of(file).Methods().xTruncate(RealOf(file), size);
}
int Sync(sqlite3_file* file, int flags) { return Of(file).Methods().xSync(RealOf(file), flags); }
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
  return Of(file).Methods().xFileSize(RealOf(file), size);
}
int Lock(sqlite3_file* file, int level) { return Of(file).Methods().xLock(RealOf(file), level); }
int Unlock(sqlite3_file* file, int level) { return Of(file).Methods().xUnlock(RealOf(file), level); }
int CheckReservedLock(sqlite3_file* file, int* isReserved) {
  return Of(file).Methods().xCheckReservedLock(RealOf(file), isReserved);
}
int FileControl(sqlite3_file* file, int operation, void* argument) {
  if (operation != kIndexLossControl)
    return Of(file).Methods().xFileControl(RealOf(file), operation, argument);
  *static_cast<const std::atomic<bool>**>(argument) = &Of(file).indexLost;
  return SQLITE_OK;
}
int SectorSize(sqlite3_file* file) { return Of(file).Methods().xSectorSize(RealOf(file)); }
int DeviceCharacteristics(sqlite3_file* file) {
  return Of(file).Methods().xDeviceCharacteristics(RealOf(file));
}

// Once the index is lost, SQLite may map no more of it, nor take any lock of it: so it can begin no
// transaction, rebuild nothing into the pages that are ours alone, and wait for nobody. Locks that it holds
// it may still give back.
bool IsLost(sqlite3_file* file) { return Of(file).indexLost.load(std::memory_order_acquire); }

int ShmMap(sqlite3_file* file, int region, int regionSize, int mayGrow, void volatile** mapped) {
  if (Of(file).Methods().iVersion < 2 || IsLost(file)) return SQLITE_IOERR_SHMMAP;
  const int code = Of(file).Methods().xShmMap(RealOf(file), region, regionSize, mayGrow, mapped);
  // A region that could not be guarded is not used at all.
  if (code == SQLITE_OK && *mapped &&
      !Remember(*mapped, static_cast<size_t>(regionSize), &Of(file).indexLost)) {
    *mapped = nullptr;
    return SQLITE_IOERR_SHMMAP;
  }
  return code;
}
int ShmLock(sqlite3_file* file, int offset, int count, int flags) {
  if ((flags & SQLITE_SHM_LOCK) && IsLost(file)) return SQLITE_IOERR_SHMLOCK;
  return Of(file).Methods().xShmLock(RealOf(file), offset, count, flags);
}
void ShmBarrier(sqlite3_file* file) { Of(file).Methods().xShmBarrier(RealOf(file)); }
int ShmUnmap(sqlite3_file* file, int deletes) {
  Forget(&Of(file).indexLost);
  return Of(file).Methods().xShmUnmap(RealOf(file), deletes);
}
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int size, void** pages) {
  if (Of(file).Methods().iVersion < 3) {
    *pages = nullptr;
    return SQLITE_OK;
  }
  return Of(file).Methods().xFetch(RealOf(file), offset, size, pages);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* pages) {
  if (Of(file).Methods().iVersion < 3) return SQLITE_OK;
  return Of(file).Methods().xUnfetch(RealOf(file), offset, pages);
}

constexpr sqlite3_io_methods kMethods = {3,
                                         Close,
                                         Read,
                                         Write,
                                         Truncate,
                                         Sync,
                                         FileSize,
                                         Lock,
                                         Unlock,
                                         CheckReservedLock,
                                         FileControl,
                                         SectorSize,
                                         DeviceCharacteristics,
                                         ShmMap,
                                         ShmLock,
                                         ShmBarrier,
                                         ShmUnmap,
                                         Fetch,
                                         Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* guarded = new (file) GuardedFile{};
  sqlite3_file* real = guarded->Real();
  real->pMethods = nullptr;
  const int code = g_default->xOpen(g_default, name, real, flags, outFlags);
  // SQLite closes whatever has methods, also after a failure.
  guarded->base.pMethods = real->pMethods ? &kMethods : nullptr;
  return code;
}

sqlite3_vfs g_guarded{};

void Install() {
  g_default = sqlite3_vfs_find(nullptr);
  g_guarded = *g_default;
  g_guarded.szOsFile = static_cast<int>(sizeof(GuardedFile)) + g_default->szOsFile;
  g_guarded.zName = "vxtools-guarded-index";
  g_guarded.pNext = nullptr;
  g_guarded.xOpen = Open;
  sqlite3_vfs_register(&g_guarded, 0);

  struct sigaction handler {};
  handler.sa_sigaction = OnBusError;
  handler.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&handler.sa_mask);
  sigaction(SIGBUS, &handler, &g_handlerBefore);
}

}  // namespace

const char* GuardedIndexes() {
  static std::once_flag installed;
  std::call_once(installed, Install);
  return g_guarded.zName;
}

const std::atomic<bool>* IndexLossOf(sqlite3* connection) {
  const std::atomic<bool>* lost = nullptr;
  if (sqlite3_file_control(connection, "main", kIndexLossControl, &lost) != SQLITE_OK) return nullptr;
  return lost;
}

}  // namespace Vaultserve
