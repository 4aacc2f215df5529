/*
 * Drives console lines through tokenizing and then argument reading, and compares either the exact
 * refusal text or the numbers that come out. One table holds lines just past a limit or malformed,
 * another holds lines exactly at it, so shifting a limit breaks one of the two. The last test
 * closes the loop: a recorder writes a long joystick hold as text, and the same reader must take
 * that text back with the frame total unchanged.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "console/Script.h"
#include "desktop/ClientVerbs.h"
#include "desktop/SessionRecorder.h"

namespace orv::desktop {
namespace {

// The error a line's numbers give, or "" when they are all in range.
std::string Refusal(const std::string& line) {
  std::vector<console::Token> t;
  std::string error;
  // EXPECT rather than ASSERT, because ASSERT returns without a value and can't be used in a
  // function that returns a string.
  EXPECT_TRUE(console::Tokenize(line, t, error)) << line;
  ClientArguments args;
  return ReadClientArguments(t, args, error) ? std::string() : error;
}

// Messages are compared whole, so rewording one means changing its row here. Some rows are refused
// for less obvious reasons: a quoted "5" is not taken as a number, and 0,0,0 is split at its first
// comma, which leaves "0,0" as DY. In frames 5184000 60 both numbers are within their own ranges,
// but their product, 311040000, is over 86400 seconds.
TEST(ClientVerbs, ANumberOutOfItsRangeIsRefusedNamingTheArgumentAndTheRange) {
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"drag JobBoard/List 1e10", "drag: DY must be a number from -100000 to 100000, got \"1e10\""},
      {"drag JobBoard/List -1e30",
       "drag: DY must be a number from -100000 to 100000, got \"-1e30\""},
      {"drag JobBoard/List nan", "drag: DY must be a number from -100000 to 100000, got \"nan\""},
      {"drag JobBoard/List \"5\"", "drag: DY must be a number from -100000 to 100000, got \"5\""},
      {"steer Heist/Stick 1e30 0 0.5",
       "steer: DX must be a number from -100000 to 100000, got \"1e30\""},
      {"steer Heist/Stick 0 inf 0.5",
       "steer: DY must be a number from -100000 to 100000, got \"inf\""},
      {"steer Heist/Stick 0 0 61", "steer: SECONDS must be a number from 0 to 60, got \"61\""},
      {"wheel Jobs/List 2.5", "wheel: STEPS must be a whole number from -100 to 100, got \"2.5\""},
      {"wheel Jobs/List 1e10",
       "wheel: STEPS must be a whole number from -100 to 100, got \"1e10\""},
      {"run 1e12", "run: SECONDS must be a number from 0 to 86400, got \"1e12\""},
      {"run -1", "run: SECONDS must be a number from 0 to 86400, got \"-1\""},
      {"run soon", "run: SECONDS must be a number from 0 to 86400, got \"soon\""},
      {"frames 5184001", "frames: COUNT must be a whole number from 1 to 5184000, got \"5184001\""},
      {"frames 0", "frames: COUNT must be a whole number from 1 to 5184000, got \"0\""},
      {"frames 10 nan", "frames: SECONDS must be a number from 0 to 60, got \"nan\""},
      {"frames 5184000 60",
       "frames: COUNT times SECONDS must be at most 86400 seconds, got 311040000"},
      {"key tab 1e9", "key: COUNT must be a whole number from 1 to 64, got \"1e9\""},
      {"key tab 65", "key: COUNT must be a whole number from 1 to 64, got \"65\""},
      {"key tab 0", "key: COUNT must be a whole number from 1 to 64, got \"0\""},
      {"hold left+up 1e9", "hold: SECONDS must be a number from 0 to 60, got \"1e9\""},
      {"expect-scale nan", "expect-scale: SCALE must be a number from 0 to 16, got \"nan\""},
      {"thumb Heist/Stick 0,0 1e30,0",
       "thumb: DX must be a number from -100000 to 100000, got \"1e30\""},
      {"thumb Heist/Stick 0,nan", "thumb: DY must be a number from -100000 to 100000, got \"nan\""},
      {"thumb Heist/Stick 0,0*3601",
       "thumb: FRAMES must be a whole number from 1 to 3600, got \"3601\""},
      {"thumb Heist/Stick 0,0*0", "thumb: FRAMES must be a whole number from 1 to 3600, got \"0\""},
      {"thumb Heist/Stick 0;0", "thumb: a place is DX,DY or DX,DY*FRAMES, got \"0;0\""},
      {"thumb Heist/Stick 0,0,0", "thumb: DY must be a number from -100000 to 100000, got \"0,0\""},
      {"thumb Heist/Stick 0,0*3600 1,1*3600 2,2*3600 3,3*3600 4,4*3600 5,5*3600 6,6*3600 "
       "7,7*3600 8,8*3600 9,9*3600 10,10",
       "thumb: the places are held 36000 frames in all at most"},
  };
  for (const auto& c : cases) EXPECT_EQ(Refusal(c.line), c.error) << c.line;
}

TEST(ClientVerbs, TheTopOfEachRangeIsTakenAndReadAsWritten) {
  const struct {
    const char* line;
    // Index into args.numbers, which follows token positions with the verb at 0. In the steer row,
    // 3 therefore picks DY, -100000, and not the third number.
    std::size_t at;
    double value;
  } cases[] = {
      {"run 86400", 1, 86400},
      {"frames 5184000", 1, 5184000},
      {"frames 1440 60", 2, 60},
      {"key backspace 64", 2, 64},
      {"hold left+up 60", 2, 60},
      {"steer Heist/Stick 100000 -100000 60", 3, -100000},
      {"drag JobBoard/List -100000", 2, -100000},
      {"wheel Jobs/List -100", 2, -100},
      {"expect-scale 16", 1, 16},
  };
  for (const auto& c : cases) {
    std::vector<console::Token> t;
    std::string error;
    ASSERT_TRUE(console::Tokenize(c.line, t, error));
    ClientArguments args;
    EXPECT_TRUE(ReadClientArguments(t, args, error)) << c.line << ": " << error;
    // Must stop the test here, since the next line would otherwise index past the end.
    ASSERT_LT(c.at, args.numbers.size()) << c.line;
    EXPECT_EQ(args.numbers[c.at], c.value) << c.line;
  }
  // Ten minutes of a thumb, in places of a minute each.
  std::string line = "thumb Heist/Stick";
  // Ten places of 3600 frames make 36000, exactly the most one line may hold; the refusal table
  // has the same load with one further place.
  for (int k = 0; k < 10; ++k) line += " 100000,-1.5*3600";
  std::vector<console::Token> t;
  std::string error;
  ASSERT_TRUE(console::Tokenize(line, t, error));
  ClientArguments args;
  ASSERT_TRUE(ReadClientArguments(t, args, error)) << error;
  ASSERT_EQ(args.places.size(), 10u);
  EXPECT_EQ(args.places[9].dx, 100000.0f);
  EXPECT_EQ(args.places[9].dy, -1.5f);
  EXPECT_EQ(args.places[9].frames, 3600);
}

// A thumb held still for minutes, and for longer than a line may hold it, is written in
// lines the client takes back, holding it every frame it was held.
TEST(ClientVerbs, ALongThumbIsRecordedInLinesThatReplay) {
  ui::Root root;
  auto& stick = root.Add<ui::Screen>("Gym").Add<ui::Joystick>("Stick");
  std::ostringstream out;
  SessionRecorder recorder(out);
  // Two full lines' worth and a remainder, which is why three lines are expected below.
  const long long held = 2 * ClientLimits::kMaxThumbFrames + 5000;
  for (long long frame = 0; frame < held; ++frame) {
    recorder.BeginFrame();
    // The knob moves once, at frame 100, so nearly the whole hold is a single unchanged position,
    // far longer than the 3600 frames one place can carry.
    recorder.Thumb(stick, frame < 100 ? 0.0f : 12.5f, 0.0f);
  }
  // The lift gets a frame of its own, after the last held one, so it adds nothing to the count.
  recorder.BeginFrame();
  recorder.ThumbLifted(stick);
  recorder.Finish();
  long long frames = 0;
  int lines = 0;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) {
    std::vector<console::Token> t;
    std::string error;
    ASSERT_TRUE(console::Tokenize(line, t, error));
    // The emptiness check comes first because a line can yield no tokens; lines with other verbs
    // are passed over.
    if (t.empty() || t[0].text != "thumb") continue;
    ++lines;
    ClientArguments args;
    ASSERT_TRUE(ReadClientArguments(t, args, error)) << error << "\n" << line.substr(0, 200);
    for (const ThumbPlace& p : args.places) frames += p.frames;
  }
  EXPECT_EQ(lines, 3);
  // An exact sum shows that no frame is dropped or counted twice where the hold is split between
  // places and lines.
  EXPECT_EQ(frames, held);
}

}  // namespace
}  // namespace orv::desktop
