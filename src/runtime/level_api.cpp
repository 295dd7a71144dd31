// The parts of the level interface that every level shares: offering a pick-up, the start of
// an ending and the answer "no".
#include "runtime/level_api.h"

#include "platform/stage.h"
#include "runtime/feedback.h"

namespace bh {

bool LevelApi::itemTaken(int id) {
    return id > 0 && levelClip().flag("th" + std::to_string(id));
}

void LevelApi::offerPickUp(Clip& thing) {
    if (itemTaken(Clip::numberAfter(thing.name(), "thing")))
        thing.visible = false;
    else
        wireThing(thing);
}

void LevelApi::holdForEnding() {
    if (Clip* b = inputBlocker()) b->visible = true;
    Clip& level = levelClip();
    for (const std::string& name : backButtonNames())
        if (Clip* back = level.tryChild(name)) back->visible = false;
    if (ShellApi* shell = shellOf(level.stage()))
        if (Clip* options = shell->optionsButton()) options->visible = false;
}

void LevelApi::beginEnding() {
    holdForEnding();
    Clip& level = levelClip();
    ClipWeak handle = level.self();
    level.stage().clock().setTimeout(level.ownerId(), kStepMs, [handle] {
        ClipPtr c = handle.lock();
        if (!c || c->discarded()) return;
        if (auto* lvl = dynamic_cast<LevelApi*>(c.get())) lvl->endStep();
    });
}

} // namespace bh

namespace bh {

void LevelApi::refuse(Clip& target) {
    shake(target);
    playEffect(target.stage(), sfx::kFail);
}

} // namespace bh
