// How the game's start-up learns the shell's classes: one call from registerGame.
#pragma once

namespace bh {

class Stage;

// Registers Mainclass (the main timeline) and PreloaderClass (the loading screen's counter).
void registerShell(Stage& stage);

} // namespace bh
