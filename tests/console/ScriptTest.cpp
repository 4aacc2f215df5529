/*
 * Exercises the console's script language in process, from splitting a line into tokens and
 * comparing values up to whole scripts played in a game. RunText goes the way a scenario file
 * does: it writes the script to disk and hands it to RunScriptFile, which reports a failure as the
 * file, the line and a message. The other game tests keep a Session and feed a ScriptRunner one
 * line at a time, so that they can look at the game between lines and read its state directly. A
 * TempDir is made before the Session on it, so the session is gone before its directory. The quit
 * signal belongs to no session, so a test that raises it has to lower it again.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "console/QuitSignal.h"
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
  // The words are expect-label, A/B and the quoted text. The # inside the quotes is part of that
  // text, while the one after them starts a comment that adds no token.
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[1].text, "A/B");
  EXPECT_EQ(t[2].text, "say \"hi\"\n\\ # not a comment");
  // The flag has to survive tokenizing, because ParseLiteral uses it to tell a string from a
  // number, a boolean or a stray word.
  EXPECT_TRUE(t[2].quoted);

  // A quote left open and an escape the language does not know both refuse the whole line.
  EXPECT_FALSE(Tokenize(R"(get "open)", t, error));
  EXPECT_FALSE(Tokenize(R"(get "bad \q")", t, error));
}

// One comparison as a script would write it. The literal and its quoted flag together make the
// token given to ParseLiteral, so "$1.23K" is a string only because quoted is true.
struct CompareCase {
  Value actual;
  const char* op;
  const char* literal;
  bool quoted;
  bool expected;
};

// Numbers are compared by value across the ways of writing them, so 50 equals 50.0. For 0.1f the
// literal has to be brought to single precision first: widened to a double, 0.1f is about
// 0.1000000015, which is not the double 0.1. An integer field must not round the literal either:
// 50 <= 49.5 is false, but would be true if 49.5 became 50.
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
    // The result has two levels: whether the two values can be compared at all, and then the
    // answer. The first is asserted before the second is read.
    auto r = Compare(c.actual, c.op, *lit, error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(*r, c.expected) << c.actual.ToString() << " " << c.op << " " << c.literal;
  }
  // These expect no answer at all, not an answer of false: a number does not compare with a
  // string, and booleans have no order. A bare word that is neither a number nor a boolean is no
  // literal.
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

// The skip-start put in front takes the first line of the file, so line n of the text is reported
// as line n + 1. The fixed name t.scn is part of the messages the tests look for. The stream is a
// temporary, closed at the end of its statement, so the whole text is on disk before the script is
// run. The output is copied out as strings because the directory goes when the function returns.
Ran RunText(const std::string& text) {
  TempDir dir;
  const auto file = dir.path / "t.scn";
  std::ofstream(file) << "skip-start\n" << text;
  std::ostringstream out, err;
  const bool ok = RunScriptFile(file, BuiltInData(), std::nullopt, out, err);
  return {ok, out.str(), err.str()};
}

// Comments and blank lines count as lines: in the first case the expect is the third line of the
// script and is reported as t.scn:4. Each script fails on its last line, so the lines before it,
// where there are any, must have passed.
TEST(ScriptRunner, FailuresNameTheFileAndLine) {
  // The line is counted within the script as written here, from 1. The message is looked for right
  // after the file and line, and may be just the beginning of what is printed.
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
      // A press goes to the dialog on top, never through it.
      {"call DialogManager.ShowLowInfoBox \"Hello\"\nclick TabBar/TabCareer\n", 2,
       "TabBar/TabCareer is covered by InfoDialogBox"},
      {"call DialogManager.ShowLowInfoBox \"Hello\"\nclick MainScreen/OpenOptions\n", 2,
       "MainScreen/OpenOptions is covered by InfoDialogBox"},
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

// Arguments outside their ranges are refused with the argument and the range named, before
// anything runs: nothing hangs, nothing overflows later.
// The top panel's date after a day passes from where a script set the calendar: two-digit
// day and month, four-digit year, joined by the divider.
TEST(ScriptRunner, TheDateTextPadsEachPartAndJoinsThemWithTheDivider) {
  // The set text may hold several commands, one to a line; they run in that order before the day
  // passes.
  struct DateCase {
    const char* set;
    const char* expected;
  };
  // Parts a case does not set keep the starting date of 01/01/2030. Thus 9 March becomes
  // 10/03/2030, and 30 November 987 rolls over into 01/12/0987. The case in year 9999 starts on 30
  // December, so that its day ends on the 31st, still within the last year the calendar accepts.
  const DateCase cases[] = {
      {"set TimeCode.date 9\nset TimeCode.month 3", "10/03/2030"},
      {"set TimeCode.year 5", "02/01/0005"},
      {"set TimeCode.year 987\nset TimeCode.date 30\nset TimeCode.month 11", "01/12/0987"},
      {"set TimeCode.year 9999\nset TimeCode.date 30\nset TimeCode.month 12", "31/12/9999"},
      {"set TimeCode.DateFormatDivider \"-\"", "02-01-2030"},
      {"set TimeCode.DateFormatDivider \" :: \"", "02 :: 01 :: 2030"},
      {"set TimeCode.DateFormatDivider \"\"", "02012030"},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(c.set);
    // The expected date goes in quotes, so that a divider with spaces in it, such as " :: ", stays
    // inside one token.
    const Ran r = RunText(std::string(c.set) + "\ndays 1\nexpect-label TopPanelUI/Date \"" +
                          c.expected + "\"\n");
    EXPECT_TRUE(r.ok) << r.err;
  }
}

// Several values are chosen to look valid if they were cut to 32 bits before the check: 4294967298
// would become panel 2, 1099511627776 would become avatar 0 and seed 4294967296 would become 0.
// The two long durations differ in kind: 9223372036854775807s still fits a signed 64-bit number
// and is refused for its range, while 9999999999999999999h does not fit and is refused as no
// duration at all.
TEST(ScriptRunner, RefusesArgumentsOutsideTheirRanges) {
  // Avatars are numbered from 0, so the last valid index is one less than the size. Taking it from
  // the data keeps the expected messages right when the catalogue grows.
  const std::string lastAvatar = std::to_string(BuiltInData().AllCharacterAvatars.size() - 1);
  // These are strings and not pointers, because some messages are put together at run time with
  // lastAvatar and must outlive the expression that builds them.
  struct Case {
    std::string script;
    int line;
    std::string message;
  } cases[] = {
      {"run 1.5e17\n", 1, "run: SECONDS must be a number from 0 to 86400, got \"1.5e17\""},
      {"run -1\n", 1, "run: SECONDS must be a number from 0 to 86400, got \"-1\""},
      {"frames 5184001 0.016\n", 1,
       "frames: COUNT must be a whole number from 0 to 5184000, got \"5184001\""},
      {"frames 1 61\n", 1, "frames: SECONDS must be a number from 0 to 60, got \"61\""},
      {"days 36501\n", 1, "days: COUNT must be a whole number from 0 to 36500, got \"36501\""},
      {"days 99999999999999999999\n", 1,
       "days: COUNT must be a whole number from 0 to 36500, got \"99999999999999999999\""},
      {"days 1.5\n", 1, "days: COUNT must be a whole number from 0 to 36500, got \"1.5\""},
      {"months 1201\n", 1, "months: COUNT must be a whole number from 0 to 1200, got \"1201\""},
      {"advance-wallclock 36501d\n", 1,
       "advance-wallclock: DURATION must be from 0s to 36500d, got \"36501d\""},
      {"advance-wallclock 9223372036854775807s\n", 1,
       "advance-wallclock: DURATION must be from 0s to 36500d, got \"9223372036854775807s\""},
      {"advance-wallclock 9999999999999999999h\n", 1,
       "\"9999999999999999999h\" is not a duration like 30s, 59m, 2h or 3d"},
      {"wallclock 9999-12-31 00:00:00\nadvance-wallclock 1d\n", 2,
       "advance-wallclock: \"1d\" would take the wall clock past 9999-12-31 23:59:59"},
      {"seed 4294967296\n", 1,
       "seed: N must be a whole number from 0 to 4294967295, got \"4294967296\""},
      {"seed -1\n", 1, "seed: N must be a whole number from 0 to 4294967295, got \"-1\""},
      {"show 4294967298\n", 1,
       "show: PANEL must be a whole number from -1000000 to 1000000, got \"4294967298\""},
      {"expect-count DialogManager/MiniDialogHolder 1000001\n", 1,
       "expect-count: ROWS must be a whole number from 0 to 1000000, got \"1000001\""},
      {"slide MainScreen/Health 101\n", 1,
       "slide: VALUE must be a number from 0 to 100, got \"101\""},
      {"newlife Bo 1099511627776 1\n", 1,
       "newlife: AVATAR must be a whole number from 0 to " + lastAvatar +
           ", got \"1099511627776\" (an index in the avatar catalogue)"},
      {"newlife Bo -1 1\n", 1,
       "newlife: AVATAR must be a whole number from 0 to " + lastAvatar + ", got \"-1\""},
      {"newlife Bo 0 4\n", 1,
       "newlife: PREF must be a whole number from 1 to 3, got \"4\" (1 Heterosexual, 2 "
       "Homosexual, 3 Bisexual)"},
      {"newlife Bo 0 0\n", 1, "newlife: PREF must be a whole number from 1 to 3, got \"0\""},
      {"set TimeCode.year 2147483647\n", 1, "TimeCode.year: 2147483647 is outside 1 to 9999"},
      {"set TimeCode.year 0\n", 1, "TimeCode.year: 0 is outside 1 to 9999"},
      {"set TimeCode.month 13\n", 1, "TimeCode.month: 13 is outside 1 to 12"},
      {"set TimeCode.month 0\n", 1, "TimeCode.month: 0 is outside 1 to 12"},
      {"set TimeCode.date 2147483647\n", 1, "TimeCode.date: 2147483647 is outside 1 to 31"},
      {"set TimeCode.date 0\n", 1, "TimeCode.date: 0 is outside 1 to 31"},
      {"set Player.age 2147483647\n", 1, "Player.age: 2147483647 is outside 0 to 200"},
      {"set TimeCode.StartingYear 2147483647\n", 1,
       "TimeCode.StartingYear: 2147483647 is outside 1 to 9999"},
      {"set Player.Health -2147483648\n", 1, "Player.Health: -2147483648 is outside -50 to 100"},
      {"set Player.Smart 2147483647\n", 1, "Player.Smart: 2147483647 is outside -100 to 2000"},
      {"set ActionManager.gymHour 2147483647\n", 1,
       "ActionManager.gymHour: 2147483647 is outside 0 to 80"},
      {"set Player.age -1\n", 1, "Player.age: -1 is outside 0 to 200"},
      {"set Player.age \"old\"\n", 1, "Player.age: \"old\" has the wrong type"},
      {"days\n", 1, "days takes 1 argument(s): days COUNT"},
      // A calendar slower than a day every 100 seconds would hold a day-wait for ages.
      {"set TimeCode.speed 1e-30\n", 1, "TimeCode.speed: 1e-30 is outside 0, or 0.01 to 1e+06"},
      {"set TimeCode.speed -1\n", 1, "TimeCode.speed: -1 is outside 0, or 0.01 to 1e+06"},
      // A push that cannot move anything is refused.
      {"steer HeistMiniGame/Leftjoystick 1.5 0 1\n", 1,
       "steer: X must be a number from -1 to 1, got \"1.5\""},
      {"steer HeistMiniGame/Leftjoystick 0 -2 1\n", 1,
       "steer: Y must be a number from -1 to 1, got \"-2\""},
      {"steer HeistMiniGame/Leftjoystick 1 1 0\n", 1,
       "steer: SECONDS must be above 0 (the joystick is held a frame at least)"},
      {"steer HeistMiniGame/Leftjoystick 1 1 1\n", 1, "HeistMiniGame/Leftjoystick is hidden"},
      {"steer MainScreen/Broke 1 1 1\n", 1, "MainScreen/Broke is not a joystick"},
  };
  // Each case has a fresh game, so a value wrongly accepted in one cannot change what the next one
  // meets.
  for (const auto& c : cases) {
    Ran r = RunText(c.script);
    EXPECT_FALSE(r.ok) << c.script;
    EXPECT_NE(r.err.find("t.scn:" + std::to_string(c.line + 1) + ": " + c.message),
              std::string::npos)
        << c.script << " printed: " << r.err;
  }
}

// The ends themselves are accepted, and a count or time of 0 is a valid request for run, frames,
// days and months, unlike the seconds of steer. The calendar is first set to 31/12/9999 and then
// back to 1/1/1, so the two days at the end pass from the earliest date and do not run beyond year
// 9999.
TEST(ScriptRunner, TakesArgumentsAtTheEdgesOfTheirRanges) {
  Ran r = RunText(
      "seed 4294967295\nrun 0\nframes 0 60\nframes 1 0\ndays 0\nmonths 0\nshow -1000000\n"
      "advance-wallclock 36500d\nslide MainScreen/Health 100\nset TimeCode.date 31\n"
      "set TimeCode.month 12\nset TimeCode.year 9999\nset Player.age 200\n"
      "set TimeCode.date 1\nset TimeCode.month 1\nset TimeCode.year 1\nset Player.age 0\n"
      "days 2\n");
  EXPECT_TRUE(r.ok) << r.err;
}

// A slider's ends are held as the data writes them: the end itself is a value to slide to, and
// a refusal tells the ends as written.
TEST(ScriptRunner, SliderEndsHoldAsTheDataWritesThem) {
  // A copy of its own, so the changed slider ends stay within this test.
  DesignData data = BuiltInData();
  // Neither end is exact in single precision. Widened to doubles, 0.1f is about 0.1000000015, just
  // above 0.1, and 0.7f is about 0.699999988, just below 0.7. A plain comparison with the typed
  // number as a double would therefore refuse both ends of the slider.
  data.business.AdvertiseSlider = {0.1f, 0.7f};
  const struct {
    const char* value;
    std::string message;
  } cases[] = {
      // Inside the range, the slide goes on to find the dialog closed.
      {"0.1", "PromoteBusinessDialog/AdvertiseSlider is hidden"},
      {"0.7", "PromoteBusinessDialog/AdvertiseSlider is hidden"},
      {"0.09", "slide: VALUE must be a number from 0.1 to 0.7, got \"0.09\""},
      {"0.71", "slide: VALUE must be a number from 0.1 to 0.7, got \"0.71\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    TempDir dir;
    const auto file = dir.path / "t.scn";
    std::ofstream(file) << "skip-start\nslide PromoteBusinessDialog/AdvertiseSlider " << c.value
                        << "\n";
    std::ostringstream out, err;
    // All four scripts fail, so only the message tells an accepted value from a refused one. It
    // also fixes the order of the checks: a value out of range is reported as such even though the
    // slider is hidden too.
    EXPECT_FALSE(RunScriptFile(file, data, std::nullopt, out, err));
    EXPECT_NE(err.str().find("t.scn:2: " + c.message), std::string::npos) << err.str();
  }
}

// A contact's age is held to the same range as the player's; the birthday that adds a year
// cannot overflow.
TEST(ScriptRunner, ContactsAgesStayInTheirRange) {
  TempDir dir;
  Session s(BuiltInData(), dir.path);
  // The ages are put in directly so that indexes 0 and 1 exist. In an empty list the script would
  // be stopped by the index and never reach the range check.
  s.G().M().characters.Age = {30, 40};
  std::ostringstream out;
  ScriptRunner run(s, out);
  std::string error;
  EXPECT_FALSE(run.Execute("set CharacterHolder.Age[1] 2147483647", error));
  EXPECT_EQ(error, "CharacterHolder.Age[1]: 2147483647 is outside 0 to 200");
  EXPECT_FALSE(run.Execute("set CharacterHolder.Age[0] -1", error));
  EXPECT_EQ(error, "CharacterHolder.Age[0]: -1 is outside 0 to 200");
  ASSERT_TRUE(run.Execute("set CharacterHolder.Age[1] 200", error)) << error;
  // The first age is still 30 and the second holds just the accepted 200, so a refused set leaves
  // the field as it was.
  EXPECT_EQ(s.G().M().characters.Age, (std::vector<int>{30, 200}));
}

// As a player sees them: each short message and info box once as it appears, and after a
// click whatever the info box then says, even the same words again.
TEST(ScriptRunner, EchoPrintsMessagesAndInfoBoxesAsTheyAppear) {
  TempDir dir;
  Session s(BuiltInData(), dir.path);
  std::ostringstream out;
  ScriptRunner run(s, out);
  run.SetEcho(true);
  std::string error;
  // The calendar is paused early, so no day passes in the frame and adds messages of its own. No
  // frames command stands between the three clicks, so the card still offers the job and the
  // second and third clicks get the same refusal. Each of them must be printed: an echo that
  // compared the text with the last one shown would drop the third.
  for (const char* line :
       {"skip-start", "call TimeCode.PausedResume", "call DialogManager.ShowMiniDialog \"Low IQ\"",
        "show 13", "frames 1 0.016", "click JobBoard/jobInternship[0]/OnClickApply",
        "close-info", "click JobBoard/jobInternship[0]/OnClickApply", "close-info",
        "click JobBoard/jobInternship[0]/OnClickApply", "close-info",
        "call DialogManager.ShowLowInfoBox \"Insufficient Funds\""}) {
    ASSERT_TRUE(run.Execute(line, error)) << line << ": " << error;
  }
  EXPECT_EQ(out.str(),
            "message: \"Low IQ\"\n"
            "info: \"You got the job\"\n"
            "info: \"You are already doing this job\"\n"
            "info: \"You are already doing this job\"\n"
            "info: \"Insufficient Funds\"\n");
  // A frame on, the card of the job held offers it no more.
  ASSERT_TRUE(run.Execute("close-info", error)) << error;
  ASSERT_TRUE(run.Execute("frames 1 0.016", error)) << error;
  EXPECT_FALSE(run.Execute("click JobBoard/jobInternship[0]/OnClickApply", error));
  EXPECT_EQ(error, "JobBoard/jobInternship[0]/OnClickApply is disabled");

  // Without echo (a scenario run) nothing of it is printed.
  std::ostringstream quiet;
  // A second runner on the same session meets the same game, with the first job already held. Echo
  // is off until SetEcho turns it on.
  ScriptRunner silent(s, quiet);
  ASSERT_TRUE(silent.Execute("call DialogManager.ShowMiniDialog \"Low Looks\"", error));
  ASSERT_TRUE(silent.Execute("click JobBoard/jobInternship[1]/OnClickApply", error)) << error;
  EXPECT_EQ(quiet.str(), "");
}

TEST(ScriptRunner, DaysAfterTheEndOfALifeSaySo) {
  TempDir dir;
  Session s(BuiltInData(), dir.path);
  std::ostringstream out;
  ScriptRunner run(s, out);
  std::string error;
  // With Health and Fitness at 1, one month is enough to end the life. The birth month is set to
  // June, away from the month played, so that the age in the message stays 37. The last line makes
  // sure the life is over before the refusals are tried.
  for (const char* line : {"newlife \"Eve\" 0 1", "set Player.BirthMonth 6", "set Player.age 37",
                           "set Player.Health 1", "set Player.Fitness 1", "months 1",
                           "expect-visible GameOverPanel true"}) {
    ASSERT_TRUE(run.Execute(line, error)) << line << ": " << error;
  }
  const std::string ended =
      "the life has ended (Eve lived to 37.): begin another with newlife NAME AVATAR PREF";
  // Paused, or resumed with time held still by the panel: either way the same answer.
  // (The panel covers the pause button: the call stands in for it.)
  for (const char* line : {"days 30", "months 1", "call TimeCode.PausedResume", "days 1",
                           "set TimeCode.speed 1", "days 36500"}) {
    // Only the lines asking for days or months must fail. The others have to succeed, since they
    // change the pause and the speed between one refusal and the next. The 36500 days, the most a
    // script may ask for, must get the same answer and not wait for days that cannot come.
    if (std::string(line).starts_with("days") || std::string(line).starts_with("months")) {
      EXPECT_FALSE(run.Execute(line, error)) << line;
      EXPECT_EQ(error, ended) << line;
    } else {
      ASSERT_TRUE(run.Execute(line, error)) << line << ": " << error;
    }
  }
  // No days are asked for, so there is nothing to refuse even after the end.
  EXPECT_TRUE(run.Execute("days 0", error)) << error;
}

TEST(ScriptRunner, CountsThePassedChecksAndTheMonthsOfPlay) {
  TempDir dir;
  const auto file = dir.path / "t.scn";
  // The three checks are the two expect lines and expect-no-info; get prints a value and counts as
  // none. The months are 2 before the restart and 1 after it, so a restart must not set the counts
  // back to zero.
  std::ofstream(file) << "skip-start\nexpect TimeCode.month == 1\nmonths 2\nexpect-no-info\n"
                         "get TimeCode.month\nrestart\nskip-start\nmonths 1\n"
                         "expect TimeCode.month >= 1\n";
  std::ostringstream out, err;
  ScriptStats stats;
  ASSERT_TRUE(RunScriptFile(file, BuiltInData(), std::nullopt, out, err, false, &stats))
      << err.str();
  EXPECT_EQ(stats.checks, 3);
  EXPECT_EQ(stats.months, 3);
  // The words follow their numbers: both are plural at 3 and singular at 1.
  EXPECT_EQ(Summary(stats.checks, stats.months), "3 checks passed in 3 months of play");
  EXPECT_EQ(Summary(1, 1), "1 check passed in 1 month of play");
}

TEST(ScriptRunner, HelpShowsEveryCommandWithItsArguments) {
  const std::string help = HelpText();
  for (const char* usage :
       {"newlife NAME AVATAR PREF [guide]", "days COUNT", "months COUNT", "frames COUNT SECONDS",
        "run SECONDS", "advance-wallclock DURATION", "expect FIELD OP VALUE",
        "expect-call OPERATION [ARG...] OP VALUE", "tree [PATH]", "quit"}) {
    // The two spaces before and the one after tie the match to a whole usage entry, so the words
    // turning up inside another entry or an explanation do not count.
    EXPECT_NE(help.find("  " + std::string(usage) + " "), std::string::npos) << usage;
  }
  EXPECT_NE(help.find("1 Heterosexual, 2 Homosexual or 3 Bisexual"), std::string::npos);
  // Every listed command is one the runner knows (help and quit belong to the prompt).
  TempDir dir;
  Session s(BuiltInData(), dir.path);
  std::ostringstream out;
  ScriptRunner run(s, out);
  for (const auto& c : Commands()) {
    if (std::string(c.name) == "help" || std::string(c.name) == "quit") continue;
    std::string error;
    // The arguments are nonsense on purpose and the result is ignored: a command may fail over
    // them in its own way, as long as it is not called unknown. The error is fresh for each
    // command, so one that succeeds leaves it empty and passes.
    run.Execute(std::string(c.name) + " Nowhere/Nothing \"x\" 1 2 3 4 5", error);
    EXPECT_EQ(error.find("unknown command"), std::string::npos) << c.name << ": " << error;
  }
  // The get stands after quit on purpose: its output showing up would mean that the prompt went on
  // reading.
  std::istringstream in("help\nfrobnicate\nquit\nget TimeCode.year\n");
  std::ostringstream shown;
  RunInteractive(s, in, shown, false);
  EXPECT_NE(shown.str().find("  newlife NAME AVATAR PREF [guide]"), std::string::npos);
  EXPECT_NE(shown.str().find("error: unknown command \"frobnicate\""), std::string::npos);
  EXPECT_EQ(shown.str().find("TimeCode.year ="), std::string::npos) << "nothing after quit";
}

// Rigged values are handed out in the order given, one to a draw. The upper end of an integer draw
// is not included, so 7 does not fit a draw from 0 to 7.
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
  // A draw has no way to report an error itself, so the complaint waits for the next line
  // executed, which fails with it even though the line is a harmless get.
  EXPECT_FALSE(run.Execute("get TimeCode.year", error));
  EXPECT_NE(error.find("is not an integer in [0, 7)"), std::string::npos) << error;
  // The misfit 7 was used up by its draw, so the next one gets 0.5. Neither the misfit nor the
  // failed line clears what is still rigged.
  EXPECT_FLOAT_EQ(s.Rand().Float(0.0f, 1.0f), 0.5f);
}

// Loops a line can start end within what the life or the calendar allows: the time away
// replays no more months than the life has left, and the slowest calendar still passes its
// days in the frames of a hundred seconds each.
TEST(ScriptRunner, LongLoopsEndWithinTheirBounds) {
  // The setup lines run before the measuring starts, and the loop is the one line that is
  // measured. The field then shows that the loop really went as far as it should: the age stops at
  // 200, the top of its range, and two days from the 1st give the 3rd.
  struct Case {
    const char* name;
    std::vector<const char*> setup;
    const char* loop;
    double maxSeconds;  // the game time the loop may take, in frames of play
    const char* field;
    const char* shown;  // what get prints for the field afterwards
  } cases[] = {
      {"a replay of 10^8 months away",
       {"newlife \"Ada\" 0 1", "call TimeCode.PausedResume",
        "set IdleManager.MaxRealMinutes 2147483647", "wallclock 9999-12-31 23:59:59"},
       "call IdleManager.GetDataWhileInIdle", 0.0, "Player.age", "Player.age = 200\n"},
      {"days at the slowest calendar",
       {"skip-start", "set TimeCode.speed 0.01"}, "days 2", 2 * 100.0 + 1.0, "TimeCode.date",
       "TimeCode.date = 3\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    Session s(BuiltInData(), dir.path);
    std::ostringstream out;
    ScriptRunner run(s, out);
    std::string error;
    for (const char* line : c.setup) ASSERT_TRUE(run.Execute(line, error)) << line << ": " << error;
    const double start = s.G().Clock().FrameTime();
    ASSERT_TRUE(run.Execute(c.loop, error)) << error;
    // The limit of 0 in the first case means the replay must not move the frame clock at all. In
    // the second, a speed of 0.01 makes a day last 100 seconds, so two days may take 200 seconds,
    // with one second to spare.
    EXPECT_LE(s.G().Clock().FrameTime() - start, c.maxSeconds);
    ASSERT_TRUE(run.Execute(std::string("get ") + c.field, error)) << error;
    // The whole output is compared, so neither the setup nor the loop may print anything.
    EXPECT_EQ(out.str(), c.shown);
  }
}

// A quit signal during the replay of the time away stops it between two months; what was
// lived is summed up and kept by the save the console makes on its way out.
TEST(ScriptRunner, AQuitSignalStopsTheReplayOfTheTimeAway) {
  TempDir dir;
  {
    // This session ends with its block, before the second one opens the directory, so what the
    // second finds can have come only from the save.
    Session s(BuiltInData(), dir.path);
    std::ostringstream out;
    ScriptRunner run(s, out);
    std::string error;
    // The 1440 minutes are the one day by which the wall clock is then moved. Starting in month 2
    // makes the months replayed readable from the calendar afterwards.
    for (const char* line : {"newlife \"Ada\" 0 1", "call TimeCode.PausedResume",
                             "set TimeCode.month 2", "set IdleManager.MaxRealMinutes 1440",
                             "advance-wallclock 1d"}) {
      ASSERT_TRUE(run.Execute(line, error)) << line << ": " << error;
    }
    // The signal comes as the fourth month is about to be replayed.
    IdleManager& idle = s.G().M().idle;
    int asked = 0;
    // The request is asked before each month. The first three answers let a month through and the
    // fourth raises the signal, so three months are lived and month 2 becomes month 5.
    idle.SetStopRequest([&asked] {
      if (++asked == 4) SetQuitSignal(SIGTERM);
      return QuitRequested();
    });
    idle.GetDataWhileInIdle();
    EXPECT_TRUE(idle.SData.starts_with("Welcome Back\n3 Months passed\n")) << idle.SData;
    // The signal is still up, so a command that passes days is stopped as well.
    EXPECT_FALSE(run.Execute("days 1", error));
    EXPECT_EQ(error, "stopped: the console is quitting");
    s.G().SaveOnQuit();
    // The signal would otherwise still be up for the second session's run 6 and for the tests that
    // follow in this process.
    SetQuitSignal(0);
  }
  Session s(BuiltInData(), dir.path);
  std::ostringstream out;
  ScriptRunner run(s, out);
  std::string error;
  // The six seconds let the start-up screens pass, so that the start panel is there to be clicked.
  for (const char* line : {"run 6", "click StartPanel/Resume", "get TimeCode.month"})
    ASSERT_TRUE(run.Execute(line, error)) << line << ": " << error;
  EXPECT_NE(out.str().find("TimeCode.month = 5\n"), std::string::npos) << out.str();
}

// Restarting quits, and quitting saves the days played since the last save.
TEST(ScriptRunner, RestartKeepsTheDataDirectoryAndTheWallClock) {
  TempDir dir;
  Session s(BuiltInData(), dir.path);
  std::ostringstream out;
  ScriptRunner run(s, out);
  std::string error;
  // Three days from the 1st give the 4th, which is found again after the restart only if quitting
  // saved them, as no save is asked for here.
  for (const char* line :
       {"skip-start", "wallclock 2027-03-04 05:06:07", "advance-wallclock 2h", "days 3", "restart",
        "run 6", "click StartPanel/Resume", "expect TimeCode.date == 4", "get TimeCode.month"}) {
    ASSERT_TRUE(run.Execute(line, error)) << line << ": " << error;
  }
  EXPECT_EQ(s.DataDir(), dir.path);
  // Two hours after 05:06:07, to the second: neither the days played nor the six seconds run after
  // the restart move the wall clock.
  EXPECT_EQ(s.Wall().LocalNow().ToString(), "2027-03-04 07:06:07");
  EXPECT_EQ(out.str(), "TimeCode.month = 1\n");
}

TEST(ScriptRunner, DumpHoldsEveryRegisteredField) {
  TempDir dir;
  Session s(BuiltInData(), dir.path);
  const std::string dump = DumpState(s.G());
  // One sample of each form a value takes: a list, a whole number, a number that keeps its
  // fraction even at zero, and a boolean. They are the values of a game not yet started, which is
  // why the calendar is paused.
  for (const char* field : {"\"TimeCode.MonthLenght\": [", "\"Player.age\": 18",
                            "\"FinanceManager.BankBalance\": 0.0", "\"TimeCode.isPaused\": true"}) {
    EXPECT_NE(dump.find(field), std::string::npos) << field << " in " << dump;
  }
}

}  // namespace
}  // namespace orv::console
