// Putting a snapshot of a running level back as the explorer does, for the tests of snapshots:
// once with the view arrived at again, then, after the delays that started have run out, once
// more over what they changed.
#pragma once

#include "runtime/snapshot.h"

#include <gtest/gtest.h>

namespace bh::test {

inline void putBack(Stage& stage, Clip& level, const std::string& snap) {
    RestoreResult first = restoreLevel(stage, level, snap);
    ASSERT_TRUE(first.ok) << first.why;
    stage.advance(1000);
    RestoreResult again = restoreLevel(stage, level, snap, false);
    ASSERT_TRUE(again.ok) << again.why;
}

} // namespace bh::test
