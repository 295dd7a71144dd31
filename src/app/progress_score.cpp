// The guided search's measure of progress (see progress_score.h).
#include "app/progress_score.h"

#include "runtime/level_probe.h"

namespace bh {

long long progressScore(Clip& level) {
    long long score = static_cast<long long>(level.fields().setFlags().size());
    if (auto* probe = dynamic_cast<LevelProbe*>(&level))
        for (int id = 1; id <= probe->probeItemCount(); ++id)
            score += (probe->probeTaken(id) ? 1 : 0) + (probe->probeUsedUp(id) ? 1 : 0);
    return score;
}

} // namespace bh
