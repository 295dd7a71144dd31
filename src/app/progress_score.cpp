// The guided search's measure of progress (see progress_score.h).
#include "app/progress_score.h"

#include "runtime/explorable.h"
#include "runtime/level_probe.h"

namespace bh {

std::vector<std::string> lastingFlags(Clip& level) {
    std::vector<std::string> flags = level.fields().setFlags();
    // Levels that are not an ArrangedLevel keep all their set flags.
    if (auto* a = dynamic_cast<ArrangedLevel*>(&level))
        for (const std::string& r : a->recordFields())
            std::erase(flags, r);
    return flags;
}

long long progressScore(Clip& level) {
    long long score = static_cast<long long>(lastingFlags(level).size());
    // An item adds up to 2: with three lasting flags, one item taken and another both taken and
    // used up, the score is 3 + 1 + 2 = 6. Without a probe only flags count.
    if (auto* probe = dynamic_cast<LevelProbe*>(&level))
        for (int id = 1; id <= probe->probeItemCount(); ++id)
            score += (probe->probeTaken(id) ? 1 : 0) + (probe->probeUsedUp(id) ? 1 : 0);
    return score;
}

} // namespace bh
