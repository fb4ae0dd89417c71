// The memory policy of a one-photo process (cardscan).
#pragma once

#include <cstddef>

namespace cardscan {

// Address space the heap reserves up front; only what is touched counts as
// resident memory.
inline constexpr size_t kHeapReserveBytes = size_t{64} << 20;

// Makes every thread allocate from one heap that keeps what is freed and is
// backed by 2 MiB pages where the kernel grants them. Call first thing in
// main, before any thread starts. Only advice and allocator settings: when a
// setting is refused, allocation works as before.
void UseOneKeptHeap();

}  // namespace cardscan
