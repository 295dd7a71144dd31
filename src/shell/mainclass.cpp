// Start-up and the screen flow: what each screen does on arrival, the play screen's level,
// the back key's close dialog, the music and the activation listeners.
#include "shell/mainclass.h"
#include "shell/motion.h"

#include <climits>
#include <iostream>

namespace bh {

namespace {
constexpr double kDialogX = 631, kDialogY = 384; // where the close dialog shows
constexpr double kDialogParkY = 1500;            // below the screen once faded out
constexpr double kDialogFadeSec = 0.7;
constexpr TimeMs kLevelDelayMs = 10; // from arriving on the play screen to creating the level
constexpr TimeMs kRateWireMs = 10;   // from arriving on the escape screen to wiring rate_mc
constexpr const char* kProgressKeptText = "Your saved progress stays.";
constexpr const char* kLevelLostText = "This level's progress will be lost.";
} // namespace

const Settings& Mainclass::settings() const {
    static const Settings kNone; // a stage without settings opens no links and has no ad units
    return stage().settings ? *stage().settings : kNone;
}

void Mainclass::bindFields() {
    auto& f = fields();
    f.bind("lev", &lev);
    f.bind("selectCnt", &selectCnt);
    for (int k = 1; k <= kKeyLevels; ++k) {
        f.bind("gameScore" + std::to_string(k), &gameScore[k]);
        f.bind("timeCount" + std::to_string(k), &timeCount[k]);
    }
    for (int k = 1; k <= kLevels; ++k)
        f.bind("tId" + std::to_string(k), &tId[k]);
    f.bind("selvar", &selvar);
    f.bind("hfj1", &hfj1);
    f.bind("hfj2", &hfj2);
    f.bind("hfj3", &hfj3);
    f.bind("soundVar", &soundVar);
    f.bind("pauseSoundVar", &pauseSoundVar);
    f.bind("overallScore", &overallScore);
    f.bind("overallTime", &overallTime);
}

void Mainclass::construct() {
    bindFields();
    showBanner();
    // The window already stretches the canvas over the whole screen; the shell only asks the
    // device not to sleep while it runs.
    if (auto* life = stage().services().lifecycle) life->keepAwake();
    stage().onKey(ownerId(), [this](KeyEvent& e) { onBackKey(e); });
    loadProgress();

    addFrameScript(1, [this] { stop(); });
    addFrameScript("playPage", [this] { onMenu(); });
    addFrameScript("levelpage", [this] { onLevelSelect(); });
    addFrameScript("addlevel", [this] { onPlayScreen(); });
    addFrameScript("escapepage", [this] { onEscape(); });
    addFrameScript("scorepage", [this] { onScore(); });
}

Clip* Mainclass::runningLevel() const {
    // A level left behind with its play screen is no longer running.
    return bgClip_ && !bgClip_->discarded() ? bgClip_.get() : nullptr;
}

void Mainclass::hideStopPanel() {
    if (Clip* p = tryChild("stopPanel")) p->visible = false;
}

void Mainclass::startMusic() {
    Sound* s = stage().services().sound;
    if (!s) return;
    // Only one copy of the loop may ever play.
    if (s->playing()) s->stopAll();
    s->play("bgSound", INT_MAX);
}

void Mainclass::playEffect(const char* name) {
    if (Sound* s = stage().services().sound) s->effect(name);
}

// --- menu ---

void Mainclass::onMenu() {
    stop();
    hideStopPanel();
    if (Clip* b = child("play_btn"))
        b->on(PointerType::Down, "play", [this](const PointerEvent&) {
            playEffect("tap");
            gotoAndStop("levelpage");
        });
    if (Clip* b = child("more_btn"))
        b->on(PointerType::Click, "decorefun", [this](const PointerEvent&) { decorefun(); });
    if (!pauseSoundVar)
        startMusic();
    else if (Sound* s = stage().services().sound)
        s->stopAll();
    if (appListener_ == 0) {
        appListener_ = stage().onApp(ownerId(), [this](AppEvent e) {
            // Going to the background silences the music; coming back resumes nothing.
            if (e == AppEvent::Deactivate)
                if (Sound* s = stage().services().sound) s->stopAll();
        });
    }
}

// --- play screen ---

void Mainclass::onPlayScreen() {
    stop();
    panelOpen_ = false;
    clockResumes_ = false;
    if (Clip* o = child("options")) {
        o->visible = true;
        o->on(PointerType::Click, "optionsFunc", [this](const PointerEvent&) {
            playEffect("tap");
            optionsFunc();
        });
    }
    hideStopPanel();
    // The delay belongs to the container: once the play screen is left it does nothing.
    if (Clip* cont = child("cont_mc"))
        stage().clock().setTimeout(cont->ownerId(), kLevelDelayMs, [this] { createLevel(); });
}

void Mainclass::createLevel() {
    Clip* cont = tryChild("cont_mc");
    if (!cont) return;
    // Arriving on the play screen again without leaving it must not stack a second level.
    if (bgClip_ && bgClip_->parent() == cont) cont->removeChild(bgClip_.get());
    bgClip_.reset();
    std::string cls = "level" + std::to_string(lev);
    ClipPtr level = stage().instantiate(cls);
    if (!level) {
        std::cerr << "brimhollow: no level class \"" << cls << "\"; the play screen stays empty\n";
        return;
    }
    level->setName(cls);
    bgClip_ = level;
    hideStopPanel();
    cont->addChild(level);
    level->x = 0;
    level->y = 0;
    level->enterFirstFrame();
}

// --- escape and score screens ---

void Mainclass::onEscape() {
    stop();
    hideStopPanel(); // as on the level select: no options blocker outlives the play screen
    if (Clip* b = child("nextbtnn"))
        b->on(PointerType::Down, "next", [this](const PointerEvent&) {
            playEffect("tap");
            gotoAndStop("scorepage");
        });
    if (Clip* rate = child("rate_mc")) {
        // Owned by rate_mc, so leaving the escape screen first cancels it.
        ClipWeak weak = rate->self();
        stage().clock().setTimeout(rate->ownerId(), kRateWireMs, [this, weak] {
            if (auto r = weak.lock())
                r->on(PointerType::Click, "rateFun", [this](const PointerEvent&) { rateFun(); });
        });
    }
    if (appListener_ != 0) {
        stage().removeListener(appListener_);
        appListener_ = 0;
    }
    rateFun();
}

void Mainclass::onScore() {
    stop();
    totalScrCalculation();
    int minutes = overallTime / 60, seconds = overallTime % 60;
    auto twoDigits = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    if (Clip* t = child("totaltime_mc")) t->text = twoDigits(minutes) + ":" + twoDigits(seconds);
    if (Clip* t = child("totalscore_mc")) t->text = std::to_string(overallScore);
    if (Clip* b = child("Again_btn")) {
        b->on(PointerType::Down, "again", [this](const PointerEvent&) {
            hfj1 = true;
            hfj2 = hfj3 = false;
            selvar = true;
            final_refresh();
            playEffect("tap");
            gotoAndStop("playPage");
        });
    }
    if (Clip* b = child("backbtnn"))
        b->on(PointerType::Down, "back", [this](const PointerEvent&) {
            playEffect("tap");
            gotoAndStop("escapepage");
        });
    if (Clip* b = child("more_btn"))
        b->on(PointerType::Click, "decorefun", [this](const PointerEvent&) { decorefun(); });
    if (Clip* deco = child("newlevel_mc")) {
        for (Prop p : {Prop::ScaleX, Prop::ScaleY})
            stage().tweens().start(*deco, pulse(p, 0.9, 0.5, 0.2));
    }
}

// --- back key and close dialog ---

void Mainclass::onBackKey(KeyEvent& e) {
    if (e.key != Key::Back) return;
    e.preventDefault();
    Clip* d = tryChild("gamesClose_mc");
    if (!d) return;
    if (dialogFade_ != 0) {
        stage().tweens().stop(dialogFade_);
        dialogFade_ = 0;
    }
    d->alpha = 1;
    d->visible = true;
    d->x = kDialogX;
    d->y = kDialogY;
    // Modal: the dimmed screen behind the dialog takes every tap that misses its buttons.
    if (Clip* veil = tryChild("closeStop")) {
        stage().tweens().stopAll(*veil);
        veil->alpha = 1;
        veil->visible = true;
    }
    // Leaving from inside a level loses what was done in it: the next visit starts afresh.
    if (Clip* t = d->tryChild("text"))
        t->text = runningLevel() ? kLevelLostText : kProgressKeptText;
    playEffect("tap");
    if (Clip* yes = d->child("yes_btn")) {
        yes->on(PointerType::Down, "yes", [this](const PointerEvent&) {
            if (Sound* s = stage().services().sound) s->stopAll();
            if (auto* life = stage().services().lifecycle) life->exit();
        });
    }
    if (Clip* no = d->child("no_btn"))
        no->on(PointerType::Down, "no", [this](const PointerEvent&) { hideDialog(); });
}

void Mainclass::hideDialog() {
    Clip* d = tryChild("gamesClose_mc");
    if (!d) return;
    playEffect("tap");
    if (Clip* veil = tryChild("closeStop")) {
        ClipWeak v = veil->self();
        stage().tweens().start(*veil, tweenTo(Prop::Alpha, 0, kDialogFadeSec, Ease::Linear, [v] {
            if (auto c = v.lock()) c->visible = false;
        }));
    }
    ClipWeak weak = d->self();
    dialogFade_ = stage().tweens().start(
        *d, tweenTo(Prop::Alpha, 0, kDialogFadeSec, Ease::Linear, [this, weak] {
            dialogFade_ = 0;
            if (auto c = weak.lock()) {
                c->visible = false;
                c->y = kDialogParkY;
            }
        }));
}

} // namespace bh
