/*
 * Uses 32 MiB for mapping and 64 MiB for trimming; without glibc nothing happens.
 */
#include "bellek.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rvz {

void BellekAyarla() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

} // namespace rvz
