// How the C library's heap hands memory back to the system in a windowed run. Pictures come
// and go in blocks of megabytes (rasters, their textures in a software renderer, files read
// from the raster cache); left to itself glibc raises its threshold for mapping such blocks
// after the first is freed and then keeps every later one in the heap, so the resident size
// only ever grows as the player moves from view to view.
#pragma once

namespace bh {

// Blocks of this size and more are mapped on their own and returned to the system when freed.
inline constexpr int kOwnMappingBytes = 256 * 1024;

// Fixes the mapping threshold (which also stops glibc from raising its trim threshold), so
// freed pictures leave the process. Does nothing where the C library is not glibc.
void keepHeapFromHoarding();

} // namespace bh
