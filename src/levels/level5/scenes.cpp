// Level 5's scene clips, frame by frame (registered once the shared scene-clip toolkit is in).
#include "levels/level5/level5.h"

namespace bh::level5 {

void registerScenes(Stage&) {}

} // namespace bh::level5
