// The loading counter, run once per frame on the virtual clock until it finishes. The delay
// to the menu belongs to the loading screen and dies with it.
#include "shell/preloader.h"

#include "platform/stage.h"

#include <cmath>

namespace bh {

int PreloaderClass::percent(const LoadBytes& b) {
    if (b.total == 0) return 100;
    return static_cast<int>(std::lround(static_cast<double>(b.loaded) / b.total * 100));
}

void PreloaderClass::construct() {
    if (!source) {
        source = [this] {
            auto n = static_cast<std::uint64_t>(stage().library().classes().size());
            return LoadBytes{n, n};
        };
    }
    addFrameScript(1, [this] { show(); });
    stage().clock().onTick(ownerId(), [this] { step(); });
}

void PreloaderClass::step() {
    if (done_) return;
    int pct = percent(source());
    if (pct > counter) ++counter;
    show();
    if (counter >= 100 && pct >= 100) {
        done_ = true;
        stage().clock().setTimeout(ownerId(), kMenuDelayMs, [s = &stage()] {
            if (Clip* m = s->main()) m->gotoAndPlay(2);
        });
    }
}

void PreloaderClass::show() {
    if (Clip* bar = tryChild("bar")) bar->scaleX = counter / 100.0; // the bar's art spans the track
    if (Clip* t = tryChild("pct")) t->text = "Loading " + std::to_string(counter) + "%";
}

} // namespace bh
