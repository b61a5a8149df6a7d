#pragma once

#include <functional>

namespace ctl {

// The default sound: a refused key, a cue that cannot be played. The
// program's beep can be replaced, so the scenario runner can record it.
void beep();
void setBeepHandler(std::function<void()> handler);

} // namespace ctl
