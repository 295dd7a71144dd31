// The searcher the hints fall back to (see hint_search.h), as the composition set it.
#include "runtime/hint_search.h"

#include <utility>

namespace bh {

namespace {
HintSearchMaker& maker() {
    static HintSearchMaker m;
    return m;
}
} // namespace

void setHintSearchMaker(HintSearchMaker make) {
    maker() = std::move(make);
}

const HintSearchMaker& hintSearchMaker() {
    return maker();
}

} // namespace bh
