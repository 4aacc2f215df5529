#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "console/Script.h"
#include "support/TestGame.h"

namespace orv::console {
namespace {

using orv::testing::BuiltInData;
using orv::testing::TempDir;

TEST(ScriptLanguage, TokenizesWordsStringsEscapesAndComments) {
  std::vector<Token> t;
  std::string error;
  ASSERT_TRUE(
      Tokenize(R"(expect-label A/B "say \"hi\"\n\\ # not a comment"  # a comment)", t, error));
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[1].text, "A/B");
  EXPECT_EQ(t[2].text, "say \"hi\"\n\\ # not a comment");
  EXPECT_TRUE(t[2].quoted);

  EXPECT_FALSE(Tokenize(R"(get "open)", t, error));
  EXPECT_FALSE(Tokenize(R"(get "bad \q")", t, error));
}

struct CompareCase {
  Value actual;
  const char* op;
  const char* literal;
  bool quoted;
  bool expected;
};

TEST(ScriptLanguage, ComparesNumbersAsTheGameHoldsThem) {
  const CompareCase cases[] = {
      {Value::Of(0.1f), "==", "0.1", false, true},  // single precision on both sides
      {Value::Of(1234.5f), ">", "1234", false, true},
      {Value::Of(50), "==", "50", false, true},
      {Value::Of(50), "<=", "49.5", false, false},
      {Value::Of(50), "!=", "50.0", false, false},
      {Value::Of(std::string("$1.23K")), "==", "$1.23K", true, true},
      {Value::Of(true), "==", "true", false, true},
      {Value::Of(true), "!=", "false", false, true},
  };
  for (const auto& c : cases) {
    std::string error;
    auto lit = ParseLiteral({c.literal, c.quoted});
    ASSERT_TRUE(lit) << c.literal;
    auto r = Compare(c.actual, c.op, *lit, error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(*r, c.expected) << c.actual.ToString() << " " << c.op << " " << c.literal;
  }
  std::string error;
  EXPECT_FALSE(Compare(Value::Of(1), "==", Value::Of(std::string("1")), error));
  EXPECT_FALSE(Compare(Value::Of(true), "<", Value::Of(false), error));
  EXPECT_FALSE(ParseLiteral({"banana", false}));
}

// Writes a script, runs it in a fresh game and returns what it printed on error.
struct Ran {
  bool ok;
  std::string out;
  std::string err;
};

Ran RunText(const std::string& text) {
  TempDir dir;
  const auto file = dir.path / "t.scn";
  std::ofstream(file) << "skip-start\n" << text;
  std::ostringstream out, err;
  const bool ok = RunScriptFile(file, BuiltInData(), std::nullopt, out, err);
  return {ok, out.str(), err.str()};
}

TEST(ScriptRunner, FailuresNameTheFileAndLine) {
  struct Case {
    const char* script;
    int line;
    const char* message;
  } cases[] = {
      {"# comment\n\nexpect TimeCode.year == 1999\n", 3,
       "expected TimeCode.year == 1999, got 2030"},
      {"get TimeCode.nothing\n", 1, "unknown field TimeCode.nothing"},
      {"frobnicate 3\n", 1, "unknown command \"frobnicate\""},
      {"click InfoDialogBox/DisableThisDialog\n", 1, "InfoDialogBox/DisableThisDialog is hidden"},
      {"click Nowhere/Button\n", 1, "no widget Nowhere/Button"},
      {"expect-info \"x\"\n", 1, "expected the info box \"x\", but it is closed"},
      {"expect-label TopPanelUI/Date \"02/01/2030\"\n", 1,
       "expected TopPanelUI/Date to read \"02/01/2030\", got \"01/01/2030\""},
      {"set TimeCode.month \"May\"\n", 1, "TimeCode.month: \"May\" has the wrong type"},
      {"get TimeCode.MonthLenght[12]\n", 1,
       "TimeCode.MonthLenght[12]: index out of range (length 12)"},
      {"set CurrentAvailableJobs.currentcateGory 9\n", 1,
       "CurrentAvailableJobs.currentcateGory: 9 is outside 0 to 7"},
      {"set JobHolder.ActiveJobs[0] 1\n", 1,
       "JobHolder.ActiveJobs[0]: index out of range (length 0)"},
      {"expect-call TimeCode.NumberOfDays 2 == 30\n", 1,
       "expected TimeCode.NumberOfDays == 30, got 28"},
      {"call TimeCode.NumberOfDays\n", 1, "TimeCode.NumberOfDays takes 1 argument(s), got 0"},
      {"set TimeCode.speed 0\ndays 1\n", 2,
       "the calendar is stopped (speed 0), so no day can pass"},
      {"call TimeCode.PausedResume\nmonths 1\n", 2, "the calendar is paused, so no day can pass"},
      {"call DialogManager.ShowMiniDialog \"a\"\nexpect-mini \"b\"\n", 2,
       "expected the short message \"b\", got \"a\""},
      {"wallclock 2026-02-30 10:00:00\n", 1,
       "\"2026-02-30 10:00:00\" is not a date and time (YYYY-MM-DD HH:MM:SS)"},
  };
  for (const auto& c : cases) {
    Ran r = RunText(c.script);
    EXPECT_FALSE(r.ok) << c.script;
    // Line 1 is the skip-start every case begins with.
    EXPECT_NE(r.err.find("t.scn:" + std::to_string(c.line + 1) + ": " + c.message),
              std::string::npos)
        << c.script << " printed: " << r.err;
  }
}

TEST(ScriptRunner, RiggedDrawsMustLieInTheAskedRange) {
  TempDir dir;
  Session s(BuiltInData(), dir.path);
  std::ostringstream out;
  ScriptRunner run(s, out);
  std::string error;
  ASSERT_TRUE(run.Execute("rig 20 7 0.5", error)) << error;
  EXPECT_EQ(s.Rand().Int(1, 100), 20);
  const int fallback = s.Rand().Int(0, 7);  // 7 is outside [0, 7): the draw falls back
  EXPECT_TRUE(fallback >= 0 && fallback < 7) << fallback;
  EXPECT_FALSE(run.Execute("get TimeCode.year", error));
  EXPECT_NE(error.find("is not an integer in [0, 7)"), std::string::npos) << error;
  EXPECT_FLOAT_EQ(s.Rand().Float(0.0f, 1.0f), 0.5f);
}

// Restarting quits, and quitting saves the days played since the last save.
TEST(ScriptRunner, RestartKeepsTheDataDirectoryAndTheWallClock) {
  TempDir dir;
  Session s(BuiltInData(), dir.path);
  std::ostringstream out;
  ScriptRunner run(s, out);
  std::string error;
  for (const char* line :
       {"skip-start", "wallclock 2027-03-04 05:06:07", "advance-wallclock 2h", "days 3", "restart",
        "run 1.6", "click StartPanel/Resume", "expect TimeCode.date == 4", "get TimeCode.month"}) {
    ASSERT_TRUE(run.Execute(line, error)) << line << ": " << error;
  }
  EXPECT_EQ(s.DataDir(), dir.path);
  EXPECT_EQ(s.Wall().LocalNow().ToString(), "2027-03-04 07:06:07");
  EXPECT_EQ(out.str(), "TimeCode.month = 1\n");
}

TEST(ScriptRunner, DumpHoldsEveryRegisteredField) {
  TempDir dir;
  Session s(BuiltInData(), dir.path);
  const std::string dump = DumpState(s.G());
  for (const char* field : {"\"TimeCode.MonthLenght\": [", "\"Player.age\": 18",
                            "\"FinanceManager.BankBalance\": 0.0", "\"TimeCode.isPaused\": true"}) {
    EXPECT_NE(dump.find(field), std::string::npos) << field << " in " << dump;
  }
}

}  // namespace
}  // namespace orv::console
