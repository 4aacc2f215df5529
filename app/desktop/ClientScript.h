#pragma once

#include <SDL.h>

#include <functional>
#include <string>

#include "desktop/Renderer.h"
#include "game/Game.h"

namespace orv::desktop {

// One frame of the client: dt seconds, and a screenshot path (empty for none); false when
// the screenshot could not be written.
using Step = std::function<bool(double, const std::string&)>;

// True once the client has been asked to end (the window closed, a signal).
using Stopping = std::function<bool()>;

// A line of the script that changes the life itself (set, call, away), just after it ran.
using Changed = std::function<void(const std::string&)>;

// Plays a script through the real renderer and input: clicks are mouse events at the
// widget's drawn position (a widget the pointer cannot reach there, see Renderer::Aim, fails
// the script with the reason), typing is text input into the focused field, keys are key
// events. Commands: run SECONDS, click PATH, tap PATH (press and release arrive in one
// frame), type PATH "text", key tab|shift-tab|enter|space|escape|backspace|end [COUNT] (COUNT
// presses arrive in one frame), hold KEYS SECONDS (steering keys held together, e.g.
// "left+up": left, right, up, down, w, a, s, d), steer PATH DX DY SECONDS (a joystick pushed
// by DX, DY logical pixels, DY up, and held), drag PATH DY, wheel PATH STEPS (both fail when
// the widget does not move), thumb PATH DX,DY ... (a joystick, or a slider, pressed at the first
// place, DX, DY logical pixels from its centre, DY up; then held one frame at each place after it,
// "*N" holding a place N frames; then lifted), frames COUNT [SECONDS] (COUNT frames, each SECONDS
// long, a sixtieth unless told), set NAME VALUE, call OPERATION [ARG...], away DURATION (30s, 59m,
// 2h, 3d: the life's last-played and last-claim stamps move that far into the past, as time spent
// away would leave them), expect NAME OP VALUE (a registered field, as in the console's
// scenarios), expect-label PATH "text", expect-info "text", expect-visible PATH
// true|false, expect-focus PATH, expect-on-canvas PATH (its drawn box lies inside the canvas),
// screenshot FILE, and last of all close (the window is closed) or signal term|int: the client must
// then end. Every number of a line is read in its range (ReadClientArguments) before any of
// the line plays. The header's commands (see ScriptHeader) come first; the client has applied them before
// the game started. Returns the exit status.
int RunClientScript(const std::string& file, Game& game, Renderer& renderer, const Step& step,
                    const Stopping& stopping, const Changed& changed = {});

// The name `hold` gives this steering key, or null when it is not one.
const char* SteerKeyName(SDL_Keycode key);

}  // namespace orv::desktop
