/*
 * Opens outside pages and handles two prompts, the data-policy notice and the request for a
 * rating. Each prompt writes its answer to the player and hides itself. Store pages are addressed
 * by StorePage and opened by OpenLink, which skips an empty address and reports a failed opening
 * in a short message.
 */
#include "ads/Consent.h"

#include "flow/StartUp.h"
#include "game/Managers.h"

namespace orv {

namespace {
// Empty when the store or the package is not set: there is no page to open.
std::string StorePage(const Managers& m, const std::string& package) {
  if (m.data.links.StoreHost.empty() || package.empty()) return {};
  return m.data.links.StoreHost + "/store/apps/details?id=" + package;
}
}  // namespace

void OpenLink(Managers& m, const std::string& url) {
  if (url.empty()) return;  // an address left unset opens nothing, and that is no failure
  if (!m.links.Open(url)) m.dialogs.ShowMiniDialog(kLinkNotOpened);
}

AdvertisementPolicyPanel::AdvertisementPolicyPanel(ui::Widget& panel, Managers& m,
                                                   OnStartLoading& overlay)
    : panel_(panel), m_(m), overlay_(overlay) {
  panel.Add<ui::Label>("PolicyTitle", "Your data", ui::TextStyle::Title);
  panel.Add<ui::Label>("PolicyText",
                       "Orvanta keeps your life on this device and sends nothing anywhere. "
                       "Read what it keeps, and where, before you accept.");
  panel.Add<ui::Button>("AnalyticsPolicy", "Read the privacy policy",
                        [this] { AnalyticsPolicy(); });
  panel.Add<ui::Button>("WhatIsCollectedButton", "What is collected?",
                        [this] { WhatIsCollectedButton(); });
  panel.Add<ui::Button>("AcceptButton", "Accept", [this] { AcceptButton(); });
}

void AdvertisementPolicyPanel::OnShow() {
  // The flag is set directly, so showing the notice again leaves the game paused.
  if (!m_.timeCode.isPaused) m_.timeCode.isPaused = true;
}

void AdvertisementPolicyPanel::Update() {
  // The notice also closes by itself when the acceptance is set from outside its button.
  if (!m_.player.PrivacyPolicyAccepted) return;
  overlay_.StopLoading();
  panel_.Hide();
}

void AdvertisementPolicyPanel::AcceptButton() {
  // Closes in the same call instead of waiting for the next Update to see the flag.
  m_.player.PrivacyPolicyAccepted = true;
  overlay_.StopLoading();
  panel_.Hide();
}

void AdvertisementPolicyPanel::AnalyticsPolicy() {
  // Without a policy host of its own, the policy is the page installed with the game.
  if (m_.data.links.PrivacyPolicyHost.empty()) {
    // The installed page does not go through OpenLink, so its failure is reported here with the
    // same message.
    if (!m_.links.OpenInstalledPage(kPrivacyPage)) m_.dialogs.ShowMiniDialog(kLinkNotOpened);
    return;
  }
  OpenLink(m_, m_.data.links.PrivacyPolicyHost + "/legal/privacy-policy");
}

AskForRating::AskForRating(ui::Screen& dialog, Managers& m) : dialog_(dialog), m_(m) {
  dialog.title = "Enjoying Orvanta?";
  dialog.Add<ui::Label>("RatingText",
                        "Half a million in the bank! If you enjoy your life here, would you "
                        "rate the game?");
  auto& row = dialog.Add<ui::Group>("Answers", ui::Layout::Row);
  dialog.cancel = &row.Add<ui::Button>("NoButton", "No, thanks", [this] { NoButton(); });
  dialog.cancel->role = ui::ButtonRole::Cancel;
  row.Add<ui::Button>("YesButton", "Rate it", [this] { YesButton(); });
}

void AskForRating::YesButton() {
  OpenLink(m_, StorePage(m_, m_.data.links.AppPackage));
  // The question counts as answered even when no store is set or the page did not open.
  m_.player.AskedForReview = true;
  m_.saves.SaveGame();  // the answer holds across restarts
  dialog_.Hide();
}

void AskForRating::NoButton() {
  // A refusal is recorded just like a yes, and before the save so that the save holds it.
  m_.player.AskedForReview = true;
  m_.saves.SaveGame();
  dialog_.Hide();
}

// Shares the store host with the rating link but names the promoted package; with either one
// unset, nothing opens.
void HomeAd::LinktoHomeAd(Managers& m) { OpenLink(m, StorePage(m, m.data.links.PromotedPackage)); }

}  // namespace orv
