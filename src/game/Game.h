#pragma once

#include <filesystem>
#include <memory>

#include "data/DesignData.h"
#include "engine/clock/AppSettings.h"
#include "engine/clock/Scheduler.h"
#include "engine/device/DisplayScale.h"
#include "engine/device/Links.h"
#include "engine/device/Notifications.h"
#include "engine/device/Storage.h"
#include "engine/registry/Registry.h"
#include "engine/ui/Widget.h"
#include "game/Managers.h"

namespace orv {

// The composition root: builds every manager, has each subsystem build its screens in
// drawing order, starts the managers in a fixed order and runs one frame. Random and WallClock
// belong to the host, so a restarted game can share them.
class Game {
 public:
  // Links: where outside pages go; without one they are only recorded (RecordedLinks()).
  // Notifications likewise (RecordedNotifications()); the interface scale is kept in memory
  // without the host's (KeptScale()).
  Game(DesignData data, Random& random, WallClock& wallClock, std::filesystem::path dataDir,
       Links* links = nullptr, Notifications* notifications = nullptr,
       DisplayScale* displayScale = nullptr);
  // With storage of the host's choosing (a MemoryStorage for runs that need no files).
  Game(DesignData data, Random& random, WallClock& wallClock, std::unique_ptr<Storage> storage,
       Links* links = nullptr, Notifications* notifications = nullptr,
       DisplayScale* displayScale = nullptr);
  // A save asked for and not yet written is written on the way out.
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // One frame of dt seconds: due timers, the calendar, the managers, the visible screens,
  // then the one write of the saves asked for during (or before) the frame.
  void Frame(double dt);
  // The length of a frame that ends exactly as the day under way does, when that is known:
  // the last frame passed a day and began the next day's wait, which takes 1/speed. Zero
  // otherwise (no wait running, or it began earlier). A headless run that steps by it passes
  // one day per frame; the rules between frames only look at what changed, and the timers fire
  // in the same order, so the life is the one 60 frames a second would play.
  double DayFrameSeconds() const { return dayFrame_; }

  Managers& M() { return *m_; }
  Registry& Reg() { return registry_; }
  ui::Root& Ui() { return ui_; }
  Scheduler& Clock() { return clock_; }
  const AppSettings& App() const { return app_; }
  const RecordingLinks& RecordedLinks() const { return recorded_; }
  RecordingNotifications& RecordedNotifications() { return recordedNotifications_; }
  KeptDisplayScale& KeptScale() { return keptScale_; }
  Storage& Files() { return *storage_; }
  // Puts the game where a started life would be without the start-up screens: the overlay
  // and the start panel gone, the main screen shown, the clock running. For rule tests and
  // scripts that do not need a life of their own.
  void SkipStartUp();
  // The program is ending (window closed, end of input, a signal): saves what happened since
  // the last save, unless no life is in play or the life is over. True when it saved.
  bool SaveOnQuit();

 private:
  void BuildScreens();
  void BuildFlowScreens();
  void StartManagers();
  void RegisterAll();

  // Declaration order is destruction order in reverse: the UI tree (whose rows hold
  // timers) goes before the clock.
  Scheduler clock_;
  AppSettings app_;
  std::unique_ptr<Storage> storage_;
  RecordingLinks recorded_;
  RecordingNotifications recordedNotifications_;
  KeptDisplayScale keptScale_;
  DesignData data_;
  ui::Root ui_;
  std::unique_ptr<Managers> m_;
  Registry registry_;
  double dayFrame_ = 0.0;
};

}  // namespace orv
