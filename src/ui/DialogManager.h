#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"
#include "ui/MessageSink.h"

namespace orv {

struct Managers;
class Registry;
class InfoDialogBox;

// The info box controller.
class InfoDialogBox : public ui::Behaviour {
 public:
  explicit InfoDialogBox(ui::Screen& box, ui::Label& mainInfo) : MainInfo(&mainInfo), box_(box) {}
  void EnableInfoDialogBox(const std::string& info) { MainInfo->text = info; }
  void DisableThisDialog() { box_.Hide(); }

  ui::Label* MainInfo;

 private:
  ui::Screen& box_;
};

// Close buttons of help panels.
struct OnlyCloseButtonScript {
  // Hides the screen the button belongs to.
  static void CloseHelpButton(ui::Widget& button);
};

// Puts messages and dialogs in front of the player; the game's message sink.
class DialogManager final : public MessageSink {
 public:
  explicit DialogManager(Managers& m) : m_(m) {}

  // Builds the info box, the short-message holder and the explanation panel.
  void Build(ui::Root& root);

  // An absent text does nothing; any other text (also the empty one) shows the box.
  void ShowLowInfoBox(const std::optional<std::string>& info) override;
  void ShowMiniDialog(const std::string& Msg) override;
  void ShowStateExplainDialog();
  // Shows the character creation screen when Status is non-zero, hides it otherwise.
  void ShowCharacterCustomiztionMenu(int Status) {
    if (!CharacterCreatorMenu) return;
    CharacterCreatorMenu->SetVisible(Status != 0);
  }
  void ShowHelpDialog() { ShowGuarded(HelpDialogBox); }
  // The privacy policy again, after the first start's notice.
  void ShowPrivacyPolicyDialog() { ShowGuarded(PrivacyPolicyDialogBox); }
  void showStartNewLifePrompt() { ShowGuarded(StartnewLifePrompt); }
  void ShowReviewAsk() { ShowGuarded(AskForReviewDialog); }
  void ShowGameOverPanel() { ShowGuarded(GameOverPanel); }
  void ShowStatFullDetails() { ShowGuarded(StatFullDetailsBox); }
  // The prison overlay: opened afresh (its label rewritten), it hides 13 s after the last
  // opening.
  void ShowLifePassingInPrison();
  void DisableYearPassDialog();
  // The input blocker over the game while a heist runs.
  void MiniGameScreenLock(bool IsLocked);
  void ShowMiniHeistHelp() { ShowGuarded(miniheistHelpPanel); }
  // The life-coin dialogs of the options screen.
  void ShowOptionBuyMoneyDialog() { ShowGuarded(OptionBuyMoneyDialog); }
  void ShowOptionBuyEduactionDialog() { ShowGuarded(OptionBuyEducationDialog); }

  void Register(Registry& r);

  // Told of every short message and info box shown (the life log).
  MessageSink* tap = nullptr;
  // Called with the text of every short message as it is created (the console listens).
  std::vector<std::function<void(const std::string&)>> miniListeners;

  ui::Screen* InfoDialogBoxObj = nullptr;
  InfoDialogBox* infodialogbox = nullptr;
  ui::Screen* StateExplainDialogBox = nullptr;
  ui::Screen* PrivacyPolicyDialogBox = nullptr;
  ui::Screen* AskForReviewDialog = nullptr;
  ui::Screen* CharacterCreatorMenu = nullptr;
  ui::Screen* HelpDialogBox = nullptr;
  ui::Screen* StartnewLifePrompt = nullptr;
  ui::Screen* GameOverPanel = nullptr;
  // The game-over panel has stepped aside for the past lives; it comes back when they close.
  bool GameOverAside = false;
  // A life is over and not yet followed by another: the game-over panel is up or aside.
  bool LifeEnded() const { return GameOverPanel && (GameOverPanel->Visible() || GameOverAside); }
  ui::Screen* StatFullDetailsBox = nullptr;
  ui::Screen* OptionBuyMoneyDialog = nullptr;
  ui::Screen* OptionBuyEducationDialog = nullptr;
  ui::Screen* MiniDialogScreen = nullptr;
  ui::List* MiniDialogHolder = nullptr;
  ui::Screen* YearPassingDialog = nullptr;
  ui::Screen* ScreenLock = nullptr;
  ui::Screen* miniheistHelpPanel = nullptr;

 private:
  // The guarded openers: nothing at all happens when the panel does not exist.
  static void ShowGuarded(ui::Screen* panel) {
    if (panel) panel->Show();
  }
  Managers& m_;
  std::uint64_t yearPassTimer_ = 0;
};

}  // namespace orv
