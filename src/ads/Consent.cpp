/*
 * Builds the privacy and rating dialogs and opens the outside pages they lead to. Addresses are
 * put together from m.data.links, where an empty entry switches a feature off or, for the policy,
 * selects the installed page. Outside pages go through OpenLink, which ignores an empty address
 * and shows a short message when opening fails. The player's answers are kept as flags on
 * m.player.
 */
#include "ads/Consent.h"

#include "flow/StartUp.h"
#include "game/Managers.h"
#include "ui/DialogManager.h"
#include "ui/GameButtonMap.h"

namespace orv {

namespace {
const char* const kPolicyTitle = "Your data";
// Shown on the first-start panel only. The dialog for later reading has its own wording, since
// nothing is left to accept there.
const char* const kPolicyText =
    "Orvanta keeps your life on this device and sends nothing anywhere. Read what it keeps, and "
    "where, before you accept.";
const char* const kPolicyLink = "Read the privacy policy";
}  // namespace

// The parts are joined as they stand: host H and package p give H/store/apps/details?id=p. The
// host therefore carries its own scheme and no trailing slash.
std::string StorePage(const Managers& m, const std::string& package) {
  if (m.data.links.StoreHost.empty() || package.empty()) return {};
  return m.data.links.StoreHost + "/store/apps/details?id=" + package;
}

void OpenPrivacyPolicy(Managers& m) {
  // Without a policy host of its own, the policy is the page installed with the game.
  if (m.data.links.PrivacyPolicyHost.empty()) {
    if (!m.links.OpenInstalledPage(kPrivacyPage)) m.dialogs.ShowMiniDialog(kLinkNotOpened);
    // Going on with an empty host would build the bare path /legal/privacy-policy, which OpenLink
    // would not recognise as unset and would try to open.
    return;
  }
  OpenLink(m, m.data.links.PrivacyPolicyHost + "/legal/privacy-policy");
}

void BuildPrivacyPolicyDialog(ui::Root& root, Managers& m) {
  auto& box = AddDialog(root, "PrivacyPolicyDialogBox", kPolicyTitle);
  box.Add<ui::Label>("PolicyText",
                     "Orvanta keeps your life on this device and sends nothing anywhere. The "
                     "policy says what it keeps, and where.");
  auto& row = box.Add<ui::Group>("Buttons", ui::Layout::Row);
  auto& close = row.Add<ui::Button>("CloseHelpButton", "Close");
  close.role = ui::ButtonRole::Cancel;
  // The handler needs the button itself, so it is attached after Add has returned it. The capture
  // refers to the widget in the row, not to a copy.
  close.onClick = [&close] { OnlyCloseButtonScript::CloseHelpButton(close); };
  box.cancel = &close;
  row.Add<ui::Button>("AnalyticsPolicy", kPolicyLink, [&m] { OpenPrivacyPolicy(m); });
  m.dialogs.PrivacyPolicyDialogBox = &box;
}

void OpenLink(Managers& m, const std::string& url) {
  if (url.empty()) return;  // an address left unset opens nothing, and that is no failure
  if (!m.links.Open(url)) m.dialogs.ShowMiniDialog(kLinkNotOpened);
}

AdvertisementPolicyPanel::AdvertisementPolicyPanel(ui::Widget& panel, Managers& m,
                                                   OnStartLoading& overlay)
    : panel_(panel), m_(m), overlay_(overlay) {
  panel.Add<ui::Label>("PolicyTitle", kPolicyTitle, ui::TextStyle::Title);
  panel.Add<ui::Label>("PolicyText", kPolicyText);
  panel.Add<ui::Button>("AnalyticsPolicy", kPolicyLink, [this] { AnalyticsPolicy(); });
  panel.Add<ui::Button>("WhatIsCollectedButton", "What is collected?",
                        [this] { WhatIsCollectedButton(); });
  panel.Add<ui::Button>("AcceptButton", "Accept", [this] { AcceptButton(); });
}

// Sets the flag directly instead of calling PausedResume, so showing the panel over a paused
// calendar cannot start it again.
void AdvertisementPolicyPanel::OnShow() {
  if (!m_.timeCode.isPaused) m_.timeCode.isPaused = true;
}

// Closes the panel once the policy counts as accepted, even when the flag was set by something
// other than AcceptButton.
void AdvertisementPolicyPanel::Update() {
  if (!m_.player.PrivacyPolicyAccepted) return;
  overlay_.StopLoading();
  panel_.Hide();
}

void AdvertisementPolicyPanel::AcceptButton() {
  m_.player.PrivacyPolicyAccepted = true;
  // Closes at once instead of waiting for Update to notice the flag on a later frame.
  overlay_.StopLoading();
  panel_.Hide();
}

void AdvertisementPolicyPanel::AnalyticsPolicy() { OpenPrivacyPolicy(m_); }

AskForRating::AskForRating(ui::Screen& dialog, Managers& m) : dialog_(dialog), m_(m) {
  dialog.title = "Enjoying Orvanta?";
  // The store page is design data, fixed for the run.
  const bool store = !StorePage(m, m.data.links.AppPackage).empty();
  dialog.Add<ui::Label>("RatingText", store ? "Half a million in the bank! If you enjoy your life "
                                              "here, would you rate the game?"
                                            : "Half a million in the bank! Thank you for playing "
                                              "Orvanta.");
  // The note and the YesButton are created in both cases and only their visibility differs: with a
  // store page the note is hidden and the button shown, without one the reverse.
  dialog.Add<ui::Label>("NoStoreNote", kNoStore, ui::TextStyle::Caption).SetVisible(!store);
  auto& row = dialog.Add<ui::Group>("Answers", ui::Layout::Row);
  dialog.cancel =
      &row.Add<ui::Button>("NoButton", store ? "No, thanks" : "OK", [this] { NoButton(); });
  dialog.cancel->role = ui::ButtonRole::Cancel;
  row.Add<ui::Button>("YesButton", "Rate it", [this] { YesButton(); }).SetVisible(store);
}

void AskForRating::YesButton() {
  OpenLink(m_, StorePage(m_, m_.data.links.AppPackage));
  // The flag is set even if the page failed to open, and before SaveGame so that the save is made
  // with the answer in place.
  m_.player.AskedForReview = true;
  m_.saves.SaveGame();  // the answer holds across restarts
  dialog_.Hide();
}

// Declining counts as an answer too. This also handles the OK button shown without a store page,
// and it is the dialog's cancel button.
void AskForRating::NoButton() {
  m_.player.AskedForReview = true;
  m_.saves.SaveGame();
  dialog_.Hide();
}

// Tests the same address that LinktoHomeAd opens, so whenever this is false that call does
// nothing.
bool HomeAd::Offered(const Managers& m) {
  return !StorePage(m, m.data.links.PromotedPackage).empty();
}

void HomeAd::LinktoHomeAd(Managers& m) { OpenLink(m, StorePage(m, m.data.links.PromotedPackage)); }

}  // namespace orv
