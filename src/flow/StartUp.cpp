/*
 * Takes the player from launch to a life: a loading bar, the first-start questions, and a panel to
 * continue or begin anew. StartPanel reads the save on a timer and sets GameLoaded and
 * LifeRestored. LoadingScreen polls GameLoaded through OnStartLoading, which then fades out or
 * asks the questions. The overlay reaches the save through m_.startPanel, so that has to be set
 * before the overlay shows. Everything is timed in real time, so the paused calendar does not hold
 * it up.
 */
#include "flow/StartUp.h"

#include <charconv>

#include "ads/Consent.h"
#include "game/Managers.h"

namespace orv {

LoadingScreen::LoadingScreen(ui::Widget& screen, Managers& m, OnStartLoading& overlay)
    : m_(m), overlay_(overlay) {
  screen.Add<ui::Label>("GameTitle", "Orvanta", ui::TextStyle::Title);
  Loading = &screen.Add<ui::Image>("Loading", "bar/loading");
  Loading->fillAmount = 0.0f;
}

void LoadingScreen::OnShow() {
  value = 0.0f;
  Loading->fillAmount = 0.0f;
  SaveFileAvailable = overlay_.SaveFileCheck();
  // The bar takes 5 seconds at 0.2 when there is a save to read, and 1.25 seconds at 0.8 when
  // there is none.
  LoadSpeed = SaveFileAvailable ? 0.2f : 0.8f;
  // Taken anew at each showing, so that the time spent hidden does not fill the bar at the first
  // Update.
  lastTime_ = m_.clock.RealTime();
}

void LoadingScreen::Update() {
  const double now = m_.clock.RealTime();
  const float dt = static_cast<float>(now - lastTime_);
  lastTime_ = now;
  if (value < 1.0f) {
    value += LoadSpeed * dt;
    // The last step can overshoot: 0.95 plus 0.2 for half a second is 1.05, drawn as 1.
    Loading->fillAmount = value < 1.0f ? value : 1.0f;
    if (value < 1.0f) return;
  }
  // GameLoaded turns true after a failed read as well, so a damaged save does not keep the bar
  // refilling for ever.
  if (SaveFileAvailable && !overlay_.SaveFileLoadCheck()) {
    value = 0.0f;  // fill again until the saved life is in place
    Loading->fillAmount = 0.0f;
    return;
  }
  // A full bar comes through here on every later frame; the flag lets FirstRun happen once.
  if (OneTimeRun) return;
  OneTimeRun = true;
  overlay_.FirstRun();
}

AgeSelector::AgeSelector(ui::Widget& screen, Managers& m, OnStartLoading& overlay)
    : m_(m), overlay_(overlay) {
  screen.Add<ui::Label>("AgeQuestion", "How old are you?", ui::TextStyle::Title);
  AgeInput = &screen.Add<ui::InputField>("AgeInput", "Your age in years");
  AgeInput->characterLimit = 3;
  AgeHint = &screen.Add<ui::Label>("AgeHint", "", ui::TextStyle::Caption);
  screen.Add<ui::Button>("DoneButton", "Done", [this] { DoneButton(); });
}

void AgeSelector::DoneButton() {
  const std::string& text = AgeInput->Text();
  int age = -1;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), age);
  // The whole text has to be a number of 0 or more: an empty field, "12a" and "-5" all get the
  // hint.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || age < 0) {
    AgeHint->text = "Please enter your age in years, as a number.";
    return;
  }
  if (age < 13) {
    AgeHint->text = "You need to be 13 or older to play.";
    return;
  }
  AgeHint->text.clear();
  // Only the fact that the age was accepted is stored on the player here, not the number typed.
  m_.player.AgeVerified = true;
  overlay_.SecondPage();
}

OnStartLoading::OnStartLoading(ui::Screen& screen, Managers& m) : screen_(screen), m_(m) {
  image = &screen.Add<ui::Image>("image", "overlay/background");
  auto& bar = screen.Add<ui::Group>("LoadingScreen", ui::Layout::Card);
  bar.Attach<LoadingScreen>(bar, m, *this);
  auto& notice = screen.Add<ui::Group>("AdvertisementPolicyPanel", ui::Layout::Card);
  notice.Attach<AdvertisementPolicyPanel>(notice, m, *this);
  auto& age = screen.Add<ui::Group>("AgeSelector", ui::Layout::Card);
  age.Attach<AgeSelector>(age, m, *this);
  // These positions are the page numbers ScreenSelector takes: 0 the bar, 1 the notice, 2 the age
  // question.
  SetupScreens[0] = &bar;
  SetupScreens[1] = &notice;
  SetupScreens[2] = &age;
  notice.Hide();
  age.Hide();
}

void OnStartLoading::OnShow() {
  // The opacity from 0 to 1 is also the length of the fade in seconds, as Update takes the elapsed
  // time off it: 255 fades in one second, 204 in 0.8.
  localValue = image->tint.a / 255.0f;
  StopStartScreen = false;
  lastTime_ = m_.clock.RealTime();
  ScreenSelector(0);
}

bool OnStartLoading::SaveFileCheck() const { return m_.startPanel->SaveFileCheck(); }
bool OnStartLoading::SaveFileLoadCheck() const { return m_.startPanel->GameLoaded; }

void OnStartLoading::ScreenSelector(int ScreenNumber) {
  // All pages are hidden first, so at most one is up. A number outside 0 to 2 leaves none.
  for (int i = 0; i < 3; ++i) SetupScreens[i]->Hide();
  if (ScreenNumber >= 0 && ScreenNumber < 3) SetupScreens[ScreenNumber]->Show();
}

void OnStartLoading::FirstRun() {
  // A file that could not be read restored no answers: ask as on a first start.
  if (SaveFileLoadCheck() && m_.startPanel->LifeRestored) {
    StopLoading();
    return;
  }
  // The age question comes first although it is page 2; DoneButton then goes on to the notice
  // through SecondPage.
  ScreenSelector(2);
}

void OnStartLoading::SecondPage() {
  if (m_.player.PrivacyPolicyAccepted) {
    StopLoading();
    return;
  }
  ScreenSelector(1);
}

void OnStartLoading::StopLoading() {
  for (int i = 0; i < 3; ++i) SetupScreens[i]->Hide();
  StopStartScreen = true;
  lastTime_ = m_.clock.RealTime();
}

void OnStartLoading::Update() {
  const double now = m_.clock.RealTime();
  const float dt = static_cast<float>(now - lastTime_);
  // Moved on even while no fade runs, so the time spent on the questions is not taken off in one
  // step.
  lastTime_ = now;
  if (!StopStartScreen || removed) return;
  localValue -= dt;
  // Held at 0 because converting a negative float to an unsigned byte is undefined.
  image->tint.a = static_cast<std::uint8_t>(localValue > 0.0f ? localValue * 255.0f : 0.0f);
  if (localValue <= 0.0f) {
    removed = true;
    screen_.Hide();
  }
}

StartPanel::StartPanel(ui::Screen& s, Managers& m) : screen_(s), m_(m) {
  s.Add<ui::Label>("GameTitle", "Orvanta", ui::TextStyle::Title);
  s.Add<ui::Label>("Tagline", "One life. Live it well.", ui::TextStyle::Caption);
  ResumeButton = &s.Add<ui::Button>("Resume", "Continue", [this] { Resume(); });
  s.Add<ui::Button>("StartNewGame", "New Life", [this] { StartNewGame(); });
}

bool StartPanel::SaveFileCheck() const { return m_.saves.SaveExists(); }

// True means that a read has been scheduled, not that it worked. LifeRestored tells that once
// GameLoaded is true.
bool StartPanel::SaveGameIsAvailable() {
  if (!SaveFileCheck()) return false;
  GameLoaded = false;
  // Read the life a second after the panel shows, then give it half a second more.
  timer_ = m_.clock.After(
      1.0,
      [this] {
        LifeRestored = m_.saves.LoadGame();
        GameLoaded = true;
        // The second wait takes over timer_, so CancelLoad stops whichever of the two steps is
        // pending.
        timer_ = m_.clock.After(
            0.5,
            [this] {
              m_.timeCode.UpdateTextOfDate();
              ResumeButton->text = "Continue";
              ResumeButton->enabled = true;
              if (m_.saves.unreadableNotice) {
                // The file could not be read after all: there is nothing to continue.
                ResumeButton->enabled = false;
                m_.dialogs.ShowLowInfoBox(*m_.saves.unreadableNotice);
              }
            },
            TimeBase::Real);
      },
      TimeBase::Real);
  return true;
}

void StartPanel::OnShow() {
  m_.timeCode.isPaused = true;
  if (SaveGameIsAvailable()) {
    ResumeButton->text = "Loading...";
    ResumeButton->enabled = false;
  } else {
    ResumeButton->text = "Continue";
    ResumeButton->enabled = false;
    m_.player.ShowGuideAtStart = true;
  }
}

void StartPanel::Resume() {
  if (!GameLoaded) {
    // The read is done here instead. Left running, the timer would load the save again over the
    // life already resumed.
    m_.clock.Cancel(timer_);
    LifeRestored = m_.saves.LoadGame();
    GameLoaded = true;
  }
  m_.timeCode.isPaused = true;
  // Without a restored life FollowLife does nothing, so no history is kept of a life that was not
  // read.
  m_.saves.lifeInPlay = LifeRestored;
  // The months away are replayed before their summary shows, even when Continue comes
  // before the replay's own second has passed.
  m_.idle.FinishPendingReplay();
  m_.idle.ShowIdleUpdatesDialog();
  m_.buttonMap.ActivatePanel(Panel::MainScreen);
  m_.player.UpdateNow = true;
  // Saved after the replay, so the file already includes the months caught up.
  m_.saves.SaveGame();
  screen_.Hide();
  // A life saved after its end (quit on the game-over panel) is still over.
  if (m_.player.Health <= 0) m_.dialogs.ShowGameOverPanel();
}

void StartPanel::CancelLoad() { m_.clock.Cancel(timer_); }

void StartPanel::StartNewGame() {
  // 1 opens the creation screen, and OnStartFreshGame closes it with 0. No manager is reset until
  // the player finishes there.
  m_.dialogs.ShowCharacterCustomiztionMenu(1);
  screen_.Hide();
}

FirstScreenOnStart::FirstScreenOnStart(ui::Screen& s, Managers& m) : screen_(s), m_(m) {
  s.Add<ui::Button>("OnStartNewGame", "New Life", [this] { OnStartNewGame(); });
  s.Add<ui::Button>("OnContinueGame", "Continue", [this] { OnContinueGame(); });
}

// The same two steps as StartPanel::StartNewGame, for the screen that offers the choice at a first
// start.
void FirstScreenOnStart::OnStartNewGame() {
  m_.dialogs.ShowCharacterCustomiztionMenu(1);
  screen_.Hide();
}

}  // namespace orv
