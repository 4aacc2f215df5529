#pragma once

namespace orv {

// The adapter to a rewarded-advert service. The game ships without one: every call does
// nothing and an advert always counts as loaded, so the boost is granted without an advert.
class AdMobScript {
 public:
  void InitializeSdk() {}
  void LoadRewardedVideo() {}
  void RequestVideoAd() {}
  void ShowRewardedVideo() {}
  bool AdisLoaded() const { return true; }
};

}  // namespace orv
