// A level's items as one table in its layout file, instead of three hand-written classes per
// item and a hand-written inventory: the runtime turns the table into the icon, pick-up and
// picture classes and the `storagedevice` class with its bar, slots and icons.
//
//   "items": {"prefix": "lx",
//             "slots": {"count": 30, "shown": 5, "first": [0, -18], "step": [0, 110],
//                       "away": [0, 1000]},
//             "iconsAt": [0.45, -428.6],
//             "list": {"1": {"art": ["levelx/letter_1.svg", "levelx/letter_2.svg"]},
//                      "2": {"art": ["levelx/key.svg"], "picture": "levelx/key_far.svg"},
//                      "3": {"art": ["levelx/sack.svg"], "children": [{"name": "coin", ...}]}}}
//
// An item may also give "children": layout children of its icon (pictures inside it).
//
// makes for each item N: PREFIX_iconN (the icon stobjN, one frame per art entry, drawn in
// [-42, -42, 84, 84], with the item's "children" over it if it has any), PREFIX_thingN (a
// pick-up clip showing "picture", else the first art, in [-50, -50, 100, 100]) and
// PREFIX_pic_itemN (the same picture, not a button); and PREFIX_storagedevice: "bar", slots
// pos1..posCOUNT (the first "shown" at first + k * step, the others at "away") and icons
// stobj1..stobjN at "iconsAt".
#pragma once

#include "platform/layout.h"

namespace bh {

// Lets the library read "items" sections; call before loading the layout files.
void readItemTables(LayoutLibrary& library);

} // namespace bh
