#include "console/Script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "flow/PlayerCreation.h"
#include "flow/StartUp.h"
#include "ui/DialogManager.h"

namespace orv::console {

namespace {

bool ParseInt(const std::string& s, long long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

bool ParseDouble(const std::string& s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty() && std::isfinite(out);
}

bool IsOperator(const std::string& s) {
  return s == "==" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">=";
}

std::string Shown(const Value& v) { return v.ToString(); }

nlohmann::json ToJson(const Value& v) {
  switch (v.type) {
    case Value::Type::None:
      return nullptr;
    case Value::Type::Bool:
      return v.b;
    case Value::Type::Int:
      return v.i;
    case Value::Type::Float:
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

// The text a label or button shows.
const std::string* TextOf(ui::Widget* w) {
  if (auto* l = dynamic_cast<ui::Label*>(w)) return &l->text;
  if (auto* b = dynamic_cast<ui::Button*>(w)) return &b->text;
  if (auto* f = dynamic_cast<ui::InputField*>(w)) return &f->Text();
  return nullptr;
}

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

bool Tokenize(const std::string& line, std::vector<Token>& out, std::string& error) {
  out.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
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

std::optional<bool> Compare(const Value& a, const std::string& op, const Value& b,
                            std::string& error) {
  int order = 0;  // -1, 0, 1
  if (a.IsNumber() && b.IsNumber()) {
    if (a.type == Value::Type::Float || b.type == Value::Type::Float) {
      const float x = static_cast<float>(a.AsDouble());
      const float y = static_cast<float>(b.AsDouble());
      order = x < y ? -1 : x > y ? 1 : 0;
    } else if (a.type == Value::Type::Int && b.type == Value::Type::Int) {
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
    order = a.b == b.b ? 0 : 1;
  } else if (a.type == Value::Type::Array && b.type == Value::Type::String) {
    // An array compares by its printed form: "[1, 2]".
    if (op != "==" && op != "!=") {
      error = "arrays compare only with == and !=";
      return std::nullopt;
    }
    order = a.ToString() == b.s ? 0 : 1;
  } else {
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

bool ScriptRunner::Execute(const std::string& line, std::string& error) {
  std::vector<Token> tokens;
  if (!Tokenize(line, tokens, error)) return false;
  if (tokens.empty()) return true;
  if (tokens[0].quoted) {
    error = "a line must start with a command";
    return false;
  }
  if (!Run(tokens, error)) return false;
  // A rigged value outside its range fails the line that drew it.
  auto bad = s_.Rand().TakeErrors();
  if (!bad.empty()) {
    error = bad.front();
    return false;
  }
  return true;
}

bool ScriptRunner::Stalled(std::string& error) {
  const TimeCode& tc = s_.G().M().timeCode;
  if (!tc.CallNow) return false;  // a day-wait is running
  if (tc.isPaused) {
    error = "the calendar is paused, so no day can pass";
    return true;
  }
  if (!(tc.speed > 0.0f)) {
    error = "the calendar is stopped (speed 0), so no day can pass";
    return true;
  }
  return false;
}

bool ScriptRunner::RunFrames(long long count, double dt, std::string& error) {
  for (long long k = 0; k < count; ++k) {
    s_.G().Frame(dt);
    if (!s_.Rand().TakeErrors().empty()) {
      error = "a rigged value was outside the range the game asked for";
      return false;
    }
  }
  return true;
}

bool ScriptRunner::RunUntil(const char* what, long long count, std::string& error) {
  const bool months = std::string(what) == "months";
  auto counter = [&]() -> std::uint64_t {
    return months ? s_.G().M().events.OnNewMonth.RaisedCount() : s_.G().M().timeCode.DaysPassed();
  };
  const std::uint64_t target = counter() + static_cast<std::uint64_t>(count);
  // Guard against a clock that never gets there: ten years at the slowest sensible speed.
  long long budget = 60LL * 60 * 24 * 365 * 10;
  while (counter() < target) {
    if (Stalled(error)) return false;
    if (--budget < 0) {
      error = std::string("gave up waiting for ") + what;
      return false;
    }
    s_.G().Frame(1.0 / 60.0);
    auto bad = s_.Rand().TakeErrors();
    if (!bad.empty()) {
      error = bad.front();
      return false;
    }
  }
  return true;
}

bool ScriptRunner::Run(const std::vector<Token>& t, std::string& error) {
  const std::string& cmd = t[0].text;
  Game& g = s_.G();
  Registry& reg = g.Reg();
  auto need = [&](std::size_t n) {
    if (t.size() == n) return true;
    error = cmd + " takes " + std::to_string(n - 1) + " argument(s)";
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
  auto widget = [&](const std::string& path) -> ui::Widget* {
    ui::Widget* w = g.Ui().Find(path);
    if (!w) error = "no widget " + path;
    return w;
  };
  auto integer = [&](const Token& tok, long long& v, long long min) {
    if (!ParseInt(tok.text, v) || v < min) {
      error = "\"" + tok.text + "\" is not a whole number of at least " + std::to_string(min);
      return false;
    }
    return true;
  };

  if (cmd == "seed") {
    long long v;
    if (!need(2) || !integer(t[1], v, 0)) return false;
    s_.Rand().Seed(static_cast<std::uint32_t>(v));
    return true;
  }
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
    const long long scale = unit == 's'   ? 1
                            : unit == 'm' ? 60
                            : unit == 'h' ? 3600
                            : unit == 'd' ? 86400
                                          : 0;
    if (!scale || !ParseInt(a.substr(0, a.size() - 1), n) || n < 0) {
      error = "\"" + a + "\" is not a duration like 30s, 59m, 2h or 3d";
      return false;
    }
    s_.Wall().Advance(n * scale);
    return true;
  }
  if (cmd == "set") {
    Value v;
    if (!need(3) || !literal(t[2], v)) return false;
    return reg.Set(t[1].text, v, &error);
  }
  if (cmd == "get") {
    if (!need(2)) return false;
    auto v = reg.Get(t[1].text, &error);
    if (!v) return false;
    out_ << t[1].text << " = " << v->ToString() << "\n";
    return true;
  }
  if (cmd == "expect") {
    Value want;
    if (!need(4)) return false;
    if (!IsOperator(t[2].text)) {
      error = "\"" + t[2].text + "\" is not one of == != < <= > >=";
      return false;
    }
    if (!literal(t[3], want)) return false;
    auto got = reg.Get(t[1].text, &error);
    if (!got) return false;
    auto ok = Compare(*got, t[2].text, want, error);
    if (!ok) return false;
    if (!*ok) {
      error =
          "expected " + t[1].text + " " + t[2].text + " " + Shown(want) + ", got " + Shown(*got);
      return false;
    }
    return true;
  }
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
    auto* b = dynamic_cast<ui::Button*>(widget(t[1].text));
    if (!b) {
      if (error.empty()) error = t[1].text + " is not a button";
      return false;
    }
    if (!b->Click()) {
      error = t[1].text + (b->IsShown() ? " is disabled" : " is hidden");
      return false;
    }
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
    if (!ParseDouble(t[2].text, v)) {
      error = "\"" + t[2].text + "\" is not a number";
      return false;
    }
    if (!sl->IsShown()) {
      error = t[1].text + " is hidden";
      return false;
    }
    sl->SetValue(static_cast<float>(v));
    return true;
  }
  if (cmd == "show") {
    long long n;
    if (!need(2) || !integer(t[1], n, -1000000)) return false;
    g.M().buttonMap.ActivatePanel(static_cast<int>(n));
    return true;
  }
  if (cmd == "call" || cmd == "expect-call") {
    if (t.size() < 2) {
      error = cmd + " needs an operation";
      return false;
    }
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
    auto result = reg.Call(t[1].text, args, &error);
    if (!result) return false;
    if (cmd == "call") {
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
    if (!need(3) || !integer(t[1], n, 0)) return false;
    if (!ParseDouble(t[2].text, dt) || dt < 0) {
      error = "\"" + t[2].text + "\" is not a frame time in seconds";
      return false;
    }
    return RunFrames(n, dt, error);
  }
  if (cmd == "run") {
    double seconds;
    if (!need(2)) return false;
    if (!ParseDouble(t[1].text, seconds) || seconds < 0) {
      error = "\"" + t[1].text + "\" is not a number of seconds";
      return false;
    }
    return RunFrames(std::llround(seconds * 60.0), 1.0 / 60.0, error);
  }
  if (cmd == "days" || cmd == "months") {
    long long n;
    if (!need(2) || !integer(t[1], n, 0)) return false;
    return RunUntil(cmd.c_str(), n, error);
  }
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
      s_.minis.clear();
      return false;
    }
    return true;
  }
  if (cmd == "expect-count") {
    long long n;
    if (!need(3) || !integer(t[2], n, 0)) return false;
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
    g.SkipStartUp();
    return true;
  }
  if (cmd == "newlife") {
    if (t.size() < 4 || t.size() > 5 || (t.size() == 5 && t[4].text != "guide")) {
      error = "newlife NAME AVATAR PREF [guide]";
      return false;
    }
    long long avatar, pref;
    if (!integer(t[2], avatar, 0) || !integer(t[3], pref, 1)) return false;
    if (pref > 3) {
      error = "the preference is 1, 2 or 3";
      return false;
    }
    return NewLife(t[1].text, static_cast<int>(avatar), static_cast<int>(pref), t.size() == 5,
                   error);
  }
  if (cmd == "restart") {
    if (!need(1)) return false;
    s_.Restart();
    return true;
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
    for (std::size_t k = 1; k < t.size(); ++k) out_ << (k > 1 ? " " : "") << t[k].text;
    out_ << "\n";
    return true;
  }
  error = "unknown command \"" + cmd + "\"";
  return false;
}

bool ScriptRunner::NewLife(const std::string& name, int avatar, int pref, bool guide,
                           std::string& error) {
  Game& g = s_.G();
  ui::Root& ui = g.Ui();
  auto shown = [&](const char* path) {
    ui::Widget* w = ui.Find(path);
    return w && w->IsShown();
  };
  auto press = [&](const char* path) {
    auto* b = dynamic_cast<ui::Button*>(ui.Find(path));
    if (!b || !b->Click()) {
      error = std::string("could not press ") + path;
      return false;
    }
    return true;
  };
  // From wherever the game is to the creation screen, a frame at a time (at most a minute).
  for (int frame = 0; !shown("PlayerCreation"); ++frame) {
    if (frame > 60 * 60) {
      error = "the creation screen never came";
      return false;
    }
    if (shown("OnStartLoading/AgeSelector")) {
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
      g.M().dialogs.showStartNewLifePrompt();
      if (!press("StartNewLifePrompt/StartLifeButton")) return false;
      continue;
    }
    g.Frame(1.0 / 60.0);
  }
  auto* field = dynamic_cast<ui::InputField*>(ui.Find("PlayerCreation/firstNamesInput"));
  field->SetText(name);
  if (!press("PlayerCreation/browseAvatar")) return false;
  const std::string row =
      "PlayerCreation/AvtarHolder[" + std::to_string(avatar) + "]/OnSelectAvatar";
  if (!ui.Find(row)) {
    error = "there is no avatar " + std::to_string(avatar);
    return false;
  }
  if (!press(row.c_str())) return false;
  const std::string prefButton = "PlayerCreation/SelectSexualPrefrence" + std::to_string(pref);
  if (!press(prefButton.c_str())) return false;
  if (g.M().playerCreation->ShowGuide != guide && !press("PlayerCreation/ShowGuidButton"))
    return false;
  return press("PlayerCreation/OnClickFinished");
}

bool RunScriptFile(const std::filesystem::path& file, const DesignData& data,
                   const std::optional<std::filesystem::path>& dataDir, std::ostream& out,
                   std::ostream& err) {
  std::ifstream in(file);
  if (!in) {
    err << file.string() << ": cannot open the script\n";
    return false;
  }
  Session session(data, dataDir);
  ScriptRunner runner(session, out);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::string error;
    if (!runner.Execute(line, error)) {
      err << file.string() << ":" << number << ": " << error << "\n";
      return false;
    }
  }
  return true;
}

void RunInteractive(Session& session, std::istream& in, std::ostream& out, bool prompt) {
  ScriptRunner runner(session, out);
  std::string line;
  while (true) {
    if (prompt) out << "> " << std::flush;
    if (!std::getline(in, line)) break;
    if (line == "quit" || line == "exit") break;
    if (line == "help") {
      out << "Commands: seed rig wallclock advance-wallclock set get expect expect-label\n"
             "expect-visible expect-enabled click type slide show call expect-call frames run\n"
             "days months expect-info expect-no-info close-info expect-mini expect-no-mini\n"
             "expect-count skip-start newlife restart dump tree print quit\n";
      continue;
    }
    std::string error;
    if (!runner.Execute(line, error)) out << "error: " << error << "\n";
  }
}

std::string DumpState(Game& game) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& name : game.Reg().FieldNames()) {
    std::string error;
    auto v = game.Reg().Get(name, &error);
    j[name] = v ? ToJson(*v) : nlohmann::json(nullptr);
  }
  return j.dump(2);
}

std::string DescribeTree(Game& game, const std::string& path) {
  std::ostringstream out;
  ui::Widget* w = path.empty() ? &game.Ui() : game.Ui().Find(path);
  if (!w) return "no widget " + path + "\n";
  Describe(*w, 0, out);
  return out.str();
}

}  // namespace orv::console
