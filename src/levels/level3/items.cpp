// Level 3's items and examination panels. Items 1 to 23: the letter (1), eight coins for the
// coin box (2-6, 8, 10, 11), containers opened in their panels (7, 9, 15, 20), clues examined
// in their panels (1, 19, 23) and the tools each later step needs (12-14, 16-18, 21, 22).
#include "levels/level3/level3.h"
#include "runtime/level_runtime.h"
#include "runtime/scene_clip.h"

namespace bh::level3 {

void addItems(LevelConfig& c) {
    // item, panel, emptied once these are taken, guard, flag set on every opening
    c.panels = {
        {1, 1, {"th12"}, "fr1", "open25"},  // the letter: its chart is the swap puzzle's clue
        {7, 2, {"th14"}, "fr2", ""},        // the cloth bundle, holding the chisel
        {9, 3, {"th15"}, "fr3", ""},        // the capped tube, holding the capsule
        {15, 4, {"th16"}, "fr4", ""},       // the capsule, holding the crystal
        {19, 5, {"th20"}, "fr5", "open11"}, // the medallion: the moon dials' clue
        {20, 6, {"th21"}, "fr6", ""},       // the star casket, holding the star key
        {23, 7, {"th18"}, "fr7", "open16"}, // the viewer: the four dials' clue
    };
    // The viewer always opens on its cover.
    c.onPanelClose = [](LevelRuntime& lv, int panel) {
        if (panel != 7) return;
        if (Clip* zs = lv.part("panel7.zs")) rewind(*zs);
    };
}

} // namespace bh::level3
