/*
 * Works out how many days pass per second and shows the figure on the top panel. Update gathers
 * the inputs into one struct and compares it with the set kept from the last computation. A
 * difference leads to a new outcome, whose flags go to the vehicles and whose speed goes to the
 * calendar. A hold skips this and leaves the kept inputs alone, so the speed stays 0 afterwards
 * until an input changes or a new life starts.
 */
#include "assets/TimeSpeedManager.h"

#include <cstdio>

#include "game/Managers.h"

namespace orv {

SpeedOutcome CalendarSpeed(const SpeedInputs& in) {
  SpeedOutcome out;
  const float base = in.StartTimeSpeed > 1.0f ? in.StartTimeSpeed : 1.0f;
  out.TotalTimeBoosteAvailable = in.totalTimeBoost > 0;
  // Exactly enough room will do, but a garage of 0 fails even when nothing is owned.
  out.SpaceAvailabe = in.garageSpace >= in.owned && in.garageSpace > 0;
  out.LicenceIsActive = in.licence;
  float speed = base;
  if (out.TotalTimeBoosteAvailable && out.LicenceIsActive && out.SpaceAvailabe) {
    // With base 2 and a boost of 50 this is 2 + 2 * 50 / 100 = 3; the rewarded boost then makes it
    // 3 + 2 * 3 = 9.
    speed = base + base * static_cast<float>(in.totalTimeBoost) / 100.0f;
    out.boostText = "Vehicle Time Boost : +" + std::to_string(in.totalTimeBoost) + "%";
  } else {
    out.boostText = "Vehicle Time Boost : InActive";
  }
  out.speed = in.adBoost ? speed + 2.0f * speed : speed;
  return out;
}

SpeedInputs TimeSpeedManager::Inputs() const {
  return SpeedInputs{m_.player.StartTimeSpeed,     m_.vehicles.totalTimeBoost,
                     m_.player.drivingLicense,     m_.vehicles.OwnedCount(),
                     m_.property.TotalGarageSpace, m_.ads.TimerIsRuning};
}

void TimeSpeedManager::Start() {
  last = Inputs();
  Apply(CalendarSpeed(*last));
  ShowSpeed();
}

void TimeSpeedManager::Apply(const SpeedOutcome& out) {
  VehicleHolder& vh = m_.vehicles;
  vh.TotalTimeBoosteAvailable = out.TotalTimeBoosteAvailable;
  vh.SpaceAvailabe = out.SpaceAvailabe;
  vh.LicenceIsActive = out.LicenceIsActive;
  if (m_.topPanel.TotalTimeBoost) m_.topPanel.TotalTimeBoost->text = out.boostText;
}

void TimeSpeedManager::Update() {
  if (m_.timeCode.Held()) {
    Hold();
    return;
  }
  const SpeedInputs in = Inputs();
  if (last && *last == in) {
    ShowSpeed();
    return;
  }
  const SpeedOutcome out = CalendarSpeed(in);
  Apply(out);
  m_.timeCode.speed = out.speed;
  last = in;
  ShowSpeed();
}

void TimeSpeedManager::NewLife() {
  m_.timeCode.speed = 1.0f;
  ShowSpeed();
}

void TimeSpeedManager::Hold() {
  if (m_.timeCode.speed > 0.0f) m_.timeCode.speed = 0.0f;
  ShowSpeed();
}

void TimeSpeedManager::ShowSpeed() {
  const float speed = m_.timeCode.speed;
  // Without a label the shown speed is not recorded, so the text is written once there is one.
  if (speed == shownSpeed_ || !m_.topPanel.Speed) return;
  shownSpeed_ = speed;
  m_.topPanel.Speed->text = SpeedText(speed);
}

std::string SpeedText(float speed) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(speed));
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  // "1.50" has become "1.5" and needs nothing more, while "10.00" has stopped at "10." and loses
  // its point here.
  if (!s.empty() && s.back() == '.') s.pop_back();
  return "Speed : " + s + " days/sec";
}

}  // namespace orv
