// Large fixed buffers backed by 2 MiB pages.
#pragma once

#include <cstddef>

namespace engine {

// Asks the kernel to back the whole 4 KiB pages of [data, data + size) with
// 2 MiB pages when they are first touched: a buffer of megabytes then faults
// in a few times instead of once per 4 KiB, which on a virtual machine costs
// more than filling it. Only advice: nothing changes where transparent huge
// pages are off, and buffers under 2 MiB are left alone.
void AdviseHugePages(void* data, size_t size);

}  // namespace engine
