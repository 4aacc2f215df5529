/*
 * Holds the figure's rules: stick to velocity, time at a gate to an opened gate, held keys to a
 * knob position, and counts to label text. Loot, lock picks and speeds are read from CrimeManager,
 * and the map calls in with its physics steps and zone events.
 */
#include "crime/heist/MiniGamePlayer.h"

#include <cmath>

#include "crime/CrimeManager.h"

namespace orv {

std::string LootText(float loot) {
  // Rounds down, so 15000.75 shows as 15000$.
  const double whole = std::floor(static_cast<double>(loot));
  return std::to_string(static_cast<long long>(whole)) + "$";
}

Vec3 MiniGamePlayer::StepVelocity(float fixedStep) const {
  if (!Leftjoystick) return {};
  const float x = Leftjoystick->Horizontal();
  const float y = Leftjoystick->Vertical();
  // Both axes, not either: a push straight along one axis leaves the figure standing.
  if (x == 0.0f || y == 0.0f) return {};
  // With PlayerSpeed 5 and a step of 0.02, k is 10, and an axis at 0.5 gives a speed of 5.
  const float k = crime_.PlayerSpeed * 100.0f * fixedStep;
  return {x * k, 0.0f, y * k};
}

void MiniGamePlayer::UpdateLabels() {
  if (crime_.LockPicks == lastLockPick && crime_.MiniGameLoot == LastMiniGameloot) return;
  lastLockPick = crime_.LockPicks;
  LastMiniGameloot = crime_.MiniGameLoot;
  if (CashLootTxt) CashLootTxt->text = LootText(crime_.MiniGameLoot);
  if (LockPickTxt) LockPickTxt->text = "Door Unlocker : " + std::to_string(crime_.LockPicks);
}

void MiniGamePlayer::GateEnter() {
  progress = 0.0f;
  UnlockIt = false;
  UnlockingLoading.fillAmount = 0.0f;
}

bool MiniGamePlayer::GateStay(float frameSeconds) {
  // At a lock pick speed of 0.5 a gate takes two seconds. With no lock picks the progress neither
  // grows nor resets.
  if (crime_.LockPicks > 0) {
    progress += crime_.PlayerLockPickSpeed * frameSeconds;
    UnlockingLoading.fillAmount = progress;
    if (progress >= 1.0f) UnlockIt = true;
  }
  if (!UnlockIt) return false;
  crime_.LockPicks -= 1;
  UnlockIt = false;
  progress = 0.0f;
  UnlockingLoading.fillAmount = 0.0f;
  return true;
}

void MiniGamePlayer::GateLeave() { GateEnter(); }

void MiniGamePlayer::SteerByKeys(ui::Joystick& stick, bool flip) {
  if (stick.dragging) return;
  const float lean = flip ? -kKeyLean : kKeyLean;
  const int kx = stick.keyX, ky = stick.keyY;
  if (kx == 0 && ky == 0) {
    // Released only if keys held the knob before, so a knob set by other means is left alone.
    if (steering_) stick.Release();
    steering_ = false;
    return;
  }
  steering_ = true;
  if (kx != 0 && ky != 0) {
    stick.SetKnob(static_cast<float>(kx), static_cast<float>(ky));
  } else if (kx != 0) {
    stick.SetKnob(static_cast<float>(kx), lean);
  } else {
    stick.SetKnob(lean, static_cast<float>(ky));
  }
}

}  // namespace orv
