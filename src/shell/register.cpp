// The shell's classes with behaviour; their frames, art and children come from shell.json.
#include "shell/register.h"

#include "platform/stage.h"
#include "shell/mainclass.h"
#include "shell/preloader.h"

namespace bh {

void registerShell(Stage& stage) {
    stage.registerType<Mainclass>("Mainclass");
    stage.registerType<PreloaderClass>("PreloaderClass");
}

} // namespace bh
