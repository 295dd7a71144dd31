// The stand-in shell: three children a level reaches (options, ophide, cont_mc) and a log.
#include "support/fake_shell.h"

namespace bh::test {

// Only TestShell gets a C++ type; the box and the container are plain layout classes. Call this
// before booting TestShell, which needs both the layout and the type.
void FakeShell::install(Stage& stage) {
    ClassDef box;
    box.name = "TestShellBox";
    box.bounds = Rect{0, 0, 60, 60};
    stage.library().add(box);
    ClassDef shell;
    shell.name = "TestShell";
    auto childOf = [](const char* name, const char* cls) {
        ChildDef c;
        c.name = name;
        c.className = cls;
        return c;
    };
    ChildDef cont = childOf("cont_mc", "TestShellCont");
    ChildDef options = childOf("options", "TestShellBox");
    options.x = 1200;
    // Same place and size as options, so it covers that button once a level makes it visible.
    ChildDef ophide = childOf("ophide", "TestShellBox");
    ophide.x = 1200;
    ophide.visible = false;
    shell.children = {cont, options, ophide};
    stage.library().add(shell);
    ClassDef contDef;
    contDef.name = "TestShellCont";
    stage.library().add(contDef);
    stage.registerType<FakeShell>("TestShell");
}

Clip* FakeShell::startLevel(const std::string& className) {
    Clip* cont = child("cont_mc");
    // Detaches the previous level first, so two never sit in the container together. The parent
    // check allows for a level that has already been removed.
    if (level_ && level_->parent()) level_->parent()->removeChild(level_.get());
    level_ = stage().create(className, cont);
    return level_.get();
}

} // namespace bh::test
