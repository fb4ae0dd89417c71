// process_heap.cpp: one heap for the whole process, kept and on huge pages.
//
// A cardscan process allocates and frees buffers of megabytes one after the
// other (the decoded photo, the previews, the grey image, the engine's work
// memory) on three threads. By default each such buffer is a mapping of its
// own, given back to the kernel when freed, and every 4 KiB page of it faults
// on first touch; on a virtual machine a fault costs about 20 microseconds,
// more than the drawing that touches the page. Here all threads share the
// main heap, nothing is mapped apart or handed back, so a freed buffer's pages
// serve the next one, and the heap's reserve is advised onto 2 MiB pages, so
// the rest faults in a few times instead of thousands.

#include "cli/lib/process_heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>

namespace cardscan {

namespace {

constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
// glibc's largest mapping threshold: smaller blocks come from the heap.
constexpr int kMmapThreshold = 32 << 20;

}  // namespace

void UseOneKeptHeap() {
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
  // One growth of the heap by the whole reserve (the block itself plus the
  // padding), kept as the free top once the block is freed.
  constexpr size_t kBlock = kMmapThreshold - (size_t{1} << 20);
  mallopt(M_TOP_PAD, static_cast<int>(kHeapReserveBytes - kBlock));
  void* block = std::malloc(kBlock);
  mallopt(M_TOP_PAD, 0);
  if (block == nullptr) return;
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(block) + kHugePage - 1) & ~(kHugePage - 1);
  std::free(block);
  const uintptr_t end = reinterpret_cast<uintptr_t>(sbrk(0)) & ~(kHugePage - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace cardscan
