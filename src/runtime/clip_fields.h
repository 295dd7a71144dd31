// Whole-number fields kept on clips themselves (a slot's `free` and `objectId`, an icon's `id`
// and `refid`), so the driver reads them where the player's objects are:
// `expect field level.storagedevice.pos1.objectId 7`.
#pragma once

#include "platform/clip.h"

namespace bh {

inline int intField(const Clip& c, std::string_view name, int otherwise = 0) {
    auto n = c.fields().number(name);
    return n ? static_cast<int>(*n) : otherwise;
}

inline void setIntField(Clip& c, const std::string& name, int v) {
    c.fields().set(name, Value{static_cast<std::int64_t>(v)});
}

} // namespace bh
