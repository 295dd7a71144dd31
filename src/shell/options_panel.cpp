// The options panel over a running level (close, menu, level select, sound switch, walkthrough)
// and the outside links. Links come only from the settings and go only through the platform's
// browser, which accepts nothing but http(s); an empty setting opens nothing.
#include "shell/mainclass.h"
#include "shell/motion.h"

namespace bh {

namespace {
constexpr double kPanelX = 584;
constexpr double kPanelOpenY = 287;
constexpr double kPanelClosedY = -540.15; // above the screen
constexpr double kPanelSlideSec = 0.5;

void slide(Stage& stage, Clip& panel, double y) {
    stage.tweens().start(panel, tweenTo(Prop::X, kPanelX, kPanelSlideSec));
    stage.tweens().start(panel, tweenTo(Prop::Y, y, kPanelSlideSec));
}
} // namespace

void Mainclass::optionsFunc() {
    Clip* panel = child("optionsPanel");
    if (!panel) return;
    slide(stage(), *panel, kPanelOpenY);
    interAdFun();
    if (Clip* p = child("stopPanel")) p->visible = true;
    bool running = tId[lev] != 0 || (panelOpen_ && clockResumes_);
    stopLevelClock(lev);
    panelOpen_ = true;
    clockResumes_ = running;
    auto wire = [&](const char* name, const char* key, void (Mainclass::*fn)(), bool hand) {
        Clip* c = panel->child(name);
        if (!c) return;
        c->on(PointerType::Click, key, [this, fn](const PointerEvent&) {
            playEffect("tap");
            (this->*fn)();
        });
        if (hand) c->buttonMode = true;
    };
    wire("closeOp", "closeOptionsPanel", &Mainclass::closeOptionsPanel, false);
    wire("menuBtn", "menuFunc", &Mainclass::menuFunc, true);
    wire("sound", "muteFunc", &Mainclass::muteFunc, true);
    wire("walk_mc", "walkFun", &Mainclass::walkFun, false);
    wire("levelSelectBtn", "optionsLevSel", &Mainclass::optionsLevSel, true);
    wire("aspect", "aspectFunc", &Mainclass::aspectFunc, true);
    if (Clip* s = panel->child("sound")) s->gotoAndStop(soundVar ? 2 : 1);
    showAspect();
}

void Mainclass::closeOptionsPanel() {
    // While the panel slides away its close button can still be hit; only an open panel closes,
    // so the clock is started once.
    if (!panelOpen_) return;
    panelOpen_ = false;
    // Only a clock that ran (or was asked for) while the panel stood open starts again: a level
    // whose start has not run yet starts its own.
    if (clockResumes_) startLevelClock(lev);
    hideStopPanel();
    if (Clip* panel = child("optionsPanel")) slide(stage(), *panel, kPanelClosedY);
}

void Mainclass::menuFunc() {
    hideStopPanel();
    if (Sound* s = stage().services().sound) s->stopAll();
    gotoAndStop("playPage");
}

void Mainclass::optionsLevSel() {
    hideStopPanel();
    gotoAndStop("levelpage");
}

void Mainclass::muteFunc() {
    Clip* panel = tryChild("optionsPanel");
    Clip* s = panel ? panel->tryChild("sound") : nullptr;
    // The switch's frame says which way it goes; level 1's menu panel switches it from the
    // flag when the options panel is not there.
    bool turnOff = s ? s->currentFrame() == 1 : !soundVar;
    pauseSoundVar = soundVar = turnOff;
    if (s) s->gotoAndStop(turnOff ? 2 : 1);
    // One switch silences the effects and the music together.
    if (Sound* snd = stage().services().sound) snd->setEffectsOn(!turnOff);
    if (turnOff) {
        if (Sound* snd = stage().services().sound) snd->stopAll();
    } else {
        startMusic();
    }
}

void Mainclass::showAspect() {
    Clip* panel = tryChild("optionsPanel");
    Clip* a = panel ? panel->tryChild("aspect") : nullptr;
    const Screen* s = stage().services().screen;
    if (a) a->gotoAndStop(s && s->keepAspect() ? 2 : 1);
}

// The picture's shape is a choice of the player's, kept in the store with the progress.
void Mainclass::aspectFunc() {
    Screen* s = stage().services().screen;
    if (!s) return;
    s->setKeepAspect(!s->keepAspect());
    showAspect();
    stage().dirty = true;
    if (Store* store = stage().services().store) {
        store->set(kKeepAspectKey, Value{static_cast<std::int64_t>(s->keepAspect() ? 1 : 0)});
        store->flush();
    }
}

void Mainclass::walkFun() {
    openWalkthrough(lev);
}

void Mainclass::openWalkthrough(int k) {
    if (k >= 1 && k <= kLevels) openLink(settings().walkthroughUrls[k - 1]);
}

void Mainclass::rateFun() {
    openLink(settings().appStoreUrl);
}

void Mainclass::decorefun() {
    playEffect("tap");
    openLink(settings().makerStoreUrl);
}

void Mainclass::openLink(const std::string& url) {
    if (url.empty()) return;
    // The browser refuses (and reports) anything but a plain http(s) address.
    if (Browser* b = stage().services().browser) b->open(url);
}

} // namespace bh
