#pragma once

#include <functional>
#include <string>

#include "desktop/Renderer.h"
#include "game/Game.h"

namespace orv::desktop {

// One frame of the client: dt seconds, and a screenshot path (empty for none); false when
// the screenshot could not be written.
using Step = std::function<bool(double, const std::string&)>;

// Plays a script through the real renderer and input: clicks are mouse events at the
// widget's drawn position, typing is text input into the focused field, keys are key
// events. Commands: run SECONDS, click PATH, type PATH "text", key tab|shift-tab|enter|space|
// escape, drag PATH DY, wheel PATH STEPS (both fail when the widget does not move), set NAME
// VALUE, expect-label PATH "text", expect-info "text", expect-visible PATH true|false,
// expect-focus PATH, screenshot FILE. Returns the exit status.
int RunClientScript(const std::string& file, Game& game, Renderer& renderer, const Step& step);

}  // namespace orv::desktop
