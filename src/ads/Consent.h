#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace orv {

struct Managers;
class OnStartLoading;

// The short message shown when an outside page could not be shown.
inline constexpr const char* kLinkNotOpened = "Could not open the link";
// The privacy page installed with the game (share/orvanta/privacy.html).
inline constexpr const char* kPrivacyPage = "privacy.html";

// Opens an outside page; says so in a short message when it cannot be handed over.
void OpenLink(Managers& m, const std::string& url);

// The store's page of a package; empty when the store or the package is not set, and then
// no button offers it.
std::string StorePage(const Managers& m, const std::string& package);

// The privacy policy: the policy host's page, or without one the page installed with the game.
void OpenPrivacyPolicy(Managers& m);

// The privacy-policy panel, to read the policy again at any time after the first start.
void BuildPrivacyPolicyDialog(ui::Root& root, Managers& m);

// The data-policy notice of a first start.
class AdvertisementPolicyPanel : public ui::Behaviour {
 public:
  AdvertisementPolicyPanel(ui::Widget& panel, Managers& m, OnStartLoading& overlay);
  void OnShow() override;
  void Update() override;
  void AcceptButton();
  void AnalyticsPolicy();
  void WhatIsCollectedButton() {}

 private:
  ui::Widget& panel_;
  Managers& m_;
  OnStartLoading& overlay_;
};

// The request to rate the game, once the player is rich. Without a store page to rate it on
// the dialog thanks the player and says so, and its only button closes it.
class AskForRating : public ui::Behaviour {
 public:
  AskForRating(ui::Screen& dialog, Managers& m);
  void YesButton();
  void NoButton();

  static constexpr const char* kNoStore =
      "There is no store page to rate this copy of the game on.";

 private:
  ui::Screen& dialog_;
  Managers& m_;
};

// A button that points at another game of ours; offered only when the store page is set.
struct HomeAd {
  static bool Offered(const Managers& m);
  static void LinktoHomeAd(Managers& m);
};

}  // namespace orv
