#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "console/Session.h"
#include "engine/registry/Registry.h"
#include "engine/registry/Value.h"
#include "engine/ui/Widget.h"

namespace orv::console {

struct Token {
  std::string text;
  bool quoted = false;
};

// Splits a script line into tokens: words, and double-quoted strings with the escapes \n,
// \" and \\; '#' outside a string starts a comment. Returns false with error on a broken line.
bool Tokenize(const std::string& line, std::vector<Token>& out, std::string& error);

// The text a widget shows, as scripts read it: a label's, a button's or a field's, and a
// stat bar's monthly change; null for a widget that shows none.
const std::string* TextOf(ui::Widget* w);

// The screen over a widget that takes a press in its place, as the client stacks the screens:
// the last dialog shown, or the loading screen until it fades, takes every press; else the
// full panel drawn (the last one shown) hides the other panels, and a start-up or creation
// screen also the status strip and the tab bar. Null when nothing covers the widget.
const ui::Screen* CoveredBy(const ui::Widget& w);

// A literal of the script language: a quoted string, true/false, or a number.
std::optional<Value> ParseLiteral(const Token& t);

// Compares a game value with a literal by one of == != < <= > >=. Floats compare as the
// game's single-precision values. Returns nullopt with error when they cannot be compared.
std::optional<bool> Compare(const Value& actual, const std::string& op, const Value& expected,
                            std::string& error);

// `expect NAME OP VALUE`: the registered field against a literal. True when it holds; else
// false with error saying what was found (or why nothing could be compared).
bool ExpectField(const Registry& reg, const Token& name, const Token& op, const Token& value,
                 std::string& error);

// The bounds of the console's own arguments: roomy for any test or sitting, small enough that
// no count overflows and no single command runs for hours.
struct ConsoleLimits {
  static constexpr long long kMaxFrames = 5'184'000;  // a whole day at 60 frames a second
  static constexpr double kMaxFrameSeconds = 60;
  static constexpr double kMaxRunSeconds = 86'400;  // the same whole day
  static constexpr long long kMaxDays = 36'500;     // about a hundred years of calendar
  static constexpr long long kMaxMonths = 1'200;    // a hundred years
  static constexpr long long kMaxWallClockDays = 36'500;
  static constexpr long long kMaxSeed = 4'294'967'295;  // the random source's 32 bits
  static constexpr long long kMaxPanel = 1'000'000;     // beyond the panels, show does nothing
  static constexpr long long kMaxRows = 1'000'000;
};

// A command's argument within its range: true with v set, or false with error naming the
// command, the argument and its range ("run: SECONDS must be a number from 0 to 86400, got
// \"1e12\""). A quoted word, NaN and the infinities are never in range.
bool WholeArgument(const std::string& command, const Token& tok, const char* arg, long long min,
                   long long max, long long& v, std::string& error);
bool NumberArgument(const std::string& command, const Token& tok, const char* arg, double min,
                    double max, double& v, std::string& error);

// One command of the language: its name, its arguments and what it does (for help).
struct CommandHelp {
  const char* name;
  const char* args;
  const char* what;
};
const std::vector<CommandHelp>& Commands();
// Every command with its arguments, one a line.
std::string HelpText();

// Executes script commands against one session.
class ScriptRunner {
 public:
  ScriptRunner(Session& session, std::ostream& out);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Runs one line. Returns false and sets error (without the file and line) on failure.
  bool Execute(const std::string& line, std::string& error);

  // Echo on: each short message and each info box is printed as it appears, as a player
  // sees them, and a click prints the info box it leaves open.
  void SetEcho(bool on);

  // The expect lines that passed, and the game months that passed, in all launches.
  int ChecksPassed() const { return checks_; }
  long long MonthsPlayed() const { return months_; }

 private:
  bool Run(const std::vector<Token>& t, std::string& error);
  bool RunFrames(long long count, double dt, std::string& error);
  bool RunUntil(const char* what, long long count, std::string& error);
  bool Frame(double dt, std::string& error);
  bool Stalled(std::string& error);
  bool LifeEnded(std::string& error);
  bool NewLife(const std::string& name, int avatar, int pref, bool guide, std::string& error);
  std::uint64_t MonthCount();
  void EchoInfo();

  Session& s_;
  std::ostream& out_;
  bool echo_ = false;
  bool infoEchoed_ = false;
  std::string infoText_;
  int checks_ = 0;
  long long months_ = 0;
};

struct ScriptStats {
  int checks = 0;
  long long months = 0;
};

// Runs a scenario file in a fresh session. Prints command output to out and a failure as
// "FILE:LINE: message" to err. With echo, short messages and info boxes are printed as they
// appear. The life in play is saved when the script ends, as when the console quits. Returns
// true when every line passed; stats (when given) tells what was checked.
bool RunScriptFile(const std::filesystem::path& file, const DesignData& data,
                   const std::optional<std::filesystem::path>& dataDir, std::ostream& out,
                   std::ostream& err, bool echo = false, ScriptStats* stats = nullptr);

// "12 checks passed in 3 months of play"
std::string Summary(int checks, long long months);

// Reads commands from in until quit, its end or a quit signal, reporting errors without
// stopping, then saves the life in play. Short messages and info boxes are printed as they
// appear.
void RunInteractive(Session& session, std::istream& in, std::ostream& out, bool prompt);

// The whole registered state as a JSON object text.
std::string DumpState(Game& game);

// The shown UI tree below path (all screens when empty), one widget per line.
std::string DescribeTree(Game& game, const std::string& path);

}  // namespace orv::console
