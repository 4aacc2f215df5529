/*
 * Holds the table of script commands with their help texts and number ranges, and checks a
 * tokenized line against it. ReadClientArguments finds the line's command in the table, parses
 * each listed number into the slot of its token, then applies limits that a single range cannot
 * express: the total time of frames and the total hold of thumb. RunClientScript calls it before
 * acting on a line, so a number out of range stops the script with nothing of that line played.
 */
#include "desktop/ClientVerbs.h"

#include <cstdio>

namespace orv::desktop {

namespace {

using console::ConsoleLimits;
using L = ClientLimits;

// Ten significant digits without trailing zeros, so a limit of 86400 prints as "86400" where
// std::to_string would give "86400.000000".
std::string Bound(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

// "DX,DY" or "DX,DY*FRAMES", each number in its range.
bool ReadPlace(const console::Token& tok, ThumbPlace& place, std::string& error) {
  const std::string& text = tok.text;
  const std::size_t comma = text.find(',');
  // Searched from the comma on, so a star ahead of it stays in the DX text and is not taken for
  // the frame count.
  const std::size_t star = text.find('*', comma == std::string::npos ? 0 : comma);
  if (tok.quoted || comma == std::string::npos) {
    error = "thumb: a place is DX,DY or DX,DY*FRAMES, got " + QuoteString(text);
    return false;
  }
  const console::Token dx{text.substr(0, comma)};
  // For "3,-4*10" the comma is at 1 and the star at 4, so DY is the 2 characters from index 2,
  // "-4", and FRAMES is "10". Without a star DY runs to the end and the place lasts one frame.
  const console::Token dy{
      text.substr(comma + 1, star == std::string::npos ? std::string::npos : star - comma - 1)};
  double x = 0, y = 0;
  long long frames = 1;
  if (!console::NumberArgument("thumb", dx, "DX", -L::kMaxOffset, L::kMaxOffset, x, error) ||
      !console::NumberArgument("thumb", dy, "DY", -L::kMaxOffset, L::kMaxOffset, y, error))
    return false;
  if (star != std::string::npos &&
      !console::WholeArgument("thumb", console::Token{text.substr(star + 1)}, "FRAMES", 1,
                              L::kMaxPlaceFrames, frames, error))
    return false;
  place = {static_cast<float>(x), static_cast<float>(y), frames};
  return true;
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference stays valid. Positions
// count tokens with the command itself at 0. A number that RunClientScript takes from its numbers
// must be listed here, or it reads as 0. The help texts spell the limits out by hand and must
// change along with them.
const std::vector<ClientVerb>& ClientVerbs() {
  static const std::vector<ClientVerb> kVerbs = {
      {{"run", "SECONDS", "run SECONDS (0 to 86400) at 60 frames a second"},
       {{1, "SECONDS", false, 0, ConsoleLimits::kMaxRunSeconds}}},
      {{"frames", "COUNT [SECONDS]",
        "run COUNT frames (up to 5184000), each SECONDS long (0 to 60, a sixtieth unless told),\n"
        "86400 seconds in all at most"},
       {{1, "COUNT", true, 1, static_cast<double>(ConsoleLimits::kMaxFrames)},
        {2, "SECONDS", false, 0, ConsoleLimits::kMaxFrameSeconds}}},
      {{"click", "PATH", "move the pointer onto a widget and press it"}, {}},
      {{"tap", "PATH", "press and release a widget in one frame"}, {}},
      {{"type", "PATH \"TEXT\"", "click a field and type the text into it"}, {}},
      {{"key", "NAME [COUNT]",
        "press a key COUNT times (1 to 64) in one frame: tab, shift-tab, enter, space,\n"
        "escape, backspace, end, ctrl-plus, ctrl-minus, ctrl-0, 1 to 9"},
       {{2, "COUNT", true, 1, static_cast<double>(L::kMaxKeyPresses)}}},
      {{"hold", "KEYS SECONDS",
        "hold steering keys together (left+up: left, right, up, down, w, a, s, d)\n"
        "for SECONDS (0 to 60)"},
       {{2, "SECONDS", false, 0, L::kMaxHoldSeconds}}},
      {{"steer", "PATH DX DY SECONDS",
        "push a joystick by DX, DY logical pixels (-100000 to 100000, DY up) for SECONDS (0 to "
        "60)"},
       {{2, "DX", false, -L::kMaxOffset, L::kMaxOffset},
        {3, "DY", false, -L::kMaxOffset, L::kMaxOffset},
        {4, "SECONDS", false, 0, L::kMaxHoldSeconds}}},
      {{"drag", "PATH DY", "drag the panel over a widget by DY logical pixels (-100000 to 100000)"},
       {{2, "DY", false, -L::kMaxOffset, L::kMaxOffset}}},
      {{"wheel", "PATH STEPS", "turn the wheel over a widget STEPS steps (-100 to 100)"},
       {{2, "STEPS", true, -static_cast<double>(L::kMaxWheelSteps),
         static_cast<double>(L::kMaxWheelSteps)}}},
      {{"thumb", "PATH DX,DY[*FRAMES]...",
        "press a joystick or slider DX, DY logical pixels (-100000 to 100000) from its centre,\n"
        "hold each place FRAMES frames (1 to 3600; 36000 in all), then lift"},
       {}},
      {{"away", "DURATION", "move the life's wall-clock stamps back: 30s, 59m, 2h, 3d"}, {}},
      {{"expect-scale", "SCALE", "check the canvas scale (0 to 16), to the hundredth"},
       {{1, "SCALE", false, 0, L::kMaxScale}}},
      {{"expect-focus", "PATH", "check that a widget has the keyboard"}, {}},
      {{"expect-on-canvas", "PATH", "check that a widget's box lies inside the canvas"}, {}},
      {{"screenshot", "FILE", "let the motion settle and save the window"}, {}},
      {{"close", "", "close the window: the client must end"}, {}},
      {{"signal", "term|int", "signal the client: it must end"}, {}},
  };
  return kVerbs;
}

// A command that is not in the table passes with its numbers left at 0; RunClientScript itself
// refuses unknown ones. When this returns false, out may be partly filled.
bool ReadClientArguments(const std::vector<console::Token>& t, ClientArguments& out,
                         std::string& error) {
  out = {};
  if (t.empty()) return true;
  const std::string& cmd = t[0].text;
  // One slot per token, so numbers[k] belongs to t[k]; tokens that are not listed numbers stay 0.
  out.numbers.assign(t.size(), 0.0);
  for (const ClientVerb& verb : ClientVerbs()) {
    if (cmd != verb.help.name) continue;
    for (const ClientArgument& a : verb.numbers) {
      // A missing argument is no error here: it may be optional, and RunClientScript checks the
      // token count and picks the default.
      if (a.at >= t.size()) continue;
      double& v = out.numbers[a.at];
      if (a.whole) {
        long long n = 0;
        if (!console::WholeArgument(cmd, t[a.at], a.name, static_cast<long long>(a.min),
                                    static_cast<long long>(a.max), n, error))
          return false;
        v = static_cast<double>(n);
      } else if (!console::NumberArgument(cmd, t[a.at], a.name, a.min, a.max, v, error)) {
        return false;
      }
    }
  }
  if (cmd == "frames" && t.size() >= 2) {
    // The frames' time in all, as long as `run` may play at most.
    const double seconds = t.size() >= 3 ? out.numbers[2] : 1.0 / 60.0;
    // Each number can be in range while the product is not: 2000 frames of 60 seconds make 120000
    // seconds, over the 86400 allowed.
    if (out.numbers[1] * seconds > ConsoleLimits::kMaxRunSeconds) {
      error = "frames: COUNT times SECONDS must be at most " +
              Bound(ConsoleLimits::kMaxRunSeconds) + " seconds, got " +
              Bound(out.numbers[1] * seconds);
      return false;
    }
  }
  if (cmd == "thumb") {
    long long total = 0;
    for (std::size_t k = 2; k < t.size(); ++k) {
      ThumbPlace place;
      if (!ReadPlace(t[k], place, error)) return false;
      total += place.frames;
      // Checked place by place, since RunClientScript stores one pointer position per frame held:
      // ten places of 3600 frames just reach 36000, and one more frame is refused.
      if (total > L::kMaxThumbFrames) {
        error = "thumb: the places are held " + std::to_string(L::kMaxThumbFrames) +
                " frames in all at most";
        return false;
      }
      out.places.push_back(place);
    }
  }
  return true;
}

}  // namespace orv::desktop
