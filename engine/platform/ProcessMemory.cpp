/*
 * Takes the resident page count from the kernel's per-process statistics and converts it to bytes.
 */
#include "engine/platform/ProcessMemory.h"

#include <cstdio>
#include <unistd.h>

namespace sl {

std::size_t residentMemoryBytes() {
    // /proc/self/statm: total and resident size in pages.
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long total = 0, resident = 0;
    const int read = std::fscanf(f, "%lu %lu", &total, &resident);
    std::fclose(f);
    if (read != 2) return 0;
    // For example, 250 pages of 4096 bytes give 1,024,000.
    return static_cast<std::size_t>(resident) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace sl
