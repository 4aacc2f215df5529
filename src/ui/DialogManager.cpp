/*
 * Creates the explanation panel, the info box and the short-message list, then shows or hides
 * dialogs on request. Build must run first, because the info box and short messages use its
 * widgets directly. Panels that it does not create are skipped while their pointers are null. Info
 * texts replace each other in one box, whereas each short message gets a row of its own, and both
 * kinds are passed on to `tap`.
 */
#include "ui/DialogManager.h"

#include "engine/registry/Registry.h"
#include "game/Managers.h"
#include "ui/SmallMessage.h"

namespace orv {

void OnlyCloseButtonScript::CloseHelpButton(ui::Widget& button) {
  // Climbs from the button to the nearest enclosing screen and hides only that one; without such a
  // screen nothing happens.
  for (ui::Widget* w = &button; w; w = w->Parent()) {
    if (w->GetKind() == ui::Kind::Screen) {
      w->Hide();
      return;
    }
  }
}

void DialogManager::Build(ui::Root& root) {
  // The explanation panel: its content is design data.
  StateExplainDialogBox = &root.Add<ui::Screen>("StateExplainDialogBox", ui::Layout::Dialog);
  StateExplainDialogBox->title = m_.data.stateExplain.title;
  StateExplainDialogBox->Add<ui::Label>("Title", m_.data.stateExplain.title, ui::TextStyle::Title);
  StateExplainDialogBox->Add<ui::Label>("Text", m_.data.stateExplain.text);
  auto& close = StateExplainDialogBox->Add<ui::Button>("CloseHelpButton", "Close");
  close.role = ui::ButtonRole::Cancel;
  // The capture refers to the button itself and not to a local of Build, so it still holds when
  // the click comes later.
  close.onClick = [&close] { OnlyCloseButtonScript::CloseHelpButton(close); };
  StateExplainDialogBox->cancel = &close;
  StateExplainDialogBox->Hide();

  // The info box sits above every dialog.
  InfoDialogBoxObj = &root.Add<ui::Screen>("InfoDialogBox", ui::Layout::Dialog);
  auto& label = InfoDialogBoxObj->Add<ui::Label>("MainInfo");
  infodialogbox = &InfoDialogBoxObj->Attach<InfoDialogBox>(*InfoDialogBoxObj, label);
  InfoDialogBoxObj->cancel = &InfoDialogBoxObj->Add<ui::Button>(
      "DisableThisDialog", "OK", [this] { infodialogbox->DisableThisDialog(); });
  InfoDialogBoxObj->Hide();

  // Short-message bars float above everything and never block input.
  MiniDialogScreen = &root.Add<ui::Screen>("DialogManager", ui::Layout::Toasts);
  MiniDialogHolder = &MiniDialogScreen->Add<ui::List>("MiniDialogHolder", [this] {
    auto bar = std::make_unique<ui::Group>("MiniDialogBar", ui::Layout::Card);
    auto& board = bar->Add<ui::Label>("MessageBoard");
    bar->Attach<SmallMessage>(*bar, board, m_.clock);
    return bar;
  });
}

void DialogManager::ShowLowInfoBox(const std::optional<std::string>& info) {
  if (!info) return;
  if (tap) tap->ShowLowInfoBox(info);
  InfoDialogBoxObj->Show();
  infodialogbox->EnableInfoDialogBox(*info);
}

void DialogManager::ShowMiniDialog(const std::string& Msg) {
  ui::Widget& bar = MiniDialogHolder->AddRow();
  // The cast relies on the row factory in Build, which attaches a SmallMessage to each bar; change
  // the two together.
  static_cast<SmallMessage*>(bar.GetBehaviour())->message = Msg;
  if (tap) tap->ShowMiniDialog(Msg);
  // A listener must not add or remove listeners while it is called, as that would upset this loop.
  for (const auto& listen : miniListeners) listen(Msg);
}

void DialogManager::ShowStateExplainDialog() { ShowGuarded(StateExplainDialogBox); }

void DialogManager::ShowLifePassingInPrison() {
  if (!YearPassingDialog) return;
  // Hidden first, so that an overlay still up opens again with the term now served.
  YearPassingDialog->Hide();
  YearPassingDialog->Show();
  // Drops the timer of an earlier opening. Opened at 0 s and again at 10 s, the overlay hides at
  // 23 s, not at 13 s.
  m_.clock.Cancel(yearPassTimer_);
  yearPassTimer_ = m_.clock.After(13.0, [this] { DisableYearPassDialog(); });
}

void DialogManager::DisableYearPassDialog() {
  if (YearPassingDialog) YearPassingDialog->Hide();
}

void DialogManager::MiniGameScreenLock(bool IsLocked) {
  if (ScreenLock) ScreenLock->SetVisible(IsLocked);
}

void DialogManager::Register(Registry& r) {
  // The operation takes a plain string, so the absent-text case cannot arise from here. The
  // lambdas keep `this`, so the manager must outlive their use.
  r.Op("DialogManager.ShowLowInfoBox", [this](std::string info) { ShowLowInfoBox(info); });
  r.Op("DialogManager.ShowMiniDialog", [this](std::string msg) { ShowMiniDialog(msg); });
  r.Op("DialogManager.ShowStateExplainDialog", [this] { ShowStateExplainDialog(); });
  r.Op("DialogManager.ShowLifePassingInPrison", [this] { ShowLifePassingInPrison(); });
  r.Op("DialogManager.DisableYearPassDialog", [this] { DisableYearPassDialog(); });
  r.Op("DialogManager.ShowMiniHeistHelp", [this] { ShowMiniHeistHelp(); });
}

}  // namespace orv
