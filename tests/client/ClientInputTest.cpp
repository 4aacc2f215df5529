/*
 * Checks three helpers of the desktop client: pacing input events over frames, cutting text into
 * pieces of limited size, and reading a window size from text. Each test runs a table of cases,
 * and the pacing cases go through a small loop that stands in for the client's frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "desktop/InputPacer.h"
#include "desktop/TextPieces.h"
#include "desktop/WindowSize.h"

namespace orv::desktop {
namespace {

using W = InputChange::What;

// Which frame (0, 1, ...) each event of a burst is handed to.
std::vector<int> FramesOf(const std::vector<InputChange>& burst) {
  InputPacer pacer;
  std::vector<int> frames;
  int frame = 0;
  // Moves on only when the event is admitted. A refused one is offered again in the next frame, so
  // the order is kept; the loop ends only if a fresh frame admits what the last one refused.
  for (std::size_t i = 0; i < burst.size();) {
    if (pacer.Admit(burst[i])) {
      frames.push_back(frame);
      ++i;
    } else {
      pacer.NextFrame();
      ++frame;
    }
  }
  return frames;
}

TEST(InputPacer, EachFrameSeesEveryChangeOfAButtonOrKeyOnItsOwn) {
  // Press and release are the same value here: the pacer is told which button changed, not which
  // way.
  const InputChange move{W::Pointer, 0}, down{W::Button, 1}, up{W::Button, 1}, right{W::Button, 3},
      backspace{W::Key, 42}, enter{W::Key, 40}, text{W::Text, 0}, wheel{W::Other, 0};
  struct Case {
    const char* what;
    // In {down, move, up} the move waits for frame 1 because a button has changed in frame 0. The
    // release can then join it there, since button 1 hasn't changed in that frame yet.
    std::vector<InputChange> burst;
    std::vector<int> frames;
  } cases[] = {
      {"a tap: press and release", {move, down, up}, {0, 0, 1}},
      {"two taps", {down, up, down, up}, {0, 1, 2, 3}},
      {"the pointer stays where it was pressed", {down, move, up}, {0, 1, 1}},
      {"other buttons change beside it", {down, right}, {0, 0}},
      {"three Backspaces",
       {backspace, backspace, backspace, backspace, backspace, backspace},
       {0, 1, 2, 3, 4, 5}},
      {"different keys together", {backspace, enter}, {0, 0}},
      {"text after a key waits", {backspace, text, backspace}, {0, 1, 1}},
      {"text before a key does not", {text, backspace, backspace}, {0, 0, 1}},
      {"the wheel never waits", {down, wheel, wheel, up}, {0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FramesOf(c.burst), c.frames) << c.what;
  }
}

TEST(TextPieces, CutsOnlyBetweenCharacters) {
  struct Case {
    std::string text;
    // The limit counts bytes, not characters. "Zoë Łukaszek " takes 15, so the three bytes of the
    // last character would reach 18 and it starts a new piece; without the "ek" the whole text is
    // exactly 16 and stays in one.
    std::size_t bytes;
    std::vector<std::string> pieces;
  } cases[] = {
      {"", 16, {}},
      {"Ada", 16, {"Ada"}},
      {"0123456789abcdefXY", 16, {"0123456789abcdef", "XY"}},
      // 李 would straddle bytes 15 to 17.
      {"Zoë Łukaszek 李", 16, {"Zoë Łukaszek ", "李"}},
      {"Zoë Łukasz 李", 16, {"Zoë Łukasz 李"}},
      {"ëëë", 3, {"ë", "ë", "ë"}},
      {"a😀b", 4, {"a", "😀", "b"}},
      // Stray continuation bytes longer than a piece are still cut.
      {"\x80\x80\x80\x80\x80", 2, {"\x80\x80", "\x80\x80", "\x80"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> got;
    for (std::string_view p : TextPieces(c.text, c.bytes)) got.emplace_back(p);
    EXPECT_EQ(got, c.pieces);
    // Joining the pieces must give back the input, stray bytes included, so no byte is lost or
    // repeated.
    std::string joined;
    for (const std::string& p : got) joined += p;
    EXPECT_EQ(joined, c.text);
  }
}

// Sides run from 200 to 8192, both included. A side of 2^32 + 450 would turn into a valid 450 if
// cut to 32 bits, and the twenty-digit one doesn't fit 64 bits either. Signs, spaces, a capital X
// and trailing characters are refused, not skipped.
TEST(WindowSize, SidesAreCheckedNotWrappedRound) {
  struct Case {
    const char* text;
    bool ok;
    int width, height;
  } cases[] = {
      {"450x900", true, 450, 900},
      {"200x200", true, 200, 200},
      {"8192x8192", true, 8192, 8192},
      {"1200x1000", true, 1200, 1000},
      {"4294967746x900", false, 0, 0},  // 2^32 + 450
      {"450x4294968196", false, 0, 0},
      {"99999999999999999999x900", false, 0, 0},
      {"8193x900", false, 0, 0},
      {"199x900", false, 0, 0},
      {"0x0", false, 0, 0},
      {"-450x900", false, 0, 0},
      {"+450x900", false, 0, 0},
      {"450x900x", false, 0, 0},
      {"450x900 ", false, 0, 0},
      {" 450x900", false, 0, 0},
      {"450 x 900", false, 0, 0},
      {"450X900", false, 0, 0},
      {"450x", false, 0, 0},
      {"x900", false, 0, 0},
      {"", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto size = ParseWindowSize(c.text);
    ASSERT_EQ(size.has_value(), c.ok);
    if (size) {
      EXPECT_EQ(size->width, c.width);
      EXPECT_EQ(size->height, c.height);
    }
  }
}

}  // namespace
}  // namespace orv::desktop
