#pragma once

#include <string>

#include "engine/base/Vec3.h"
#include "engine/ui/Widget.h"

namespace orv {

class CrimeManager;

// The player's figure in a heist: how the joystick moves it, the loot and unlocker labels,
// and opening gates by standing at them. The map owns the body and reports the zones and
// contacts; this class holds the rules.
class MiniGamePlayer {
 public:
  explicit MiniGamePlayer(CrimeManager& crime) : crime_(crime) {}

  // The velocity for one physics step of `fixedStep` seconds: (x, 0, y) x PlayerSpeed x 100
  // x fixedStep when both axes are off centre, else standing still.
  Vec3 StepVelocity(float fixedStep) const;
  // Rewrites the two labels when the lock picks or the loot changed since the last frame.
  void UpdateLabels();
  // Gate zones: entering and leaving start the unlocking afresh; staying (once a frame)
  // advances it while there are lock picks. True when the gate opens now: one lock pick is
  // spent and the gate must be hidden.
  void GateEnter();
  bool GateStay(float frameSeconds);
  void GateLeave();

  // A thumb position for the steering keys held (the joystick's keyX and keyY), written to
  // the stick while it is not dragged. A key alone points along its axis with a slight lean
  // to one side that flips every physics step (`flip`): the figure walks straight, while the knob,
  // like a thumb, is never exactly on an axis (where the figure would stand). Letting go of
  // the keys brings the knob back to the centre; without keys the knob is left alone.
  void SteerByKeys(ui::Joystick& stick, bool flip);
  static constexpr float kKeyLean = 0.1f;

  // The joystick, two axes -1 to 1.
  ui::Joystick* Leftjoystick = nullptr;
  // The fill showing the gate's progress (drawn as a ring at the gate).
  ui::Image UnlockingLoading{"UnlockingLoading", "ring/unlock"};
  float progress = 0.0f;
  bool UnlockIt = false;
  float LastMiniGameloot = -1.0f;  // the loot the label last showed (-1: rewrite it)
  int lastLockPick = -1;           // the lock picks the label last showed
  ui::Label* CashLootTxt = nullptr;
  ui::Label* LockPickTxt = nullptr;

 private:
  CrimeManager& crime_;
  bool steering_ = false;  // the keys held the knob in the last frame
};

// The loot label: whole dollars as plain digits, then "$".
std::string LootText(float loot);

}  // namespace orv
