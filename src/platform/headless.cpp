// Headless advertising: a cached interstitial becomes ready after a short virtual delay.
#include "headless.h"

namespace bh {

void HeadlessAds::doCache(const std::string&) {
    if (!enabled || ready_ || loading_) return;
    loading_ = true;
    clock_.setTimeout(owner_, kReadyMs, [this] {
        loading_ = false;
        ready_ = true;
    });
}

} // namespace bh
