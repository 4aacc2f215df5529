#include "desktop/ClientScript.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/Script.h"
#include "desktop/ClientVerbs.h"
#include "desktop/SessionRecorder.h"
#include "desktop/TextPieces.h"
#include "engine/device/Storage.h"
#include "engine/registry/Registry.h"
#include "game/Managers.h"
#include "rewards/IdleRules.h"

namespace orv::desktop {

namespace {

// Makes motion and left-button events only. Coordinates are in the window's own units, not
// drawable pixels, and lose their fraction here (100.7 becomes 100), so a caller that wants the
// nearest unit rounds first.
void Push(Uint32 type, float x, float y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = static_cast<Sint32>(x);
    e.motion.y = static_cast<Sint32>(y);
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(x);
    e.button.y = static_cast<Sint32>(y);
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
  }
  SDL_PushEvent(&e);
}

// Down and up go into the queue together, with no frame between them. The modifier travels only in
// the mod field: no press of Shift or Ctrl itself is sent.
void PushKey(SDL_Keycode key, Uint16 mod) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  SDL_PushEvent(&e);
}

// "30s", "59m", "2h", "3d" in seconds; nullopt for anything else.
std::optional<std::int64_t> Duration(const std::string& text) {
  if (text.size() < 2) return std::nullopt;
  const char unit = text.back();
  const std::int64_t scale = unit == 's'   ? 1
                             : unit == 'm' ? 60
                             : unit == 'h' ? 3600
                             : unit == 'd' ? 86400
                                           : 0;
  std::int64_t n = 0;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    // The size test comes before the multiplication, so n never passes 1,000,000,009 and cannot
    // overflow, however many digits follow.
    if (text[i] < '0' || text[i] > '9' || n > 100000000) return std::nullopt;
    n = n * 10 + (text[i] - '0');
  }
  // An unknown unit left scale at 0, and testing that first keeps the division from dividing by
  // zero. The cap is 36,500 days expressed in the given unit, 876,000 for hours; "2h" passes and
  // gives 2 * 3600 = 7200.
  if (!scale || n > 36500LL * 86400 / scale) return std::nullopt;
  return n * scale;
}

// The client runs on the device's own clock: time away is shown by moving the life's
// wall-clock stamps (last played, last claim) that far into the past instead.
bool MoveStampsBack(IdleManager& idle, std::int64_t seconds) {
  // The braces fill Stamps by position: the six last-played parts, then the six of the last claim,
  // each from year down to second.
  const idle::Stamps s{idle.LastYear,      idle.LastMonth,      idle.LastDate,
                       idle.LastHour,      idle.LastMin,        idle.LastSec,
                       idle.LastClaimYear, idle.LastClaimMonth, idle.LastClaimDate,
                       idle.LastClaimHour, idle.LastClaimMin,   idle.LastClaimSec};
  // Stamps that are no real time are refused before anything is written, so a failed call leaves
  // the life as it was.
  if (!idle::StampsValid(s)) return false;
  // Going through seconds carries the shift across days, months and years: one hour back from
  // 00:30 on 1 May is 23:30 on 30 April. Both stamps move by the same amount, so the time between
  // them stays the same.
  const CivilTime played = CivilTime::FromSeconds(idle::LastPlayed(s).ToSeconds() - seconds);
  const CivilTime claim = CivilTime::FromSeconds(idle::LastClaim(s).ToSeconds() - seconds);
  idle.LastYear = played.year;
  idle.LastMonth = played.month;
  idle.LastDate = played.day;
  idle.LastHour = played.hour;
  idle.LastMin = played.minute;
  idle.LastSec = played.second;
  idle.LastClaimYear = claim.year;
  idle.LastClaimMonth = claim.month;
  idle.LastClaimDate = claim.day;
  idle.LastClaimHour = claim.hour;
  idle.LastClaimMin = claim.minute;
  idle.LastClaimSec = claim.second;
  return true;
}
// One half of a key press: unlike PushKey, it lets frames pass while the key is down, so the
// caller owes the matching release.
void PushKeyChange(SDL_Keycode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  SDL_PushEvent(&e);
}

// The steering keys `hold` knows.
struct SteerName {
  const char* name;
  SDL_Keycode key;
};
// Shared by the hold command and SteerKeyName. The command's error message lists the names by
// hand, so a new key has to be added there too.
constexpr SteerName kSteerKeys[] = {{"left", SDLK_LEFT}, {"right", SDLK_RIGHT}, {"up", SDLK_UP},
                                    {"down", SDLK_DOWN}, {"w", SDLK_w},         {"a", SDLK_a},
                                    {"s", SDLK_s},       {"d", SDLK_d}};

struct KeyName {
  const char* name;
  SDL_Keycode key;
  Uint16 mod;
};
constexpr KeyName kKeys[] = {{"tab", SDLK_TAB, KMOD_NONE},
                             {"shift-tab", SDLK_TAB, KMOD_LSHIFT},
                             {"enter", SDLK_RETURN, KMOD_NONE},
                             {"space", SDLK_SPACE, KMOD_NONE},
                             {"escape", SDLK_ESCAPE, KMOD_NONE},
                             {"backspace", SDLK_BACKSPACE, KMOD_NONE},
                             {"end", SDLK_END, KMOD_NONE},
                             {"ctrl-plus", SDLK_EQUALS, KMOD_LCTRL},
                             {"ctrl-minus", SDLK_MINUS, KMOD_LCTRL},
                             {"ctrl-0", SDLK_0, KMOD_LCTRL},
                             {"1", SDLK_1, KMOD_NONE},
                             {"2", SDLK_2, KMOD_NONE},
                             {"3", SDLK_3, KMOD_NONE},
                             {"4", SDLK_4, KMOD_NONE},
                             {"5", SDLK_5, KMOD_NONE},
                             {"6", SDLK_6, KMOD_NONE},
                             {"7", SDLK_7, KMOD_NONE},
                             {"8", SDLK_8, KMOD_NONE},
                             {"9", SDLK_9, KMOD_NONE}};

}  // namespace

// Turns a key code back into the word that hold reads. The result points to a string literal, so
// it stays valid; null means the key is not a steering key.
const char* SteerKeyName(SDL_Keycode key) {
  for (const SteerName& each : kSteerKeys) {
    if (each.key == key) return each.name;
  }
  return nullptr;
}

int RunClientScript(const std::string& file, Game& game, Renderer& renderer, const Step& step,
                    const Stopping& stopping, const Changed& changed) {
  auto text = ReadRegularFile(file);
  if (!text) {
    std::cerr << file << ": cannot be read (" << text.error() << ")\n";
    return 1;
  }
  std::istringstream in(std::move(text).value());
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) {
    std::cerr << file << ":" << number << ": " << why << "\n";
    return 1;
  };
  const double dt = 1.0 / 60.0;
  // The pointer brought onto a widget as a player would: a widget that cannot take the
  // press (hidden, disabled, under a dialog, out of view) fails the line with the reason.
  // Returns the place in window coordinates.
  auto aim = [&](const ui::Widget& w, bool press, ImVec2& at) {
    const float r = renderer.PixelRatio();
    const std::string missed = renderer.Aim(
        w, press, [&] { step(dt, ""); }, [&](ImVec2 p) { Push(SDL_MOUSEMOTION, p.x / r, p.y / r); },
        at);
    at = ImVec2(at.x / r, at.y / r);
    return missed;
  };
  step(dt, "");        // draw once so every widget has a place
  bool ended = false;  // the script closed the client
  bool begun = false;  // a command other than the header's has run
  while (std::getline(in, line)) {
    ++number;
    if (stopping() && !ended) return fail("the client was asked to end");
    std::vector<console::Token> t;
    std::string error;
    if (!console::Tokenize(line, t, error)) return fail(error);
    if (t.empty()) continue;
    if (ended) return fail("nothing can follow the end of the client");
    const std::string& cmd = t[0].text;
    // Every number of the line in its range before anything of it is played.
    ClientArguments args;
    if (!ReadClientArguments(t, args, error)) return fail(error);
    const std::vector<double>& num = args.numbers;
    auto widget = [&](const std::string& path) { return game.Ui().Find(path); };
    if (IsHeaderCommand(cmd)) {
      // Applied before the game started (ReadScriptHeader).
      if (begun) return fail(cmd + " belongs to the script's first lines, before the game starts");
      continue;
    }
    begun = true;
    if (cmd == "run" && t.size() == 2) {
      for (long k = 0; k < std::lround(num[1] * 60.0); ++k) step(dt, "");
    } else if ((cmd == "tap" && t.size() == 2) ||
               ((cmd == "click" || cmd == "type") && t.size() >= 2)) {
      ui::Widget* w = widget(t[1].text);
      ImVec2 at;
      if (!w) return fail("no widget " + t[1].text);
      if (const std::string missed = aim(*w, true, at); !missed.empty()) return fail(missed);
      Push(SDL_MOUSEBUTTONDOWN, at.x, at.y);
      if (cmd == "tap") {
        // A quick tap: press and release come in one frame; the client hands them on in
        // the frames after.
        Push(SDL_MOUSEBUTTONUP, at.x, at.y);
        step(dt, "");
        step(dt, "");
        step(dt, "");
        continue;
      }
      step(dt, "");
      Push(SDL_MOUSEBUTTONUP, at.x, at.y);
      step(dt, "");
      if (cmd == "type" && t.size() == 3) {
        // The field has focus now: the text arrives as typed text, in small pieces.
        // Pieces end on character boundaries: a text event carries whole characters.
        for (std::string_view piece : TextPieces(t[2].text, 16)) {
          SDL_Event e{};
          e.type = SDL_TEXTINPUT;
          static_assert(sizeof e.text.text > 16);
          piece.copy(e.text.text, piece.size());
          e.text.text[piece.size()] = '\0';
          SDL_PushEvent(&e);
          step(dt, "");
        }
        // Clicking elsewhere ends the editing.
        Push(SDL_MOUSEBUTTONDOWN, 1, 1);
        step(dt, "");
        Push(SDL_MOUSEBUTTONUP, 1, 1);
        step(dt, "");
      }
    } else if (cmd == "frames" && (t.size() == 2 || t.size() == 3)) {
      const auto count = static_cast<long long>(num[1]);
      const double seconds = t.size() == 3 ? num[2] : dt;
      for (long long k = 0; k < count; ++k) step(seconds, "");
    } else if (cmd == "thumb" && t.size() >= 3) {
      // The thumb as a recording saw it, frame by frame: no frame is played before the
      // pointer comes, so each place lands in the frame it was held in.
      ui::Widget* w = widget(t[1].text);
      if (!w) return fail("no widget " + t[1].text);
      if (const std::string no = Renderer::Refusal(*w, true); !no.empty()) return fail(no);
      ImVec2 centre;
      if (!renderer.Where(w, centre)) return fail(t[1].text + " is not on the screen");
      std::vector<ImVec2> places;
      for (const ThumbPlace& p : args.places) {
        const float r = renderer.PixelRatio(), s = renderer.Scale();
        const ImVec2 at(std::round((centre.x + p.dx * s) / r),
                        std::round((centre.y - p.dy * s) / r));
        places.insert(places.end(), static_cast<std::size_t>(p.frames), at);
      }
      Push(SDL_MOUSEMOTION, places[0].x, places[0].y);
      step(dt, "");
      const float r = renderer.PixelRatio();
      const ImVec2 pressed(places[0].x * r, places[0].y * r);
      if (const std::string missed = renderer.Reached(*w, pressed); !missed.empty())
        return fail(missed);
      Push(SDL_MOUSEBUTTONDOWN, places[0].x, places[0].y);
      step(dt, "");
      for (std::size_t k = 1; k < places.size(); ++k) {
        Push(SDL_MOUSEMOTION, places[k].x, places[k].y);
        step(dt, "");
      }
      Push(SDL_MOUSEBUTTONUP, places.back().x, places.back().y);
      step(dt, "");
    } else if (cmd == "key" && (t.size() == 2 || t.size() == 3)) {
      const KeyName* k = nullptr;
      for (const KeyName& each : kKeys) {
        if (t[1].text == each.name) k = &each;
      }
      if (!k) {
        return fail("unknown key " + t[1].text +
                    " (tab, shift-tab, enter, space, escape, backspace, end, ctrl-plus, "
                    "ctrl-minus, ctrl-0, 1 to 9)");
      }
      const long count = t.size() == 3 ? static_cast<long>(num[2]) : 1;
      // All the presses arrive before the next frame, as from a fast typist.
      for (long n = 0; n < count; ++n) PushKey(k->key, k->mod);
      for (long n = 0; n < 2 * count + 1; ++n) step(dt, "");
    } else if (cmd == "hold" && t.size() == 3) {
      // Steering keys held together for a while ("left+up"), then released.
      std::vector<SDL_Keycode> keys;
      std::string names = t[1].text;
      for (std::size_t from = 0; from <= names.size();) {
        const std::size_t plus = std::min(names.find('+', from), names.size());
        const std::string one = names.substr(from, plus - from);
        const SteerName* k = nullptr;
        for (const SteerName& each : kSteerKeys) {
          if (one == each.name) k = &each;
        }
        if (!k) return fail("unknown steering key " + one + " (left, right, up, down, w, a, s, d)");
        keys.push_back(k->key);
        from = plus + 1;
      }
      const double seconds = num[2];
      for (SDL_Keycode k : keys) PushKeyChange(k, true);
      for (long k = 0; k < std::lround(seconds * 60.0); ++k) step(dt, "");
      for (SDL_Keycode k : keys) PushKeyChange(k, false);
      step(dt, "");
      step(dt, "");
    } else if (cmd == "steer" && t.size() == 5) {
      // A thumb on a joystick: pressed at its centre, pushed by (DX, DY) logical pixels (DY
      // up), held for SECONDS, lifted.
      ui::Widget* w = widget(t[1].text);
      if (!w) return fail("no widget " + t[1].text);
      if (const std::string no = Renderer::Refusal(*w, true); !no.empty()) return fail(no);
      step(dt, "");
      ImVec2 centre;
      if (!renderer.Where(w, centre)) return fail(t[1].text + " is not on the screen");
      const float r = renderer.PixelRatio();
      const ImVec2 at(centre.x / r, centre.y / r);
      const float dx = static_cast<float>(num[2]) * renderer.Scale() / r;
      const float dy = static_cast<float>(num[3]) * renderer.Scale() / r;
      const double seconds = num[4];
      Push(SDL_MOUSEMOTION, at.x, at.y);
      step(dt, "");
      if (const std::string missed = renderer.Reached(*w, centre); !missed.empty())
        return fail(missed);
      Push(SDL_MOUSEBUTTONDOWN, at.x, at.y);
      step(dt, "");
      for (int k = 1; k <= 4; ++k) {
        Push(SDL_MOUSEMOTION, at.x + dx * static_cast<float>(k) / 4.0f,
             at.y - dy * static_cast<float>(k) / 4.0f);
        step(dt, "");
      }
      for (long k = 0; k < std::lround(seconds * 60.0); ++k) step(dt, "");
      Push(SDL_MOUSEBUTTONUP, at.x + dx, at.y - dy);
      step(dt, "");
      step(dt, "");
    } else if ((cmd == "drag" || cmd == "wheel") && t.size() == 3) {
      // Drags the panel (or turns the wheel) over a widget; the widget must move.
      ui::Widget* w = widget(t[1].text);
      if (!w) return fail("no widget " + t[1].text);
      const double amount = num[2];
      // Starts where the widget can be seen, the pointer on it.
      ImVec2 at, before, after;
      if (const std::string missed = aim(*w, false, at); !missed.empty()) return fail(missed);
      const float r = renderer.PixelRatio();
      renderer.Where(w, before);
      if (cmd == "drag") {
        // A finger's pace: the distance in logical pixels, over a few frames.
        const float dy = static_cast<float>(amount) * renderer.Scale() / r;
        Push(SDL_MOUSEBUTTONDOWN, at.x, at.y);
        step(dt, "");
        for (int k = 1; k <= 6; ++k) {
          Push(SDL_MOUSEMOTION, at.x, at.y + dy * static_cast<float>(k) / 6.0f);
          step(dt, "");
        }
        // The finger rests before it lifts: the content has caught up under it.
        for (int k = 0; k < 4; ++k) step(dt, "");
        Push(SDL_MOUSEBUTTONUP, at.x, at.y + dy);
        step(dt, "");
      } else {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = static_cast<Sint32>(-amount);
        SDL_PushEvent(&e);
        step(dt, "");
      }
      step(dt, "");
      if (!renderer.Where(w, after) || std::fabs(after.y - before.y) < 1.0f) {
        return fail(t[1].text + " did not move");
      }
    } else if ((cmd == "close" && t.size() == 1) || (cmd == "signal" && t.size() == 2)) {
      // The end of the client, as a player or the system brings it: it must stop.
      if (cmd == "close") {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_CLOSE;
        SDL_PushEvent(&e);
      } else if (t[1].text == "term" || t[1].text == "int") {
        std::raise(t[1].text == "term" ? SIGTERM : SIGINT);
      } else {
        return fail("unknown signal " + t[1].text + " (term, int)");
      }
      step(dt, "");
      if (!stopping()) return fail("the client did not end");
      ended = true;
    } else if (cmd == "expect-on-canvas" && t.size() == 2) {
      ui::Widget* w = widget(t[1].text);
      if (!w) return fail("no widget " + t[1].text);
      ImVec2 min, max;
      if (!renderer.Box(w, min, max)) return fail(t[1].text + " is not on the screen");
      const ImVec2 cMin = renderer.CanvasMin(), cMax = renderer.CanvasMax();
      if (min.x < cMin.x || min.y < cMin.y || max.x > cMax.x || max.y > cMax.y) {
        char where[160];
        std::snprintf(where, sizeof where,
                      " (%.0f,%.0f to %.0f,%.0f; the canvas %.0f,%.0f to %.0f,%.0f)", min.x, min.y,
                      max.x, max.y, cMin.x, cMin.y, cMax.x, cMax.y);
        return fail(t[1].text + " runs off the canvas" + where);
      }
    } else if (cmd == "expect-scale" && t.size() == 2) {
      // The canvas scale of the last frame, to the hundredth.
      const double want = num[1];
      if (std::fabs(renderer.Scale() - want) > 0.005) {
        char got[64];
        std::snprintf(got, sizeof got, " (it is %.2f)", static_cast<double>(renderer.Scale()));
        return fail("the scale is not " + t[1].text + got);
      }
    } else if (cmd == "expect-focus" && t.size() == 2) {
      ui::Widget* w = widget(t[1].text);
      if (!w) return fail("no widget " + t[1].text);
      if (renderer.Focused() != w) {
        const ui::Widget* f = renderer.Focused();
        return fail(t[1].text + " does not have the focus" +
                    (f ? " (" + f->Path() + " has)" : std::string(" (nothing has)")));
      }
    } else if (cmd == "set" && t.size() == 3) {
      // Puts the life where a screen can be looked at (late in life, at its end).
      auto v = console::ParseLiteral(t[2]);
      if (!v) return fail("not a value: " + t[2].text);
      if (const Status set = game.Reg().Set(t[1].text, *v); !set) return fail(set.error());
      if (changed) changed(line);
    } else if (cmd == "call" && t.size() >= 2) {
      std::vector<Value> args;
      for (std::size_t k = 2; k < t.size(); ++k) {
        auto v = console::ParseLiteral(t[k]);
        if (!v) return fail("not a value: " + t[k].text);
        args.push_back(*v);
      }
      if (auto done = game.Reg().Call(t[1].text, args); !done) return fail(done.error());
      if (changed) changed(line);
    } else if (cmd == "away" && t.size() == 2) {
      const auto seconds = Duration(t[1].text);
      if (!seconds) return fail("\"" + t[1].text + "\" is not a duration like 30s, 59m, 2h or 3d");
      if (!MoveStampsBack(game.M().idle, *seconds))
        return fail("the life's wall-clock stamps are not real times (claim a bonus first)");
      if (changed) changed(line);
    } else if (cmd == "expect" && t.size() == 4) {
      // A registered field against a value, as the console's scenarios check them.
      if (!console::ExpectField(game.Reg(), t[1], t[2], t[3], error)) return fail(error);
    } else if (cmd == "expect-label" && t.size() == 3) {
      ui::Widget* w = widget(t[1].text);
      const std::string* text = console::TextOf(w);
      if (!text) return fail("no label " + t[1].text);
      if (*text != t[2].text)
        return fail("expected " + t[1].text + " to read \"" + t[2].text + "\", got \"" + *text +
                    "\"");
    } else if (cmd == "expect-info" && t.size() == 2) {
      auto& d = game.M().dialogs;
      if (!d.InfoDialogBoxObj->IsShown() || d.infodialogbox->MainInfo->text != t[1].text) {
        return fail("expected the info box \"" + t[1].text + "\"");
      }
    } else if (cmd == "expect-visible" && t.size() == 3) {
      ui::Widget* w = widget(t[1].text);
      if (!w) return fail("no widget " + t[1].text);
      if (w->IsShown() != (t[2].text == "true"))
        return fail(t[1].text + " is not " + (t[2].text == "true" ? "shown" : "hidden"));
    } else if (cmd == "screenshot" && t.size() == 2) {
      // A window that has just appeared measures itself in its first frame, unseen; then
      // the motion settles (dialogs and messages ease in over a fifth of a second).
      for (int k = 0; k < 15; ++k) step(dt, "");
      if (!step(dt, t[1].text)) return fail("cannot write " + t[1].text);
    } else {
      return fail("unknown or malformed command: " + line);
    }
  }
  return 0;
}

}  // namespace orv::desktop
