/*
 * Trims a buffer inward to 4 KiB boundaries before advising it, because madvise rejects an
 * unaligned start and pages shared with neighbouring data should stay out.
 */
#include "engine/core/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace engine {

void AdviseHugePages(void* data, size_t size) {
  constexpr size_t kHugePage = size_t{2} << 20;
  constexpr uintptr_t kPage = 4096;
  if (data == nullptr || size < kHugePage) return;
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kPage - 1) & ~(kPage - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + size) & ~(kPage - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace engine
