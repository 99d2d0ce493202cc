/*
 * Reports total memory and swap in bytes, and checks the allocator's free bytes against its arena
 * size.
 */
#include "vxplatform/memory_status.h"

#include <malloc.h>
#include <sys/sysinfo.h>

void GlobalMemoryStatus(MEMORYSTATUS* status) {
  struct sysinfo system {};
  sysinfo(&system);
  *status = {system.totalram * system.mem_unit, system.totalswap * system.mem_unit};
}

BOOL HeapValidate() {
  const struct mallinfo2 heap = mallinfo2();
  return heap.fordblks <= heap.arena;
}
