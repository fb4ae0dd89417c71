// The real window of `cardapp --window` (SDL2), linked into cardapp alone so
// that its library stays headless.
#pragma once

#include "cli/lib/cardapp_run.h"

namespace cardapp {

// Hooks that open one ScreenWindow titled "cardapp" showing the screen
// picture (status band included, as `shot` writes it), with typed text,
// Return and Backspace going to the focused input.
WindowHooks ScreenWindowHooks();

}  // namespace cardapp
