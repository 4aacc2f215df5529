/*
 * Gathers one game's engine services, held by reference, and its managers, held by value, so that
 * a manager given *this can reach the others. Members are built in declaration order, so a
 * manager's constructor may keep that reference but must not use a member declared further down.
 * The controller pointers start out null and are filled while Game builds the screens. The Visit
 * overloads and Loaded are how the save code walks the managers' fields and settles them after a
 * load.
 */
#pragma once

#include "ads/AdManager.h"
#include "assets/PropertyHolder.h"
#include "assets/TimeSpeedManager.h"
#include "assets/VehicleHolder.h"
#include "business/BusinessHolder.h"
#include "career/JobHolder.h"
#include "core/GameEvents.h"
#include "core/MainCode.h"
#include "core/TimeCode.h"
#include "core/TopPanelUI.h"
#include "core/WeekManager.h"
#include "crime/CrimeManager.h"
#include "data/DesignData.h"
#include "engine/clock/AppSettings.h"
#include "engine/clock/Scheduler.h"
#include "engine/device/DisplayScale.h"
#include "engine/device/Links.h"
#include "engine/device/Notifications.h"
#include "engine/device/Reachability.h"
#include "engine/device/Storage.h"
#include "engine/device/WallClock.h"
#include "engine/random/Random.h"
#include "engine/ui/Widget.h"
#include "family/CharacterHolder.h"
#include "flow/LifeHistory.h"
#include "flow/OnStartNewGame.h"
#include "log/LifeLog.h"
#include "money/FinanceManager.h"
#include "money/LoanManager.h"
#include "money/UIManager.h"
#include "player/ActionManager.h"
#include "player/Player.h"
#include "rewards/IdleManager.h"
#include "rewards/NotificationManager.h"
#include "save/SaveManager.h"
#include "save/SavedFields.h"
#include "ui/DialogManager.h"
#include "ui/GameButtonMap.h"

namespace orv {

// Declarations are enough here because the struct holds only pointers to these classes. Code that
// calls a controller has to include that controller's own header.
class QuickGuide;
class MainScreenTagsShow;
class Gym;
class Food;
class Library;
class Salon;
class Hospital;
class PlayerStatsUIUpdater;
class PlayerFaceAnimation;
class StatFullDetails;
class JobCategory;
class ResumeShow;
class LicenseCenter;
class StartPanel;
class OnStartLoading;
class PlayerCreation;
class GameOverPanel;
class PastLives;
class FinanceReport;
class BusinessHomePanel;
class TypeABusiness;
class BuyNewBusinessDialog;
class PromoteBusinessDialog;
class PurchaseDialogPanel;
class ContactList;
class CharacterShowProfile;
class CharacterSearchCase;
class GiftSelectionPanel;
class SpendTimeWithCharacterDialog;
class DivorceDialog;
class ChildrenList;
class ChildAdoption;
class AutoMobileShowCase;
class SelectVehicleInMyAssets;
class FakeAdManager;
class OptionsMenu;
class DailyBonusScreen;
class ClaimBonusButtonPlayer;
class BlackJack;

// Every long-lived manager of one game, and the engine services they use. Managers reach
// their collaborators through this aggregate; Game owns it. It is also the game's saved
// fields, as the save sees them (SavedFields.cpp).
struct Managers final : SavedFields {
  // The parameters carry the members' names: in clock(clock) the outer one is the member, the
  // inner one the argument. The services are not owned, so the caller must keep them alive longer
  // than this object.
  Managers(Scheduler& clock, Random& random, WallClock& wallClock, Storage& storage,
           const DesignData& data, ui::Root& ui, AppSettings& app, Links& links,
           Notifications& notifications, DisplayScale& displayScale)
      : clock(clock),
        random(random),
        wallClock(wallClock),
        storage(storage),
        data(data),
        ui(ui),
        app(app),
        links(links),
        notifications(notifications),
        displayScale(displayScale) {}
  // Managers such as the life log hold a reference back to this object. In a copy they would still
  // point at the first one.
  Managers(const Managers&) = delete;
  Managers& operator=(const Managers&) = delete;

  // The three visits share one list, VisitSaved, so a manager added there joins all of them in the
  // same place in the order.
  void Visit(SaveBuild& v) override;
  // Restoring has one step more than the others: business.Restored() runs after the fields of
  // every listed manager have been visited.
  void Visit(SaveRestore& v) override;
  void Visit(SaveOwners& v) override;
  // Has the life log take the loaded state as its starting point, so that loaded jobs, homes and
  // contacts are not logged as new events, then recalculates the business hours and lets idle
  // restore its own data.
  void Loaded() override;

  Scheduler& clock;
  Random& random;
  WallClock& wallClock;
  Storage& storage;
  const DesignData& data;
  ui::Root& ui;
  AppSettings& app;
  Links& links;
  // The device's local notifications (the daily bonus reminder).
  Notifications& notifications;
  // The interface's size on the display: the host's setting, not the life's.
  DisplayScale& displayScale;
  // Always reachable on the desktop; tests and scripts may cut it.
  SettableReachability network;

  // GameEvents::Instance points at this member while the game is the current one, as
  // FinanceManager::Instance does at finance.
  GameEvents events;
  TimeCode timeCode{*this};
  MainCode mainCode{*this};
  Player player{*this};
  ActionManager actions{*this};
  FinanceManager finance{*this};
  // Reads data in its initialiser, as education, property and business do, so data has to stay
  // declared above them.
  JobHolder jobs{*this, data.catalogue.jobs};
  EducationHolder education{data.catalogue.courses};
  // Built without *this, like characters, loans, topPanel and buttonMap. What such a member needs
  // is passed in from outside, as loans receives finance in Register.
  CrimeManager crime;
  CharacterHolder characters;
  PropertyHolder property{data.properties};
  VehicleHolder vehicles{*this};
  TimeSpeedManager timeSpeed{*this};
  AdManager ads{*this};
  LoanManager loans;
  BusinessHolder business{data.business.businesses};
  IdleManager idle{*this};
  NotificationManager reminders{notifications, wallClock};
  // dialogs is declared further down and is not yet constructed at this point. Binding a reference
  // to it is fine, but SaveManager's constructor must not call it.
  SaveManager saves{storage, data, *this, dialogs, timeCode, jobs};
  // The past lives and the life so far, in their own file beside the save.
  LifeHistory lives{storage};
  // The log's constructor opens its record file on m.storage, so storage must be initialised
  // earlier than this member.
  LifeLog lifeLog{*this};
  OnStartNewGame newLife{*this};
  WeekManager week{*this};
  UIManager hud{*this};
  TopPanelUI topPanel;
  DialogManager dialogs{*this};
  GameButtonMap buttonMap;

  // Screen controllers; the UI tree owns them.
  QuickGuide* quickGuide = nullptr;
  MainScreenTagsShow* tags = nullptr;
  Gym* gym = nullptr;
  Food* food = nullptr;
  Library* library = nullptr;
  Salon* salon = nullptr;
  Hospital* hospital = nullptr;
  PlayerStatsUIUpdater* statBars = nullptr;
  PlayerFaceAnimation* face = nullptr;
  StatFullDetails* statDetails = nullptr;
  JobCategory* jobCategory = nullptr;
  ResumeShow* resume = nullptr;
  LicenseCenter* licenseCenter = nullptr;
  // Game::SkipStartUp goes through this pointer and startLoading without a null test, so it may be
  // called only once the screens are built.
  StartPanel* startPanel = nullptr;
  OnStartLoading* startLoading = nullptr;
  PlayerCreation* playerCreation = nullptr;
  GameOverPanel* gameOver = nullptr;
  PastLives* pastLives = nullptr;
  // Game::Frame tests this one for null and runs the report's detailer just before the ledger.
  FinanceReport* financeReport = nullptr;
  BusinessHomePanel* businessHome = nullptr;
  TypeABusiness* businessDetail = nullptr;
  // The business dialogs and their controllers.
  ui::Screen* BuyBusinessBox = nullptr;
  BuyNewBusinessDialog* businessDialog = nullptr;
  ui::Screen* PromoteBusinessBox = nullptr;
  PromoteBusinessDialog* promoteDialog = nullptr;
  ui::Screen* PurchaseUpgrade = nullptr;
  PurchaseDialogPanel* purchaseDialog = nullptr;
  ui::Screen* BusinessHelpDialog = nullptr;
  ContactList* contactList = nullptr;
  CharacterShowProfile* profile = nullptr;
  CharacterSearchCase* search = nullptr;
  GiftSelectionPanel* giftPanels[3] = {};  // adults, teenagers, children
  SpendTimeWithCharacterDialog* timeDialog = nullptr;
  DivorceDialog* divorceDialog = nullptr;
  ChildrenList* childrenList = nullptr;
  ChildAdoption* adoption = nullptr;
  AutoMobileShowCase* vehicleShop = nullptr;
  SelectVehicleInMyAssets* myVehicles = nullptr;
  FakeAdManager* fakeAd = nullptr;
  OptionsMenu* options = nullptr;
  DailyBonusScreen* dailyBonus = nullptr;
  ClaimBonusButtonPlayer* bonusButton = nullptr;
  // Must be set by the time Game::RegisterAll runs, which uses it and quickGuide without a test.
  BlackJack* blackJack = nullptr;
};

}  // namespace orv
