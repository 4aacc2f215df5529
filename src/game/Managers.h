#pragma once

#include "core/GameEvents.h"
#include "core/MainCode.h"
#include "core/TimeCode.h"
#include "core/TopPanelUI.h"
#include "data/DesignData.h"
#include "engine/clock/AppSettings.h"
#include "engine/clock/Scheduler.h"
#include "engine/device/Storage.h"
#include "engine/device/WallClock.h"
#include "engine/random/Random.h"
#include "engine/ui/Widget.h"
#include "money/FinanceManager.h"
#include "player/Player.h"
#include "ui/DialogManager.h"
#include "ui/GameButtonMap.h"

namespace orv {

class QuickGuide;
class MainScreenTagsShow;

// Every long-lived manager of one game, and the engine services they use. Managers reach
// their collaborators through this aggregate; Game owns it.
struct Managers {
  Managers(Scheduler& clock, Random& random, WallClock& wallClock, Storage& storage,
           const DesignData& data, ui::Root& ui, AppSettings& app)
      : clock(clock),
        random(random),
        wallClock(wallClock),
        storage(storage),
        data(data),
        ui(ui),
        app(app) {}
  Managers(const Managers&) = delete;
  Managers& operator=(const Managers&) = delete;

  Scheduler& clock;
  Random& random;
  WallClock& wallClock;
  Storage& storage;
  const DesignData& data;
  ui::Root& ui;
  AppSettings& app;

  GameEvents events;
  TimeCode timeCode{*this};
  MainCode mainCode{*this};
  Player player;
  FinanceManager finance;
  TopPanelUI topPanel;
  DialogManager dialogs{*this};
  GameButtonMap buttonMap;

  // Screen controllers; the UI tree owns them.
  QuickGuide* quickGuide = nullptr;
  MainScreenTagsShow* tags = nullptr;
};

}  // namespace orv
