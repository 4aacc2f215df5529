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

// The request to rate the game, once the player is rich.
class AskForRating : public ui::Behaviour {
 public:
  AskForRating(ui::Screen& dialog, Managers& m);
  void YesButton();
  void NoButton();

 private:
  ui::Screen& dialog_;
  Managers& m_;
};

// A button that points at another game of ours.
struct HomeAd {
  static void LinktoHomeAd(Managers& m);
};

}  // namespace orv
