// glibc's malloc tuning; other C libraries keep their own defaults.
#include "heap_policy.h"

#include <cstdlib> // says which C library this is

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace bh {

void keepHeapFromHoarding() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
}

} // namespace bh
