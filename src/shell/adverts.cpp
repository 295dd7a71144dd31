// Advertisements: the banner shown once for the whole run, and the full-screen request that
// the shell, levels and puzzles make at chosen moments. Play never waits for an advert.
#include "shell/mainclass.h"

namespace bh {

void Mainclass::showBanner() {
    Ads* ads = stage().services().ads;
    if (!ads) return;
    const Settings& s = settings();
    ads->setIds(s.adAppId, s.adBannerUnit, s.adInterstitialUnit);
    ads->showBanner(s.adBannerUnit, 320, 50);
}

// Shows a ready interstitial, else asks for one to be cached for a later request (so the first
// request of a run never shows anything).
void Mainclass::interAdFun() {
    Ads* ads = stage().services().ads;
    if (!ads) return;
    if (ads->interstitialReady())
        ads->showInterstitial();
    else
        ads->cacheInterstitial(settings().adInterstitialUnit);
}

} // namespace bh
