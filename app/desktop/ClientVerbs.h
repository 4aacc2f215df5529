#pragma once

#include <string>
#include <vector>

#include "console/Script.h"

namespace orv::desktop {

// The bounds of the client script's own input verbs, beside the console's (ConsoleLimits): no
// number reaches the window system unchecked, and no single line plays for hours.
struct ClientLimits {
  // Logical pixels a pointer moves from a widget: far beyond any window, far inside what a
  // window system counts in.
  static constexpr double kMaxOffset = 100000;
  // A key or a joystick held by one line: a minute.
  static constexpr double kMaxHoldSeconds = 60;
  // One place of a thumb, and a thumb line's places in all: a minute, and ten.
  static constexpr long long kMaxPlaceFrames = 3600;
  static constexpr long long kMaxThumbFrames = 36000;
  static constexpr long long kMaxKeyPresses = 64;
  static constexpr long long kMaxWheelSteps = 100;
  static constexpr double kMaxScale = 16;
};

// One numeric argument of a verb: the token it is, its name and its range.
struct ClientArgument {
  std::size_t at;  // the token's place in the line (the verb is 0)
  const char* name;
  bool whole;
  double min, max;
};

// A verb the client's script adds to the console's: its help, and the ranges of its numbers.
struct ClientVerb {
  console::CommandHelp help;
  std::vector<ClientArgument> numbers;
};
const std::vector<ClientVerb>& ClientVerbs();

// A thumb's place: DX, DY logical pixels from the widget's centre (DY up), held FRAMES frames.
struct ThumbPlace {
  float dx = 0, dy = 0;
  long long frames = 1;
};

// The numbers of one line of a client script, read and in their ranges.
struct ClientArguments {
  std::vector<double> numbers;     // by token place: numbers[k] is token k's (0 when none)
  std::vector<ThumbPlace> places;  // a thumb's, in order
};

// Reads and range-checks the numbers of a line of one of the client's own verbs; false with
// error ("run: SECONDS must be a number from 0 to 86400, got \"1e12\"") for one out of range,
// NaN or infinite, or a line that would play too long. The line's shape (its word count) is
// the caller's to check; other verbs' lines pass unread.
bool ReadClientArguments(const std::vector<console::Token>& t, ClientArguments& out,
                         std::string& error);

}  // namespace orv::desktop
