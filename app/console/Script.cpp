/*
 * Runs a line-based command language against a game session, from a script file or from
 * interactive input. A line is split into tokens by Tokenize, and ScriptRunner::Execute hands them
 * to Run, whose branches check their arguments and act on the session's game. A line that fails
 * returns false with its reason in the error string; a script stops there, while the interactive
 * loop prints it and reads on. Commands that pass game time go through Frame, which looks for a
 * quit request, shows info box changes and reports bad rigged draws. The runner keeps the counts
 * of passed checks and months played across lines.
 */
#include "console/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "console/QuitSignal.h"
#include "core/PlayLimits.h"
#include "engine/device/Storage.h"
#include "flow/PlayerCreation.h"
#include "flow/StartUp.h"
#include "ui/DialogManager.h"

namespace orv::console {

namespace {

// The whole string must be the number: "12x", "+5" and " 5" are refused, and so is a value beyond
// 64 bits. When nothing could be read, out keeps what it held.
bool ParseInt(const std::string& s, long long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

// from_chars also reads words such as "inf" and "nan"; isfinite keeps them out, so the range
// checks of the callers deal with ordinary numbers.
bool ParseDouble(const std::string& s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty() && std::isfinite(out);
}

// The same six operators that Compare knows. Keep the two in step, or an operator accepted here
// ends there as unknown.
bool IsOperator(const std::string& s) {
  return s == "==" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">=";
}

std::string Shown(const Value& v) { return v.ToString(); }

// A bound as a person writes it: 86400, 0.5.
std::string Bound(double v) {
  // %.10g drops trailing zeros, where std::to_string would print 86400.000000.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

std::string Plural(long long n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// RunFrames compares its error with this text to tell a quit from a rigged value out of range, so
// every place that stops for a quit must use this constant.
const char* kQuitting = "stopped: the console is quitting";

nlohmann::json ToJson(const Value& v) {
  switch (v.type) {
    case Value::Type::None:
      return nullptr;
    case Value::Type::Bool:
      return v.b;
    case Value::Type::Int:
      return v.i;
    case Value::Type::Float:
      // Narrowed so that the dump shows what a float holds: 0.1 comes out as 0.10000000149011612.
      return static_cast<float>(v.d);
    case Value::Type::Double:
      return v.d;
    case Value::Type::String:
      return v.s;
    case Value::Type::Array: {
      auto a = nlohmann::json::array();
      for (const auto& x : v.items) a.push_back(ToJson(x));
      return a;
    }
  }
  return nullptr;
}

// Prints a widget and then its children, depth first. A hidden or destroyed widget takes its whole
// subtree out of the listing. The root and groups print no line and add no indent, so their
// children stand at the level the group would have had.
void Describe(ui::Widget& w, int depth, std::ostream& out) {
  if (!w.Visible() || w.Destroyed()) return;
  if (w.GetKind() != ui::Kind::Root && w.GetKind() != ui::Kind::Group) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << w.Path();
    if (const std::string* t = TextOf(&w)) out << "  " << QuoteString(*t);
    if (auto* b = dynamic_cast<ui::Button*>(&w); b && !b->enabled) out << "  (disabled)";
    if (auto* sl = dynamic_cast<ui::Slider*>(&w)) out << "  = " << FormatFloat(sl->Value());
    if (auto* im = dynamic_cast<ui::Image*>(&w)) out << "  [" << im->sprite << "]";
    out << "\n";
    ++depth;
  }
  for (ui::Widget* c : w.Children()) Describe(*c, depth, out);
}

}  // namespace

// Finds the screen that keeps input from reaching a widget, or null when none does. It climbs to
// the widget's own top-level screen and then weighs the visible screens beside it. It does not
// test whether the widget itself is shown; callers look at that separately.
const ui::Screen* CoveredBy(const ui::Widget& w) {
  const ui::Widget* own = &w;
  while (own->Parent() && own->Parent()->GetKind() != ui::Kind::Root) own = own->Parent();
  const ui::Widget* root = own->Parent();
  // A widget outside any root, or one whose top-level ancestor is not a screen, counts as
  // uncovered.
  if (!root || own->GetKind() != ui::Kind::Screen) return nullptr;
  const ui::Screen* over = nullptr;   // the dialog or loading screen on top
  const ui::Screen* panel = nullptr;  // the full panel drawn
  // Later children replace earlier ones in over and panel, so each ends as the last visible screen
  // of its sort.
  for (ui::Widget* c : root->Children()) {
    if (c->GetKind() != ui::Kind::Screen || !c->Visible()) continue;
    const auto* s = static_cast<const ui::Screen*>(c);
    switch (s->layout) {
      case ui::Layout::Dialog:
        over = s;
        break;
      case ui::Layout::Overlay:
        // Once it fades, the life under it takes the input.
        if (ui::OverlayOpacity(*s) >= 1.0f) over = s;
        break;
      case ui::Layout::Panel:
      case ui::Layout::Splash:
      case ui::Layout::FullScreen:
        panel = s;
        break;
      default:
        break;
    }
  }
  // A dialog or an opaque overlay covers every other screen whatever its layout, so it is weighed
  // before the panels. A widget on that top screen itself is free.
  if (over) return over == own ? nullptr : over;
  switch (own->layout) {
    case ui::Layout::Panel:
    case ui::Layout::Splash:
    case ui::Layout::FullScreen:
      return panel == own ? nullptr : panel;
    // The status strip and the tab bar stay usable beside an ordinary panel; a splash or
    // full-screen layout covers them.
    case ui::Layout::StatusStrip:
    case ui::Layout::TabBar:
      return panel && panel->layout != ui::Layout::Panel ? panel : nullptr;
    default:
      return nullptr;
  }
}

// The text a widget shows, or null when it has none; a null widget also gives null, since
// dynamic_cast passes it through. The pointer leads to the widget's own text, so read it before
// the widget changes or goes. A slider has text just while its trend is shown.
const std::string* TextOf(ui::Widget* w) {
  if (auto* l = dynamic_cast<ui::Label*>(w)) return &l->text;
  if (auto* b = dynamic_cast<ui::Button*>(w)) return &b->text;
  if (auto* f = dynamic_cast<ui::InputField*>(w)) return &f->Text();
  if (auto* s = dynamic_cast<ui::Slider*>(w); s && s->trend.shown) return &s->trend.text;
  return nullptr;
}

// Splits a line into words and quoted strings. The line type A/B "x y" # note gives three tokens:
// type, A/B and the quoted x y. Within a bare word # and quote marks are ordinary characters, so
// a#b is one token. On failure out may hold the tokens read so far and error says why.
bool Tokenize(const std::string& line, std::vector<Token>& out, std::string& error) {
  out.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    // The carriage return counts as blank space, so lines ending in CR LF give the same tokens as
    // those ending in LF.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      // The quoted mark is kept with the text, because ParseLiteral reads "5" as a string and 5 as
      // a number. It also lets an empty string be a token of its own.
      Token t{"", true};
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d == '\\') {
          // A backslash at the very end of the line leaves closed false, so it is told as a string
          // that is not closed.
          if (i >= line.size()) break;
          const char e = line[i++];
          if (e == 'n') {
            t.text += '\n';
          } else if (e == '"' || e == '\\') {
            t.text += e;
          } else {
            error = std::string("unknown escape \\") + e + " in a string";
            return false;
          }
        } else {
          t.text += d;
        }
      }
      if (!closed) {
        error = "a string is not closed";
        return false;
      }
      out.push_back(std::move(t));
    } else {
      Token t;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
        t.text += line[i++];
      }
      out.push_back(std::move(t));
    }
  }
  return true;
}

// The order of the tests decides the type. Quoted text is a string whatever it says; 5 becomes an
// Int and 5.0 a Double. A whole number too big for 64 bits, such as 9223372036854775808, fails
// ParseInt and becomes a Double. A bare word other than true or false is no value.
std::optional<Value> ParseLiteral(const Token& t) {
  if (t.quoted) return Value::Of(t.text);
  if (t.text == "true") return Value::Of(true);
  if (t.text == "false") return Value::Of(false);
  long long i = 0;
  if (ParseInt(t.text, i)) return Value::Of(static_cast<std::int64_t>(i));
  double d = 0;
  if (ParseDouble(t.text, d)) return Value::Of(d);
  return std::nullopt;
}

// Reduces the two values to an order of -1, 0 or 1 and then applies the operator to it. An empty
// result means the values cannot be compared and error holds the reason; it is not the same as a
// comparison that is false.
std::optional<bool> Compare(const Value& a, const std::string& op, const Value& b,
                            std::string& error) {
  int order = 0;  // -1, 0, 1
  if (a.IsNumber() && b.IsNumber()) {
    // A literal is read as a double, and 0.1 as a double differs from 0.1 as a float, so both
    // sides are narrowed first. The cost is in large whole numbers: 16777217 equals 16777216 once
    // both are floats.
    if (a.type == Value::Type::Float || b.type == Value::Type::Float) {
      const float x = static_cast<float>(a.AsDouble());
      const float y = static_cast<float>(b.AsDouble());
      order = x < y ? -1 : x > y ? 1 : 0;
    } else if (a.type == Value::Type::Int && b.type == Value::Type::Int) {
      // Two Ints are compared as they are, since a double cannot tell apart neighbours beyond 2 to
      // the 53rd.
      order = a.i < b.i ? -1 : a.i > b.i ? 1 : 0;
    } else {
      order = a.AsDouble() < b.AsDouble() ? -1 : a.AsDouble() > b.AsDouble() ? 1 : 0;
    }
  } else if (a.type == Value::Type::String && b.type == Value::Type::String) {
    order = a.s < b.s ? -1 : a.s > b.s ? 1 : 0;
  } else if (a.type == Value::Type::Bool && b.type == Value::Type::Bool) {
    if (op != "==" && op != "!=") {
      error = "booleans compare only with == and !=";
      return std::nullopt;
    }
    // For booleans and arrays order says just equal or not; 1 does not mean greater, which is why
    // the ordering operators are refused above.
    order = a.b == b.b ? 0 : 1;
  } else if (a.type == Value::Type::Array && b.type == Value::Type::String) {
    // An array compares by its printed form: "[1, 2]".
    if (op != "==" && op != "!=") {
      error = "arrays compare only with == and !=";
      return std::nullopt;
    }
    order = a.ToString() == b.s ? 0 : 1;
  } else {
    // A mismatch of types is an error even for !=, so a string "5" is not simply unequal to the
    // number 5.
    error = "cannot compare " + a.ToString() + " with " + b.ToString();
    return std::nullopt;
  }
  if (op == "==") return order == 0;
  if (op == "!=") return order != 0;
  if (op == "<") return order < 0;
  if (op == "<=") return order <= 0;
  if (op == ">") return order > 0;
  if (op == ">=") return order >= 0;
  error = "unknown operator " + op;
  return std::nullopt;
}

// Checks the operator and the value before it reads the field, so a badly written line is told as
// such even when the field is unknown too. False covers both a check that could not be made and
// one that did not hold; error tells them apart.
bool ExpectField(const Registry& reg, const Token& name, const Token& op, const Token& value,
                 std::string& error) {
  if (!IsOperator(op.text)) {
    error = "\"" + op.text + "\" is not one of == != < <= > >=";
    return false;
  }
  const auto want = ParseLiteral(value);
  if (!want) {
    error = "\"" + value.text + "\" is not a value (numbers, true, false or a quoted string)";
    return false;
  }
  auto got = reg.Get(name.text);
  if (!got) {
    error = got.error();
    return false;
  }
  auto ok = Compare(*got, op.text, *want, error);
  if (!ok) return false;
  if (!*ok) {
    error = "expected " + name.text + " " + op.text + " " + Shown(*want) + ", got " + Shown(*got);
    return false;
  }
  return true;
}

// Quoted numbers are refused. v may already hold the number when it is out of range, so callers
// may use it after a true result alone.
bool WholeArgument(const std::string& command, const Token& tok, const char* arg, long long min,
                   long long max, long long& v, std::string& error) {
  if (!tok.quoted && ParseInt(tok.text, v) && v >= min && v <= max) return true;
  error = command + ": " + arg + " must be a whole number from " + std::to_string(min) + " to " +
          std::to_string(max) + ", got " + QuoteString(tok.text);
  return false;
}

// The counterpart of WholeArgument for fractions; both bounds are allowed values. A command that
// needs a value above its lower bound, as steer does, tests that itself.
bool NumberArgument(const std::string& command, const Token& tok, const char* arg, double min,
                    double max, double& v, std::string& error) {
  if (!tok.quoted && ParseDouble(tok.text, v) && v >= min && v <= max) return true;
  error = command + ": " + arg + " must be a number from " + Bound(min) + " to " + Bound(max) +
          ", got " + QuoteString(tok.text);
  return false;
}

// The table feeds the help list and the usage text of argument errors; it does not dispatch. A new
// command needs a row here and a branch in Run. args must be "" and not null when there are none,
// since the readers look at its first character. The help and quit rows are answered by
// RunInteractive.
const std::vector<CommandHelp>& Commands() {
  static const std::vector<CommandHelp> kCommands = {
      {"seed", "N", "seed the game's random source (0 to 4294967295)"},
      {"rig", "VALUE...", "the next random draws return these values"},
      {"wallclock", "YYYY-MM-DD [HH:MM:SS]", "set the wall clock"},
      {"advance-wallclock", "DURATION", "move the wall clock on: 30s, 59m, 2h, 3d (up to 36500d)"},
      {"set", "FIELD VALUE", "write a field"},
      {"get", "FIELD", "print a field"},
      {"expect", "FIELD OP VALUE", "check a field; OP is one of == != < <= > >="},
      {"expect-label", "PATH \"TEXT\"", "check the text a widget shows"},
      {"expect-visible", "PATH true|false", "check that a widget is shown"},
      {"expect-enabled", "PATH true|false", "check that a button can be pressed"},
      {"click", "PATH", "press a button (prints the info box it leaves open)"},
      {"type", "PATH \"TEXT\"", "fill an input field"},
      {"slide", "PATH VALUE", "move a slider (within its range)"},
      {"steer", "PATH X Y SECONDS",
       "hold a joystick pushed to X, Y (its axes, -1 to 1, Y up) for SECONDS\n"
       "(above 0, up to 86400; a frame at least) at 60 frames a second, then let it go"},
      {"show", "PANEL", "switch to a panel by its number"},
      {"call", "OPERATION [ARG...]", "call an operation and print what it returns"},
      {"expect-call", "OPERATION [ARG...] OP VALUE", "check what an operation returns"},
      {"frames", "COUNT SECONDS", "run COUNT frames (up to 5184000), each SECONDS long (0 to 60)"},
      {"run", "SECONDS", "run SECONDS (0 to 86400) at 60 frames a second"},
      {"days", "COUNT", "run until COUNT days (up to 36500) have passed"},
      {"months", "COUNT", "run until COUNT new months (up to 1200) have begun"},
      {"expect-info", "\"TEXT\"", "check the open info box"},
      {"expect-no-info", "", "check that no info box is open"},
      {"close-info", "", "close the info box"},
      {"expect-mini", "\"TEXT\"", "check that a short message was shown"},
      {"expect-no-mini", "", "check that no short message was shown"},
      {"expect-count", "PATH ROWS", "check how many rows a list holds"},
      {"skip-start", "", "drop the start-up screens and run the raw world"},
      {"newlife", "NAME AVATAR PREF [guide]",
       "create a life through the real screens, from wherever the game is:\n"
       "AVATAR is an index in the avatar catalogue (0 is the first),\n"
       "PREF is 1 Heterosexual, 2 Homosexual or 3 Bisexual, guide turns the guide on"},
      {"restart", "",
       "quit (saving the life in play, as quitting does) and launch again\n"
       "on the same data directory"},
      {"write-file", "NAME \"TEXT\"",
       "write a file of the data directory (a damaged log or save, say)"},
      {"dump", "", "print the whole state as JSON"},
      {"tree", "[PATH]", "print the shown widgets"},
      {"print", "TEXT...", "print the words"},
      {"help", "", "print this list"},
      {"quit", "", "save the life in play and leave (also exit, or the end of input)"},
  };
  return kCommands;
}

std::string HelpText() {
  std::size_t width = 0;
  // The first pass finds the longest "name args", counting the space even without arguments, so
  // the padding computed below cannot go negative.
  for (const auto& c : Commands())
    width = std::max(width, std::string(c.name).size() + 1 + std::string(c.args).size());
  std::string out;
  for (const auto& c : Commands()) {
    std::string head = c.name;
    if (*c.args) head += std::string(" ") + c.args;
    // Further lines of the description line up under its first.
    std::string what = c.what;
    // A description starts after 2 spaces, the padded head and 2 more, so width + 4 spaces put a
    // further line under it. The search goes on from just after each newline, past the spaces
    // inserted there.
    for (std::size_t at = what.find('\n'); at != std::string::npos; at = what.find('\n', at + 1))
      what.insert(at + 1, std::string(width + 4, ' '));
    out += "  " + head + std::string(width - head.size() + 2, ' ') + what + "\n";
  }
  return out;
}

// With 1 check and 2 months it reads "1 check passed in 2 months of play".
std::string Summary(int checks, long long months) {
  return Plural(checks, "check", "checks") + " passed in " + Plural(months, "month", "months") +
         " of play";
}

ScriptRunner::ScriptRunner(Session& session, std::ostream& out) : s_(session), out_(out) {}

// The callback set by SetEcho holds this runner's address and the session may live longer, so it
// is taken off here. Without echo the callback is left alone.
ScriptRunner::~ScriptRunner() {
  if (echo_) s_.onMini = nullptr;
}

// Turning echo on also shows an info box that is already open: the mark is cleared first, so
// EchoInfo takes its text as new.
void ScriptRunner::SetEcho(bool on) {
  echo_ = on;
  if (on) {
    s_.onMini = [this](const std::string& m) { out_ << "message: " << QuoteString(m) << "\n"; };
  } else {
    s_.onMini = nullptr;
  }
  infoEchoed_ = false;
  EchoInfo();
}

// Called after every frame and every executed line, so it has to keep quiet while nothing changes.
// It prints when the box is found open for the first time or with another text. Finding the box
// closed clears the mark, so the same text is printed again when the box reopens.
void ScriptRunner::EchoInfo() {
  if (!echo_) return;
  DialogManager& d = s_.G().M().dialogs;
  if (!d.InfoDialogBoxObj || !d.InfoDialogBoxObj->IsShown() || !d.infodialogbox) {
    infoEchoed_ = false;
    return;
  }
  const std::string& text = d.infodialogbox->MainInfo->text;
  if (infoEchoed_ && text == infoText_) return;
  out_ << "info: " << QuoteString(text) << "\n";
  infoEchoed_ = true;
  infoText_ = text;
}

std::uint64_t ScriptRunner::MonthCount() { return s_.G().M().events.OnNewMonth.RaisedCount(); }

// Runs one line. Blank lines and comments pass without touching the game. A line that ran still
// fails if it drew a rigged value out of range. error is expected empty on entry, because several
// branches of Run fill in their own message only when none is there yet.
bool ScriptRunner::Execute(const std::string& line, std::string& error) {
  std::vector<Token> tokens;
  if (!Tokenize(line, tokens, error)) return false;
  if (tokens.empty()) return true;
  if (tokens[0].quoted) {
    error = "a line must start with a command";
    return false;
  }
  if (QuitRequested()) {
    error = kQuitting;
    return false;
  }
  // The launch number tells whether the line restarted the game. If the old game had counted 14
  // months and the new one 0, the unsigned difference would wrap round, so after a restart the new
  // count is added by itself.
  const int launch = s_.Launches();
  const std::uint64_t monthsBefore = MonthCount();
  const bool ran = Run(tokens, error);
  // A restart begins the count again in the new game.
  const std::uint64_t monthsAfter = MonthCount();
  if (s_.Launches() == launch) {
    months_ += static_cast<long long>(monthsAfter - monthsBefore);
  } else {
    months_ += static_cast<long long>(monthsAfter);
  }
  EchoInfo();
  if (!ran) return false;
  // A rigged value outside its range fails the line that drew it.
  auto bad = s_.Rand().TakeErrors();
  if (!bad.empty()) {
    error = bad.front();
    return false;
  }
  // Reached just by lines that passed, so a failed expectation is not counted.
  if (tokens[0].text.starts_with("expect")) ++checks_;
  return true;
}

// True, with the reason in error, when no day can come to pass. While a day-wait is running the
// answer is false even if the calendar is paused or stopped, because that wait has yet to end.
bool ScriptRunner::Stalled(std::string& error) {
  const TimeCode& tc = s_.G().M().timeCode;
  if (!tc.CallNow) return false;  // a day-wait is running
  if (tc.isPaused) {
    error = "the calendar is paused, so no day can pass";
    return true;
  }
  // Written as "not above 0" so that a NaN speed also counts as stopped.
  if (!(tc.speed > 0.0f)) {
    error = "the calendar is stopped (speed 0), so no day can pass";
    return true;
  }
  return false;
}

// True when the game-over panel is shown, with error telling how to go on. While the life goes on
// error is left as it was; RunUntil relies on that to keep the message from Stalled.
bool ScriptRunner::LifeEnded(std::string& error) {
  Game& g = s_.G();
  ui::Screen* panel = g.M().dialogs.GameOverPanel;
  if (!panel || !panel->IsShown()) return false;
  auto* summary = dynamic_cast<ui::Label*>(g.Ui().Find("GameOverPanel/Summary"));
  error = "the life has ended";
  if (summary && !summary->text.empty()) error += " (" + summary->text + ")";
  error += ": begin another with newlife NAME AVATAR PREF";
  return true;
}

// One frame of the game and what must follow it. The quit request is looked at first, so a long
// run ends within a frame of the signal. A rigged value out of range stops the run at the frame
// that drew it.
bool ScriptRunner::Frame(double dt, std::string& error) {
  if (QuitRequested()) {
    error = kQuitting;
    return false;
  }
  s_.G().Frame(dt);
  EchoInfo();
  auto bad = s_.Rand().TakeErrors();
  if (!bad.empty()) {
    error = bad.front();
    return false;
  }
  return true;
}

// Stops at the first frame that fails. The detailed text about a rigged value is replaced by a
// general one, while a quit keeps its own. A count of 0 succeeds without a frame.
bool ScriptRunner::RunFrames(long long count, double dt, std::string& error) {
  for (long long k = 0; k < count; ++k) {
    if (!Frame(dt, error)) {
      if (error != kQuitting) error = "a rigged value was outside the range the game asked for";
      return false;
    }
  }
  return true;
}

// Runs frames until the day or month counter has moved on by count. Any what other than "months"
// counts days.
bool ScriptRunner::RunUntil(const char* what, long long count, std::string& error) {
  const bool months = std::string(what) == "months";
  auto counter = [&]() -> std::uint64_t {
    return months ? s_.G().M().events.OnNewMonth.RaisedCount() : s_.G().M().timeCode.DaysPassed();
  };
  // Asking for 0 days or months passes even after the life has ended.
  if (count > 0 && LifeEnded(error)) return false;
  const std::uint64_t target = counter() + static_cast<std::uint64_t>(count);
  // Guard against a clock that never gets there: each day may take the frames of a day at
  // the slowest speed the calendar runs at (60 a second), and a month its longest length.
  const long long maxMonthDays =
      *std::max_element(std::begin(limits::kMonthLength), std::end(limits::kMonthLength));
  // The part of a month already gone is covered by allowing one month more. If the longest month
  // has 31 days, 1 month allows 62 days, and the budget below adds another day. With a slowest
  // speed of 0.5 a day would get 60 / 0.5 + 1 = 121 frames.
  const long long days = months ? (count + 1) * maxMonthDays : count;
  const auto dayFrames = static_cast<long long>(std::ceil(60.0 / limits::kMinSpeed)) + 1;
  long long budget = (days + 1) * dayFrames;
  while (counter() < target) {
    // Looked at before every frame, because the calendar can be paused or the life can end partway
    // through the wait.
    if (Stalled(error)) {
      // Time stands still at the end of a life: say so rather than why the clock is still.
      LifeEnded(error);
      return false;
    }
    if (--budget < 0) {
      error = std::string("gave up waiting for ") + what +
              ": the calendar is slower than a day in " + std::to_string(dayFrames) + " frames";
      return false;
    }
    // A frame as long as a day once one is under way; 60 a second until then.
    const double day = s_.G().DayFrameSeconds();
    if (!Frame(day > 0.0 ? day : 1.0 / 60.0, error)) return false;
  }
  return true;
}

// Finds the branch for the command in t[0] and runs it. The lambdas below share one habit: they
// return false or null after putting the reason in error, so a branch can chain them with || and
// return at once. The chain order matters, as need must pass before t[1] and later tokens may be
// read.
bool ScriptRunner::Run(const std::vector<Token>& t, std::string& error) {
  const std::string& cmd = t[0].text;
  Game& g = s_.G();
  Registry& reg = g.Reg();
  auto usage = [&] {
    for (const auto& c : Commands()) {
      if (cmd == c.name) return cmd + (*c.args ? std::string(" ") + c.args : std::string());
    }
    return cmd;
  };
  // n counts the command word too: need(2) means one argument.
  auto need = [&](std::size_t n) {
    if (t.size() == n) return true;
    error = cmd + " takes " + std::to_string(n - 1) + " argument(s): " + usage();
    return false;
  };
  auto literal = [&](const Token& tok, Value& v) {
    auto parsed = ParseLiteral(tok);
    if (!parsed) {
      error = "\"" + tok.text + "\" is not a value (numbers, true, false or a quoted string)";
      return false;
    }
    v = *parsed;
    return true;
  };
  // Sets error when the path is unknown. The branches that cast the result use this: a failed cast
  // with error still empty means the widget exists but is of another kind.
  auto widget = [&](const std::string& path) -> ui::Widget* {
    ui::Widget* w = g.Ui().Find(path);
    if (!w) error = "no widget " + path;
    return w;
  };
  // A widget that no dialog or loading screen covers, or an error naming what covers it.
  auto uncovered = [&](const ui::Widget& w) {
    const ui::Screen* over = CoveredBy(w);
    if (over) error = t[1].text + " is covered by " + over->Path();
    return !over;
  };
  // An argument in its range, or an error naming it and the range.
  auto whole = [&](const Token& tok, const char* arg, long long min, long long max, long long& v) {
    return WholeArgument(cmd, tok, arg, min, max, v, error);
  };
  auto number = [&](const Token& tok, const char* arg, double min, double max, double& v) {
    return NumberArgument(cmd, tok, arg, min, max, v, error);
  };

  if (cmd == "seed") {
    long long v;
    if (!need(2) || !whole(t[1], "N", 0, ConsoleLimits::kMaxSeed, v)) return false;
    s_.Rand().Seed(static_cast<std::uint32_t>(v));
    return true;
  }
  // Any finite number may be queued here. Whether it suits the draw that takes it shows later,
  // when Execute or Frame collects the errors of the random source.
  if (cmd == "rig") {
    if (t.size() < 2) {
      error = "rig takes at least one value";
      return false;
    }
    for (std::size_t k = 1; k < t.size(); ++k) {
      double v;
      if (t[k].quoted || !ParseDouble(t[k].text, v)) {
        error = "\"" + t[k].text + "\" is not a number";
        return false;
      }
      s_.Rand().Push(v);
    }
    return true;
  }
  if (cmd == "wallclock") {
    std::string text;
    // Date and time arrive as two words unless quoted, so they are joined again with a single
    // space; both spellings work.
    for (std::size_t k = 1; k < t.size(); ++k) text += (k > 1 ? " " : "") + t[k].text;
    auto when = CivilTime::Parse(text);
    if (!when) {
      error = "\"" + text + "\" is not a date and time (YYYY-MM-DD HH:MM:SS)";
      return false;
    }
    s_.Wall().SetLocal(*when);
    return true;
  }
  if (cmd == "advance-wallclock") {
    if (!need(2)) return false;
    const std::string& a = t[1].text;
    long long n;
    const char unit = a.empty() ? 0 : a.back();
    // The last letter gives the scale in seconds, so 59m is 59 * 60 = 3540. An empty argument has
    // unit 0 and scale 0, and the test of scale below comes before substr, so size() - 1 is never
    // taken of an empty string.
    const long long scale = unit == 's'   ? 1
                            : unit == 'm' ? 60
                            : unit == 'h' ? 3600
                            : unit == 'd' ? 86400
                                          : 0;
    if (t[1].quoted || !scale || !ParseInt(a.substr(0, a.size() - 1), n) || n < 0) {
      error = "\"" + a + "\" is not a duration like 30s, 59m, 2h or 3d";
      return false;
    }
    constexpr long long kMaxSeconds = ConsoleLimits::kMaxWallClockDays * 86400;
    // Divides the limit instead of multiplying n, which could overflow. With a limit of 36500
    // days, 3153600000 seconds, the most hours allowed are 876000.
    if (n > kMaxSeconds / scale) {
      error = cmd + ": DURATION must be from 0s to " +
              std::to_string(ConsoleLimits::kMaxWallClockDays) + "d, got " + QuoteString(a);
      return false;
    }
    // The clock's dates keep four-digit years.
    const CivilTime last{limits::kMaxYear, 12, 31, 23, 59, 59};
    if (n * scale > last.ToSeconds() - s_.Wall().LocalNow().ToSeconds()) {
      error = cmd + ": " + QuoteString(a) + " would take the wall clock past " + last.ToString();
      return false;
    }
    s_.Wall().Advance(n * scale);
    return true;
  }
  if (cmd == "set") {
    Value v;
    if (!need(3) || !literal(t[2], v)) return false;
    // A ranged whole-number field tests the range first; a word is the wrong type, not out
    // of range.
    if (auto now = reg.Get(t[1].text); now && now->type == Value::Type::Int && !v.IsNumber()) {
      error = t[1].text + ": " + v.ToString() + " has the wrong type";
      return false;
    }
    // An unknown field fails the Get above without a message and comes here, where Set gives the
    // error.
    const Status set = reg.Set(t[1].text, v);
    error = set.error();
    return set.ok();
  }
  if (cmd == "get") {
    if (!need(2)) return false;
    auto v = reg.Get(t[1].text);
    if (!v) {
      error = v.error();
      return false;
    }
    out_ << t[1].text << " = " << v->ToString() << "\n";
    return true;
  }
  if (cmd == "expect") return need(4) && ExpectField(reg, t[1], t[2], t[3], error);
  if (cmd == "expect-label") {
    if (!need(3)) return false;
    ui::Widget* w = widget(t[1].text);
    if (!w) return false;
    const std::string* text = TextOf(w);
    if (!text) {
      error = t[1].text + " shows no text";
      return false;
    }
    if (*text != t[2].text) {
      error = "expected " + t[1].text + " to read " + QuoteString(t[2].text) + ", got " +
              QuoteString(*text);
      return false;
    }
    return true;
  }
  // Both compare a state with true or false. expect-visible asks IsShown, while expect-enabled
  // reads the button's own flag and does not ask whether the button is shown.
  if (cmd == "expect-visible" || cmd == "expect-enabled") {
    Value want;
    if (!need(3) || !literal(t[2], want)) return false;
    if (want.type != Value::Type::Bool) {
      error = cmd + " takes true or false";
      return false;
    }
    ui::Widget* w = widget(t[1].text);
    if (!w) return false;
    bool got = w->IsShown();
    if (cmd == "expect-enabled") {
      auto* b = dynamic_cast<ui::Button*>(w);
      if (!b) {
        error = t[1].text + " is not a button";
        return false;
      }
      got = b->enabled;
    }
    if (got != want.b) {
      error = std::string("expected ") + t[1].text +
              (cmd == "expect-visible" ? " visible " : " enabled ") + (want.b ? "true" : "false") +
              ", got " + (got ? "true" : "false");
      return false;
    }
    return true;
  }
  if (cmd == "click") {
    if (!need(2)) return false;
    // A missing widget gives null here with error already set by the lookup; otherwise null means
    // a widget that is not a button.
    auto* b = dynamic_cast<ui::Button*>(widget(t[1].text));
    if (!b) {
      if (error.empty()) error = t[1].text + " is not a button";
      return false;
    }
    // A press is tried under the conditions a player has: the button is shown, enabled and not
    // covered. Each obstacle has its own message, and hidden is told before disabled.
    if (!b->IsShown() || !b->enabled) {
      error = t[1].text + (b->IsShown() ? " is disabled" : " is hidden");
      return false;
    }
    if (!uncovered(*b)) return false;
    b->Click();
    // What the press left in the info box is its answer, even when the box was open already.
    infoEchoed_ = false;
    return true;
  }
  if (cmd == "type") {
    if (!need(3)) return false;
    auto* f = dynamic_cast<ui::InputField*>(widget(t[1].text));
    if (!f) {
      if (error.empty()) error = t[1].text + " is not an input field";
      return false;
    }
    if (!f->IsShown()) {
      error = t[1].text + " is hidden";
      return false;
    }
    if (!uncovered(*f)) return false;
    f->SetText(t[2].text);
    return true;
  }
  if (cmd == "slide") {
    double v;
    if (!need(3)) return false;
    auto* sl = dynamic_cast<ui::Slider*>(widget(t[1].text));
    if (!sl) {
      if (error.empty()) error = t[1].text + " is not a slider";
      return false;
    }
    // The slider holds floats: its ends are compared, and told, as the floats they are.
    const bool fits = !t[2].quoted && ParseDouble(t[2].text, v) &&
                      std::fabs(v) <= std::numeric_limits<float>::max();
    const float f = fits ? static_cast<float>(v) : 0.0f;
    if (!fits || !(f >= sl->minValue && f <= sl->maxValue)) {
      error = cmd + ": VALUE must be a number from " + FormatFloat(sl->minValue) + " to " +
              FormatFloat(sl->maxValue) + ", got " + QuoteString(t[2].text);
      return false;
    }
    if (!sl->IsShown()) {
      error = t[1].text + " is hidden";
      return false;
    }
    if (!uncovered(*sl)) return false;
    sl->SetValue(f);
    return true;
  }
  if (cmd == "steer") {
    double x, y, seconds;
    if (!need(5)) return false;
    auto* stick = dynamic_cast<ui::Joystick*>(widget(t[1].text));
    if (!stick) {
      if (error.empty()) error = t[1].text + " is not a joystick";
      return false;
    }
    if (!number(t[2], "X", -1, 1, x) || !number(t[3], "Y", -1, 1, y) ||
        !number(t[4], "SECONDS", 0, ConsoleLimits::kMaxRunSeconds, seconds))
      return false;
    // The range check above lets 0 through, so it is refused here.
    if (!(seconds > 0.0)) {
      error = cmd + ": SECONDS must be above 0 (the joystick is held a frame at least)";
      return false;
    }
    if (!stick->IsShown()) {
      error = t[1].text + " is hidden";
      return false;
    }
    // A thumb on the knob: held where it was pushed every frame, lifted at the end (also when
    // a frame fails).
    const long long frames = std::max(1LL, std::llround(seconds * 60.0));
    bool ok = true;
    stick->dragging = true;
    for (long long k = 0; k < frames && ok; ++k) {
      stick->SetKnob(static_cast<float>(x), static_cast<float>(y));
      // Goes through RunFrames for a single frame, so a failure reads the same as in the frames
      // and run commands.
      ok = RunFrames(1, 1.0 / 60.0, error);
    }
    stick->dragging = false;
    stick->Release();
    return ok;
  }
  if (cmd == "show") {
    long long n;
    if (!need(2) || !whole(t[1], "PANEL", -ConsoleLimits::kMaxPanel, ConsoleLimits::kMaxPanel, n))
      return false;
    g.M().buttonMap.ActivatePanel(static_cast<int>(n));
    return true;
  }
  if (cmd == "call" || cmd == "expect-call") {
    if (t.size() < 2) {
      error = cmd + " needs an operation";
      return false;
    }
    // One past the last argument. For expect-call it is also the place of the operator: in
    // "expect-call Op 1 2 == 3" there are 6 tokens, end is 4 and the arguments are t[2] and t[3].
    std::size_t end = t.size();
    if (cmd == "expect-call") {
      if (t.size() < 4 || !IsOperator(t[t.size() - 2].text)) {
        error = "expect-call OPERATION ARGS... OP VALUE";
        return false;
      }
      end = t.size() - 2;
    }
    std::vector<Value> args;
    for (std::size_t k = 2; k < end; ++k) {
      Value v;
      if (!literal(t[k], v)) return false;
      args.push_back(v);
    }
    auto result = reg.Call(t[1].text, args);
    if (!result) {
      error = result.error();
      return false;
    }
    if (cmd == "call") {
      // An operation that returns nothing prints nothing.
      if (result->type != Value::Type::None)
        out_ << t[1].text << " -> " << result->ToString() << "\n";
      return true;
    }
    Value want;
    if (!literal(t.back(), want)) return false;
    auto ok = Compare(*result, t[end].text, want, error);
    if (!ok) return false;
    if (!*ok) {
      error = "expected " + t[1].text + " " + t[end].text + " " + Shown(want) + ", got " +
              Shown(*result);
      return false;
    }
    return true;
  }
  if (cmd == "frames") {
    long long n;
    double dt;
    if (!need(3) || !whole(t[1], "COUNT", 0, ConsoleLimits::kMaxFrames, n) ||
        !number(t[2], "SECONDS", 0, ConsoleLimits::kMaxFrameSeconds, dt))
      return false;
    // SECONDS may be 0, which runs frames in which no time passes.
    return RunFrames(n, dt, error);
  }
  if (cmd == "run") {
    double seconds;
    if (!need(2)) return false;
    if (!number(t[1], "SECONDS", 0, ConsoleLimits::kMaxRunSeconds, seconds)) return false;
    // 2.5 seconds give 150 frames. Unlike steer there is no least frame: 0.008 seconds round to 0
    // frames and the command succeeds at once.
    return RunFrames(std::llround(seconds * 60.0), 1.0 / 60.0, error);
  }
  if (cmd == "days" || cmd == "months") {
    long long n;
    const long long max = cmd == "days" ? ConsoleLimits::kMaxDays : ConsoleLimits::kMaxMonths;
    if (!need(2) || !whole(t[1], "COUNT", 0, max, n)) return false;
    // cmd is "days" or "months" here, the words RunUntil tells its counter by and puts in its
    // message.
    return RunUntil(cmd.c_str(), n, error);
  }
  // The three commands on the info box share the test of whether it is open. close-info treats a
  // closed box as an error, so a script notices when the box it meant to close never came.
  if (cmd == "expect-info" || cmd == "expect-no-info" || cmd == "close-info") {
    DialogManager& d = g.M().dialogs;
    const bool open = d.InfoDialogBoxObj->IsShown();
    if (cmd == "close-info") {
      if (!need(1)) return false;
      if (!open) {
        error = "the info box is not open";
        return false;
      }
      d.infodialogbox->DisableThisDialog();
      return true;
    }
    if (cmd == "expect-no-info") {
      if (!need(1)) return false;
      if (open) {
        error = "expected no info box, got " + QuoteString(d.infodialogbox->MainInfo->text);
        return false;
      }
      return true;
    }
    if (!need(2)) return false;
    if (!open) {
      error = "expected the info box " + QuoteString(t[1].text) + ", but it is closed";
      return false;
    }
    if (d.infodialogbox->MainInfo->text != t[1].text) {
      error = "expected the info box " + QuoteString(t[1].text) + ", got " +
              QuoteString(d.infodialogbox->MainInfo->text);
      return false;
    }
    return true;
  }
  if (cmd == "expect-mini") {
    if (!need(2)) return false;
    for (std::size_t k = 0; k < s_.minis.size(); ++k) {
      if (s_.minis[k] == t[1].text) {
        // The match is removed along with the messages before it, so checks follow the order of
        // showing. With A, B and C noted, expecting B leaves C, and a later check for A fails.
        s_.minis.erase(s_.minis.begin(), s_.minis.begin() + static_cast<std::ptrdiff_t>(k) + 1);
        return true;
      }
    }
    std::string seen;
    for (const auto& m : s_.minis) seen += (seen.empty() ? "" : ", ") + QuoteString(m);
    error = "expected the short message " + QuoteString(t[1].text) + ", got " +
            (seen.empty() ? "none" : seen);
    return false;
  }
  if (cmd == "expect-no-mini") {
    if (!need(1)) return false;
    if (!s_.minis.empty()) {
      error = "expected no short message, got " + QuoteString(s_.minis.front());
      // The messages are dropped after being reported, so in interactive use the next check starts
      // from none.
      s_.minis.clear();
      return false;
    }
    return true;
  }
  if (cmd == "expect-count") {
    long long n;
    if (!need(3) || !whole(t[2], "ROWS", 0, ConsoleLimits::kMaxRows, n)) return false;
    ui::Widget* w = widget(t[1].text);
    if (!w) return false;
    auto* list = dynamic_cast<ui::List*>(w);
    if (!list) {
      error = t[1].text + " is not a list";
      return false;
    }
    if (static_cast<long long>(list->RowCount()) != n) {
      error = "expected " + t[1].text + " to hold " + std::to_string(n) + " rows, got " +
              std::to_string(list->RowCount());
      return false;
    }
    return true;
  }
  if (cmd == "skip-start") {
    if (!need(1)) return false;
    // No frame is run here; the next command that passes time works on the raw world.
    g.SkipStartUp();
    return true;
  }
  if (cmd == "newlife") {
    // The optional fifth token can only be the word guide; its presence is what turns the guide on
    // in the call below.
    if (t.size() < 4 || t.size() > 5 || (t.size() == 5 && t[4].text != "guide")) {
      error = "newlife NAME AVATAR PREF [guide]";
      return false;
    }
    long long avatar, pref;
    const auto avatars = static_cast<long long>(g.M().data.AllCharacterAvatars.size());
    // The highest index is one less than the catalogue size. With an empty catalogue the range is
    // 0 to -1, which no number fits, so NewLife is not reached.
    if (!whole(t[2], "AVATAR", 0, avatars - 1, avatar)) {
      error += " (an index in the avatar catalogue)";
      return false;
    }
    if (!whole(t[3], "PREF", 1, 3, pref)) {
      error += " (1 Heterosexual, 2 Homosexual, 3 Bisexual)";
      return false;
    }
    return NewLife(t[1].text, static_cast<int>(avatar), static_cast<int>(pref), t.size() == 5,
                   error);
  }
  if (cmd == "restart") {
    if (!need(1)) return false;
    // g and reg above were taken from the game before the restart, so the branch returns without
    // using them again.
    s_.Restart();
    return true;
  }
  if (cmd == "write-file") {
    if (!need(3)) return false;
    const std::string& name = t[1].text;
    // NAME must be a plain file name: "a/b", ".", ".." and an empty name are refused before the
    // storage is asked to write.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
      error = "write-file takes the plain name of a file of the data directory";
      return false;
    }
    const Status written = g.M().storage.WriteAtomic(name, t[2].text);
    if (!written) error = written.error();
    return written.ok();
  }
  if (cmd == "dump") {
    if (!need(1)) return false;
    out_ << DumpState(g) << "\n";
    return true;
  }
  if (cmd == "tree") {
    if (t.size() > 2) {
      error = "tree takes at most one path";
      return false;
    }
    out_ << DescribeTree(g, t.size() == 2 ? t[1].text : "");
    return true;
  }
  if (cmd == "print") {
    // Prints the text of the tokens, so escapes in quoted strings are already resolved and any run
    // of blanks between words becomes one space.
    for (std::size_t k = 1; k < t.size(); ++k) out_ << (k > 1 ? " " : "") << t[k].text;
    out_ << "\n";
    return true;
  }
  error = "unknown command \"" + cmd + "\"";
  return false;
}

// Creates a life by pressing the buttons a player would. A loop first brings the game from its
// present screen to the creation screen, then the form is filled in and finished. It stops at the
// first press that fails, and the screens stay as they were at that moment.
bool ScriptRunner::NewLife(const std::string& name, int avatar, int pref, bool guide,
                           std::string& error) {
  Game& g = s_.G();
  ui::Root& ui = g.Ui();
  auto shown = [&](const char* path) {
    ui::Widget* w = ui.Find(path);
    return w && w->IsShown();
  };
  // Names the covering screen when there is one. Otherwise the message is general, for a path that
  // is not a button or a click that was not taken.
  auto press = [&](const char* path) {
    auto* b = dynamic_cast<ui::Button*>(ui.Find(path));
    const ui::Screen* over = b ? CoveredBy(*b) : nullptr;
    if (!b || over || !b->Click()) {
      error = std::string("could not press ") + path +
              (over ? " (it is covered by " + over->Path() + ")" : std::string());
      return false;
    }
    return true;
  };
  // From wherever the game is to the creation screen, a frame at a time (at most a minute),
  // until nothing covers it any more (the game-over panel closes a second after it opens it).
  ui::Widget* creation = ui.Find("PlayerCreation");
  if (!creation) {
    error = "there is no creation screen";
    return false;
  }
  for (int frame = 0; !shown("PlayerCreation") || CoveredBy(*creation); ++frame) {
    // 60 * 60 frames of a sixtieth of a second are a minute. The branches that use continue skip
    // the frame but still raise the counter, so a press that leads nowhere also runs into this
    // limit.
    if (frame > 60 * 60) {
      const ui::Screen* over = CoveredBy(*creation);
      error = over && shown("PlayerCreation")
                  ? "the creation screen stays covered by " + over->Path()
                  : std::string("the creation screen never came");
      return false;
    }
    // The first matching case is handled and the rest wait for a later pass. The order matters
    // because several of these screens may be shown together: the creation screen is tested first,
    // then the start-up questions, then the panels.
    if (shown("PlayerCreation")) {
      // waiting for what covers it to close
    } else if (shown("OnStartLoading/AgeSelector")) {
      dynamic_cast<ui::InputField*>(ui.Find("OnStartLoading/AgeInput"))->SetText("25");
      if (!press("OnStartLoading/DoneButton")) return false;
    } else if (shown("OnStartLoading/AdvertisementPolicyPanel")) {
      if (!press("OnStartLoading/AcceptButton")) return false;
    } else if (shown("GameOverPanel")) {
      if (!press("GameOverPanel/StartNewLifeButton")) return false;
      continue;
    } else if (shown("StartPanel")) {
      // A first start answers its questions before the start panel is used.
      if (g.M().startLoading->StopStartScreen || g.M().startLoading->removed) {
        if (!press("StartPanel/StartNewGame")) return false;
        continue;
      }
    } else if (shown("OnStartLoading/LoadingScreen")) {
      // still loading
    } else {
      // None of the start-up or end screens is shown, so a new life is asked for through the
      // prompt.
      g.M().dialogs.showStartNewLifePrompt();
      if (!press("StartNewLifePrompt/StartLifeButton")) return false;
      continue;
    }
    if (!Frame(1.0 / 60.0, error)) return false;
  }
  auto* field = dynamic_cast<ui::InputField*>(ui.Find("PlayerCreation/firstNamesInput"));
  field->SetText(name);
  if (!press("PlayerCreation/browseAvatar")) return false;
  // Avatar 2 is chosen with PlayerCreation/AvtarHolder[2]/OnSelectAvatar. The row is looked up
  // after browseAvatar has been pressed, and a missing row gets a message of its own instead of a
  // failed press.
  const std::string row =
      "PlayerCreation/AvtarHolder[" + std::to_string(avatar) + "]/OnSelectAvatar";
  if (!ui.Find(row)) {
    error = "there is no avatar " + std::to_string(avatar);
    return false;
  }
  if (!press(row.c_str())) return false;
  // The number is part of the button's name, so pref must be 1, 2 or 3; the newlife command checks
  // that beforehand.
  const std::string prefButton = "PlayerCreation/SelectSexualPrefrence" + std::to_string(pref);
  if (!press(prefButton.c_str())) return false;
  // The button flips the setting, so it is pressed just when the present state differs from the
  // wanted one.
  if (g.M().playerCreation->ShowGuide != guide && !press("PlayerCreation/ShowGuidButton"))
    return false;
  return press("PlayerCreation/OnClickFinished");
}

// Plays a script and returns whether every line passed. The first failing line is reported as
// file:line: reason and ends the script. The statistics are filled in for a failed script too, and
// the life is saved either way; a script that cannot be read leaves stats untouched.
bool RunScriptFile(const std::filesystem::path& file, const DesignData& data,
                   const std::optional<std::filesystem::path>& dataDir, std::ostream& out,
                   std::ostream& err, bool echo, ScriptStats* stats) {
  // Only a regular file is read: a FIFO or a device there would hold the run for good, and a
  // directory would read as an empty script that passes.
  auto text = ReadRegularFile(file);
  if (!text) {
    err << file.string() << ": cannot open the script (" << text.error() << ")\n";
    return false;
  }
  std::istringstream in(std::move(text).value());
  Session session(data, dataDir);
  bool ok = true;
  {
    // The inner block ends the runner before the save, so its message callback is off the session
    // by then.
    ScriptRunner runner(session, out);
    runner.SetEcho(echo);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      // Blank and comment lines are counted as well, so the number reported is the line's place in
      // the file.
      ++number;
      std::string error;
      if (!runner.Execute(line, error)) {
        err << file.string() << ":" << number << ": " << error << "\n";
        ok = false;
        break;
      }
    }
    if (stats) *stats = {runner.ChecksPassed(), runner.MonthsPlayed()};
  }
  session.G().SaveOnQuit();
  return ok;
}

// Reads and runs lines until quit, exit, the end of the input or a quit signal. An error is
// printed and the loop goes on, unlike in RunScriptFile. The life is saved after any of these
// endings.
void RunInteractive(Session& session, std::istream& in, std::ostream& out, bool prompt) {
  {
    ScriptRunner runner(session, out);
    runner.SetEcho(true);
    std::string line;
    while (!QuitRequested()) {
      if (prompt) out << "> " << std::flush;
      // The input ends when a quit signal comes while it waits for a line.
      if (!std::getline(in, line) || QuitRequested()) break;
      std::vector<Token> words;
      std::string error;
      // Just a lone unquoted word can be one of the loop's own commands. A line that cannot be
      // split falls through to Execute, which splits it again and gives the reason.
      if (Tokenize(line, words, error) && words.size() == 1 && !words[0].quoted) {
        const std::string& w = words[0].text;
        if (w == "quit" || w == "exit") break;
        if (w == "help") {
          out << "Commands (PATH is Screen/Widget or Screen/List[i]/Widget):\n" << HelpText();
          continue;
        }
      }
      if (!runner.Execute(line, error)) out << "error: " << error << "\n";
      // Whoever reads the other end of a pipe sees each answer as it is given.
      out << std::flush;
    }
    // When the input ends at a prompt the cursor still stands behind "> ", so a newline is printed
    // first. After quit or exit the stream is still good and none is needed.
    if (prompt && !QuitRequested() && !in) out << "\n";
  }
  if (session.G().SaveOnQuit()) out << "The life is saved.\n";
}

std::string DumpState(Game& game) {
  // The ordered variant keeps the fields in the order FieldNames gives them; a plain json object
  // would sort them by name.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& name : game.Reg().FieldNames()) {
    auto v = game.Reg().Get(name);
    // A field that cannot be read is dumped as null, so one failure does not lose the rest of the
    // state.
    j[name] = v ? ToJson(*v) : nlohmann::json(nullptr);
  }
  return j.dump(2);
}

// An empty path describes the whole interface from its root. An unknown path comes back as a line
// of text, which the tree command prints like any other answer.
std::string DescribeTree(Game& game, const std::string& path) {
  std::ostringstream out;
  ui::Widget* w = path.empty() ? &game.Ui() : game.Ui().Find(path);
  if (!w) return "no widget " + path + "\n";
  Describe(*w, 0, out);
  return out.str();
}

}  // namespace orv::console
