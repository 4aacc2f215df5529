#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "console/Session.h"
#include "engine/registry/Value.h"

namespace orv::console {

struct Token {
  std::string text;
  bool quoted = false;
};

// Splits a script line into tokens: words, and double-quoted strings with the escapes \n,
// \" and \\; '#' outside a string starts a comment. Returns false with error on a broken line.
bool Tokenize(const std::string& line, std::vector<Token>& out, std::string& error);

// A literal of the script language: a quoted string, true/false, or a number.
std::optional<Value> ParseLiteral(const Token& t);

// Compares a game value with a literal by one of == != < <= > >=. Floats compare as the
// game's single-precision values. Returns nullopt with error when they cannot be compared.
std::optional<bool> Compare(const Value& actual, const std::string& op, const Value& expected,
                            std::string& error);

// Executes script commands against one session.
class ScriptRunner {
 public:
  ScriptRunner(Session& session, std::ostream& out) : s_(session), out_(out) {}
  // Runs one line. Returns false and sets error (without the file and line) on failure.
  bool Execute(const std::string& line, std::string& error);

 private:
  bool Run(const std::vector<Token>& t, std::string& error);
  bool RunFrames(long long count, double dt, std::string& error);
  bool RunUntil(const char* what, long long count, std::string& error);
  bool Stalled(std::string& error);
  bool NewLife(const std::string& name, int avatar, int pref, bool guide, std::string& error);

  Session& s_;
  std::ostream& out_;
};

// Runs a scenario file in a fresh session. Prints command output to out and a failure as
// "FILE:LINE: message" to err. Returns true when every line passed.
bool RunScriptFile(const std::filesystem::path& file, const DesignData& data,
                   const std::optional<std::filesystem::path>& dataDir, std::ostream& out,
                   std::ostream& err);

// Reads commands from in until its end, reporting errors without stopping.
void RunInteractive(Session& session, std::istream& in, std::ostream& out, bool prompt);

// The whole registered state as a JSON object text.
std::string DumpState(Game& game);

// The shown UI tree below path (all screens when empty), one widget per line.
std::string DescribeTree(Game& game, const std::string& path);

}  // namespace orv::console
