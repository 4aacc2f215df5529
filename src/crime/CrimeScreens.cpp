/*
 * Puts the crime rules on screen: the heist set-up panel, its paged help, the prison overlay and
 * the per-frame check that holds the calendar during a heist. A press on set up, buy or start
 * makes a CrimeDesk for that one call, runs a rule through it and passes the verdict to the
 * dialogs, so prices and conditions are decided in the rules. Most figures follow by polling:
 * Update compares the managers' values with the copies last shown and rewrites what differs.
 * BuildCrimeOverlays hands the dialogs their screens, so it must run before those are opened.
 */
#include "crime/CrimeScreens.h"

#include "core/TimeCode.h"
#include "crime/CrimeRules.h"
#include "game/Managers.h"
#include "money/MoneyFormat.h"
#include "ui/CaptionedRows.h"

namespace orv {

namespace {

// Only what the heist itself does.
const std::vector<GuidePage>& HelpPages() {
  // Built on the first call and kept for the whole run. The figures are typed into the text, so a
  // change to the set-up cost, pick price, minimum or batch limit in CrimeRules.h must be repeated
  // here by hand.
  static const std::vector<GuidePage> kPages = {
      {"Setting up",
       "A heist costs $2,500 to set up. It picks one of the buildings at random and tells you "
       "how many guards walk it and how much loot lies inside. Setting up again pays again and "
       "picks a new building."},
      {"Door unlockers",
       "Gates open while you stand at them, one Digital Door Unlocker for each gate. You need "
       "at least 6 to start. They cost $500 each, bought in batches of 1 to 10."},
      {"Moving and unlocking",
       "Fitness sets how fast you walk and IQ how fast a gate opens. Below 60% fitness or 40% "
       "IQ you will be slower than the heist asks for."},
      {"Guards",
       "Guards patrol the building and see ahead of them. When one spots you, they all run to "
       "where you were seen. Touch a guard and you are caught."},
      {"Getting out",
       "Collect money, gold and diamonds, then reach the exit: the loot goes to your bank. "
       "Caught, you lose it and go to jail for 2 to 10 years, the more loot the longer. Jail "
       "costs your jobs, courses, a rented home and much of your friendships, and employers "
       "paying more than $3,000 turn you away for a while."},
  };
  return kPages;
}

}  // namespace

// The button handlers capture this, so the panel must stay at one address for as long as its
// buttons can be pressed.
HeistSetupPanel::HeistSetupPanel(ui::Screen& screen, Managers& m) : m_(m) {
  auto& abilities = screen.Add<ui::Group>("Abilities", ui::Layout::Card);
  abilities.Add<ui::Label>("AbilitiesCaption", "Your abilities", ui::TextStyle::Caption);
  playerStatTxt = &abilities.Add<ui::Label>("playerStatTxt");

  auto& details = screen.Add<ui::Group>("HeistDetails", ui::Layout::Card);
  GuardCountTxt = &CaptionedLabel(details, "GuardCountTxt", "Guards");
  MaxLootTxt = &CaptionedLabel(details, "MaxLootTxt", "Total loot");
  HesitPanel =
      &details.Add<ui::Label>("HesitPanel", "No heist set up yet.", ui::TextStyle::Caption);

  auto& setUp = screen.Add<ui::Group>("SetUp", ui::Layout::Card);
  SetupNewHeistTxt = &setUp.Add<ui::Label>("SetupNewHeistTxt", "Set Up New Heist");
  SetupCostTxt = &setUp.Add<ui::Label>("SetupCostTxt", "Cost : " + MoneyForamt(kHeistSetUpCost),
                                       ui::TextStyle::Caption);
  setUp.Add<ui::Button>("SetUpNewHeist", "Set up", [this] { SetUpNewHeist(); });

  auto& picks = screen.Add<ui::Group>("LockPicks", ui::Layout::Card);
  LockPickTxt = &picks.Add<ui::Label>("LockPickTxt");
  auto& batch = picks.Add<ui::Group>("Batch", ui::Layout::Row);
  batch.Add<ui::Button>("LockPickDown", "-", [this] { LockPickSelectButton(false); }).role =
      ui::ButtonRole::Secondary;
  BuyLockPickText = &batch.Add<ui::Label>("BuyLockPickText");
  batch.Add<ui::Button>("LockPickUp", "+", [this] { LockPickSelectButton(true); }).role =
      ui::ButtonRole::Secondary;
  picks.Add<ui::Button>("BuyLockPicks", "Buy", [this] { BuyLockPicks(); });

  auto& actions = screen.Add<ui::Group>("Actions", ui::Layout::Row);
  actions.Add<ui::Button>("HelpButton", "How to play", [this] { HelpButton(); }).role =
      ui::ButtonRole::Secondary;
  StartButton = &actions.Add<ui::Button>("StartButton", "Start", [this] { PlayHeist(); });
  BackButton(screen, m.buttonMap, Panel::MoneyHub);
  BuyLockPickText->text = LockPickBatchText(LockPickToBuy);
  SetCover(false);
}

// The notice and the start button are opposites: without a heist the notice shows and Start is
// disabled.
void HeistSetupPanel::SetCover(bool heistSetUp) {
  HesitPanel->SetVisible(!heistSetUp);
  StartButton->enabled = heistSetUp;
}

// With a map active, the figures last read are shown at once, and the -1 that marks them as unread
// appears as 0. Without one (or without maps at all) the batch goes back to 1 and the ability
// warning is passed on, so a player who has already paid does not meet it here.
void HeistSetupPanel::OnShow() {
  const HeistMaps* maps = m_.crime.MiniGameMaps;
  if (maps && maps->Active() >= 0) {
    SetCover(true);
    GuardCountTxt->text = std::to_string(LastTotalGuard < 0 ? 0 : LastTotalGuard);
    MaxLootTxt->text = MoneyForamt(LastMaxLoot < 0.0f ? 0.0f : LastMaxLoot);
  } else {
    GuardCountTxt->text = "0";
    MaxLootTxt->text = "$";
    SetCover(false);
    LockPickToBuy = 1;
    BuyLockPickText->text = LockPickBatchText(LockPickToBuy);
    m_.dialogs.ShowLowInfoBox(HeistAbilityWarning(m_.player.Fitness, m_.player.Smart));
  }
  // The next frame rewrites the figures from the heist's own.
  LastMaxLoot = -1.0f;
  LastTotalGuard = -1;
}

// The copies start at -1 so that the first pass fills the labels. Polling also picks up the loot,
// which becomes known a second after a map is activated, without the set-up waiting for it.
void HeistSetupPanel::Update() {
  const CrimeManager& c = m_.crime;
  if (c.MaxLoot != LastMaxLoot) {
    LastMaxLoot = c.MaxLoot;
    MaxLootTxt->text = MoneyForamt(c.MaxLoot);
  }
  if (c.TotalGuards != LastTotalGuard) {
    LastTotalGuard = c.TotalGuards;
    GuardCountTxt->text = std::to_string(c.TotalGuards);
  }
  if (c.LockPicks != lastLockPicks) {
    lastLockPicks = c.LockPicks;
    LockPickTxt->text = "Digital Door Unlocker : " + std::to_string(c.LockPicks);
  }
  const Player& p = m_.player;
  if (p.Fitness != lastFitness || p.Smart != LastIQ) {
    lastFitness = p.Fitness;
    LastIQ = p.Smart;
    playerStatTxt->text = HeistBandText(p.Fitness, p.Smart);
  }
}

void HeistSetupPanel::SetUpNewHeist() {
  CrimeDesk d = CrimeDeskOf(m_);
  // The orv:: prefix is needed because this method hides the free function of the same name.
  const Verdict v = orv::SetUpNewHeist(d);
  Tell(m_.dialogs, v);
  // A refusal leaves the display alone, since a heist paid for earlier is still set up.
  if (!v.ok) return;
  LastMaxLoot = -1.0f;
  LastTotalGuard = -1;
  SetCover(true);
}

void HeistSetupPanel::PlayHeist() {
  CrimeDesk d = CrimeDeskOf(m_);
  const Verdict v = orv::PlayHeist(d);
  Tell(m_.dialogs, v);
  if (!v.ok) return;
  m_.buttonMap.ActivatePanel(Panel::HeistMiniGame);
  // Only the notice changes here; StartButton keeps its state until OnShow sets both again from
  // the active map.
  HesitPanel->SetVisible(true);
}

void HeistSetupPanel::LockPickSelectButton(bool increment) {
  LockPickToBuy = NextLockPickBatch(LockPickToBuy, increment);
  BuyLockPickText->text = LockPickBatchText(LockPickToBuy);
}

void HeistSetupPanel::BuyLockPicks() {
  CrimeDesk d = CrimeDeskOf(m_);
  // The count label is not touched here: Update sees the new LockPicks on its next pass.
  Tell(m_.dialogs, orv::BuyLockPicks(d, LockPickToBuy));
}

void HeistSetupPanel::HelpButton() { m_.dialogs.ShowMiniHeistHelp(); }

HeistHelpPanel::HeistHelpPanel(ui::Screen& screen, TimeCode& tc)
    : PagedHelp(screen, tc, HelpPages()), calendar(tc) {
  screen.title = "How to play";
}

CrimeDialog::CrimeDialog(ui::Screen& screen, const CrimeManager& crime) : crimeMan(crime) {
  screen.title = "Prison";
  screen.Add<ui::Label>("PrisonTitle", "Prison", ui::TextStyle::Title);
  YearPassText = &screen.Add<ui::Label>("YearPassText", "", ui::TextStyle::Balance);
  screen.Add<ui::Label>("PrisonText", "You were caught and served your term. Life goes on outside.",
                        ui::TextStyle::Caption);
}

// The term is read at each opening, so CurrentYearPassing must be set before the overlay is shown:
// 5 gives "5 Years Later".
void CrimeDialog::OnShow() {
  YearPassText->text = std::to_string(crimeMan.CurrentYearPassing) + " Years Later";
}

void BuildCrimeScreens(ui::Root& root, Managers& m) {
  auto& setUp = AddPanel(root, m.buttonMap, "HeistSetupPanel", "Heist", Panel::HeistSetUp);
  setUp.Attach<HeistSetupPanel>(setUp, m);
}

// Each overlay is hidden as soon as it is built and its address goes to m.dialogs, so these
// screens must live as long as the dialogs may use them.
void BuildCrimeOverlays(ui::Root& root, Managers& m) {
  auto& help = root.Add<ui::Screen>("HeistHelpPanel", ui::Layout::Dialog);
  help.Attach<HeistHelpPanel>(help, m.timeCode);
  help.Hide();
  m.dialogs.miniheistHelpPanel = &help;

  // Draws nothing and takes no input: the heist's own screen keeps the hubs away.
  auto& lock = root.Add<ui::Screen>("MiniGameScreenLock", ui::Layout::Toasts);
  lock.Hide();
  m.dialogs.ScreenLock = &lock;

  auto& prison = root.Add<ui::Screen>("CrimeDialog", ui::Layout::Dialog);
  prison.Attach<CrimeDialog>(prison, m.crime);
  prison.Hide();
  m.dialogs.YearPassingDialog = &prison;
}

void UpdateHeistRunning(Managers& m) {
  const ui::Screen* heist = m.buttonMap.PanelScreen(Panel::HeistMiniGame);
  const bool shown = heist && heist->IsShown();
  // isPaused goes in by reference, so this one call can hold the calendar and also tell whether
  // the blocker shows. A heist screen that does not exist counts as not shown.
  m.dialogs.MiniGameScreenLock(HeistRunningState(m.crime, m.timeCode.isPaused, shown));
}

}  // namespace orv
