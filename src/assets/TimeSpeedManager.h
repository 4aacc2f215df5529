#pragma once

#include <optional>
#include <string>

namespace orv {

struct Managers;

// What the calendar speed is made of.
struct SpeedInputs {
  float StartTimeSpeed = 1.0f;  // the player's base speed
  int totalTimeBoost = 0;       // percent, over every owned vehicle
  bool licence = false;
  int owned = 0;
  int garageSpace = 0;
  bool adBoost = false;  // the rewarded boost is running
  friend bool operator==(const SpeedInputs&, const SpeedInputs&) = default;
};

struct SpeedOutcome {
  float speed = 1.0f;
  bool TotalTimeBoosteAvailable = false;
  bool SpaceAvailabe = false;
  bool LicenceIsActive = false;
  std::string boostText;  // the main screen's vehicle boost line
};

// The vehicles speed the calendar up only with a licence and room for every one of them
// (there is no partial boost); the rewarded boost triples whatever results.
SpeedOutcome CalendarSpeed(const SpeedInputs& in);

// The one writer of the calendar speed in play. It recomputes the speed when any of its
// inputs changed, holds it at 0 while the game-over panel is shown (the calendar also checks
// the panel itself, so no day passes whatever runs first in a frame), and sets it to 1 for a
// new life. The speed lives with the vehicles because the vehicles are what it is made of.
class TimeSpeedManager {
 public:
  explicit TimeSpeedManager(Managers& m) : m_(m) {}

  // At launch the calendar keeps its configured speed until an input changes; the flags and
  // texts are set from the inputs as they are.
  void Start();
  // Every frame, after the owned vehicles are counted.
  void Update();
  // A new life runs at 1 until an input changes.
  void NewLife();
  // The game-over panel is shown: the speed is 0.
  void Hold();
  SpeedInputs Inputs() const;

  // The inputs of the last computation.
  std::optional<SpeedInputs> last;

 private:
  void ShowSpeed();
  void Apply(const SpeedOutcome& out);
  Managers& m_;
  float shownSpeed_ = -1.0f;
};

// The speed as the top panel shows it: "Speed : 1.5 days/sec".
std::string SpeedText(float speed);

}  // namespace orv
