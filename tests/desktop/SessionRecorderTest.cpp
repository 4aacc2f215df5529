/*
 * Reports hand-made input to a recorder at chosen frames and compares the script it writes, line
 * by line, with the commands expected. Session keeps the frame count: playing to a frame announces
 * each one on the way, and input reported next belongs to the last one announced. Reading the
 * lines finishes the recording, so it comes after all input. The expected waits are sums, in which
 * one frame, the earlier waits and the lengths of earlier commands bring an input to its own
 * frame. The last tests cover the script header, written to disk and read back, and its Base64
 * coding.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/Script.h"
#include "desktop/SessionRecorder.h"

namespace orv::desktop {
namespace {

// A recorder and the frames of a session; Lines() is what it wrote after its header.
struct Session {
  Session() {
    auto& gym = root.Add<ui::Screen>("Gym");
    plan = &gym.Add<ui::Button>("Plan1");
    name = &gym.Add<ui::InputField>("NameInput");
    stick = &gym.Add<ui::Joystick>("Stick");
  }
  // Plays frames up to and including this one.
  void To(long long frame) {
    // A frame already reached plays nothing; the count never runs back.
    while (played < frame) {
      recorder.BeginFrame();
      ++played;
    }
  }
  void Edit(const std::string& before, const std::string& after) {
    // The old text goes in before EditBegan, which is handed only the widget and has to find there
    // what the edit started from.
    name->SetText(before);
    recorder.EditBegan(*name);
    name->SetText(after);
    recorder.Edited(*name);
  }
  std::vector<std::string> Lines() {
    // Finish also writes the wait up to the last frame played, so the stream is complete only
    // after it.
    recorder.Finish();
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  ui::Root root;
  ui::Button* plan = nullptr;
  ui::InputField* name = nullptr;
  ui::Joystick* stick = nullptr;
  std::ostringstream out;
  // Stands after out because members are built in this order and the recorder writes to that
  // stream.
  SessionRecorder recorder{out};
  long long played = 0;
};

using Lines = std::vector<std::string>;

// Each command has its own length and the frame in it where its input lands: the waits put
// that frame where the input came; one that came too soon lands late and the next wait is
// shorter by as much.
TEST(SessionRecorder, EachInputLandsInTheFrameItCameIn) {
  struct Case {
    const char* what;
    void (*input)(Session&);
    long long at;
    Lines lines;
  } cases[] = {
      {"a click lands in its fifth frame",
       [](Session& s) { s.recorder.Pressed(*s.plan); },
       10,
       {"frames 4", "click Gym/Plan1", "frames 2"}},
      {"a click sooner than that lands late",
       [](Session& s) { s.recorder.Pressed(*s.plan); },
       3,
       {"click Gym/Plan1", "frames 6"}},
      {"a key lands in its first frame",
       [](Session& s) { s.recorder.Key("space"); },
       10,
       {"frames 8", "key space"}},
      {"a command runs between two frames",
       [](Session& s) { s.recorder.Command("set Player.Health 100"); },
       10,
       {"frames 9", "set Player.Health 100", "frames 2"}},
      {"nothing follows the close",
       [](Session& s) { s.recorder.Closed(); },
       10,
       {"frames 8", "close"}},
  };
  // The click at 10 is 1 + 4 waited + 5 of its own, and 2 more reach 12. At 3 there is no room to
  // wait: the click ends at 1 + 5 = 6, and 6 more reach 12.
  for (const Case& c : cases) {
    Session s;
    s.To(c.at);
    c.input(s);
    s.To(12);
    EXPECT_EQ(s.Lines(), c.lines) << c.what;
  }
}

TEST(SessionRecorder, PressesOfAKeyTwoFramesApartAreOneCommand) {
  Session s;
  for (long long frame : {10, 12, 14, 17}) {
    s.To(frame);
    s.recorder.Key("tab");
  }
  // The second tab command takes three frames, 17 to 19, so enter at 20 needs no wait before it.
  s.To(20);
  s.recorder.Key("enter");
  // 1 + 8 + (2 * 3 + 1) frames, then a press three frames on is a command of its own.
  EXPECT_EQ(s.Lines(), (Lines{"frames 8", "key tab 3", "key tab", "key enter"}));
}

TEST(SessionRecorder, AnEditIsWrittenAsTheTextItLeft) {
  const std::string long70(70, 'x');
  struct Case {
    std::string before, after;
    Lines lines;
  } cases[] = {
      {"", "Ada", {"frames 4", "type Gym/NameInput \"Ada\""}},
      // Text it held is taken away first, a character a press.
      {"Zoë",
       "Zo",
       {"frames 4", "tap Gym/NameInput", "key end", "key backspace 3",
        "type Gym/NameInput \"Zo\""}},
      {long70,
       "",
       {"frames 4", "tap Gym/NameInput", "key end", "key backspace 64", "key backspace 6",
        "type Gym/NameInput \"\""}},
      {"same", "same", {}},
  };
  // 1 + 4 frames put an edit at 9 in the fourth frame of its type or tap. Backspaces count
  // characters, not bytes, so "Zoë" takes 3, and a run of 70 is split at 64. An edit that changes
  // nothing writes no command.
  for (const Case& c : cases) {
    Session s;
    s.To(9);
    s.Edit(c.before, c.after);
    s.To(100);
    s.recorder.EditEnded(*s.name);
    Lines lines = s.Lines();
    if (!lines.empty() && lines.back().starts_with("frames ")) lines.pop_back();  // to the end
    EXPECT_EQ(lines, c.lines) << c.before;
  }
}

TEST(SessionRecorder, TypedTextReadsBackAsTypedAndKeysDuringAnEditFollowIt) {
  Session s;
  s.To(9);
  const std::string text = "say \"hi\" \\ back\nslash";
  s.Edit("", text);
  s.To(40);
  s.recorder.Key("tab");  // the focus moves while the field has the keyboard
  s.To(60);
  s.recorder.EditEnded(*s.name);
  const Lines lines = s.Lines();
  // The fifth line is the closing wait, from the end of the tab at 42 up to frame 60.
  ASSERT_EQ(lines.size(), 5u);
  std::vector<console::Token> t;
  std::string error;
  ASSERT_TRUE(console::Tokenize(lines[1], t, error)) << error;
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[2].text, text);
  // type: 7 frames and one a piece of text (two pieces): the tab at 40 waits from 14.
  EXPECT_EQ(lines[2], "frames 25");
  EXPECT_EQ(lines[3], "key tab");
}

TEST(SessionRecorder, AThumbIsWrittenFrameByFrameAndAHoldAMinuteAtATime) {
  Session s;
  const std::pair<float, float> places[] = {
      {0.0f, 0.0f}, {1.5f, -2.0f}, {1.5f, -2.0f}, {1.5f, -2.0f}, {3.0f, 0.004f}};
  for (const auto& [dx, dy] : places) {
    // The first place falls in frame 10 and the others in 11 to 14, one a frame with no gap.
    s.To(s.played + 1 < 10 ? 10 : s.played + 1);
    s.recorder.Thumb(*s.stick, dx, dy);
  }
  s.To(15);
  s.recorder.ThumbLifted(*s.stick);
  s.To(20);
  s.recorder.SteerKey("right", true);
  // At 60 frames a second this is 61 seconds, written as holds of 60 and 1. The 10 frames with
  // both keys down become 0.166667.
  s.To(20 + 3660);
  s.recorder.SteerKey("up", true);
  s.To(20 + 3670);
  s.recorder.SteerKey("right", false);
  s.recorder.SteerKey("up", false);
  // Equal neighbouring places fold into one with a count, and 0.004 is rounded to 0. Both keys go
  // up in the same frame, so no hold of up alone follows.
  EXPECT_EQ(s.Lines(),
            (Lines{"frames 7", "thumb Gym/Stick 0,0 1.5,-2*3 3,0", "frames 4",
                   "hold right 60.000000", "hold right 1.000000", "hold right+up 0.166667"}));
}

TEST(SessionRecorder, TheHeaderReadsBackAndABrokenOneSaysWhereAndWhy) {
  const auto file = std::filesystem::path(::testing::TempDir()) / "recorded-header.cscript";
  std::string bytes;
  // Covers zero, quotes and line breaks, which a save written as plain text could not carry
  // through a line of script.
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  {
    // The inner scope closes the file, so everything is on disk before ReadScriptHeader opens it.
    std::ofstream out(file);
    SessionRecorder r(out);
    // The seed is above the signed 32-bit range, and -19800 seconds is -05:30, where the sign
    // covers the minutes too.
    r.Header(4000000000u, {2026, 3, 29, 1, 30, 0}, -19800, bytes);
    out << "run 1\n";
  }
  const ScriptHeader h = ReadScriptHeader(file.string());
  ASSERT_EQ(h.error, "");
  EXPECT_EQ(h.seed, 4000000000u);
  EXPECT_EQ(h.wallClock, (CivilTime{2026, 3, 29, 1, 30, 0}));
  EXPECT_EQ(h.utcOffset, -19800);
  EXPECT_TRUE(h.setsStartSave);
  EXPECT_EQ(h.startSave, bytes);

  const std::pair<const char*, const char*> broken[] = {
      {"seed 4294967296", ":2: seed takes"},
      {"wallclock 2026-02-30 00:00:00 +00:00", ":2: wallclock takes"},
      {"wallclock 2026-02-01 00:00:00 +1:00", ":2: wallclock takes"},
      {"start-save \"Zg=\"", ":2: start-save takes"},
      {"start-save \"Z===\"", ":2: start-save takes"},
  };
  // The fault is on the second line, hence ":2:" in each message. 4294967296 is one past the
  // largest 32-bit seed, and an offset hour needs two digits.
  for (const auto& [line, why] : broken) {
    std::ofstream(file) << "# first\n" << line << "\n";
    EXPECT_NE(ReadScriptHeader(file.string()).error.find(why), std::string::npos) << line;
  }
  EXPECT_NE(ReadScriptHeader((file.parent_path() / "none-such").string()).error, "");
}

TEST(SessionRecorder, Base64OfTheStandardVectors) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, coded] : vectors) {
    EXPECT_EQ(Base64(plain), coded);
    EXPECT_EQ(FromBase64(coded), plain);
  }
  // In turn: a group cut short, a character after the padding, padding inside a group, a group of
  // padding alone, and a character outside the alphabet.
  for (const char* bad : {"Zg=", "Zg=a", "Z=g=", "Zm9v====", "Zm9*"}) {
    EXPECT_EQ(FromBase64(bad), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace orv::desktop
