#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/Consent.h"
#include "flow/FlowGame.h"

namespace orv {
namespace {

using testing::FlowGame;
using Urls = std::vector<std::string>;

TEST(PrivacyNotice, ThePolicyButtonOpensThePolicyPageAndTheOtherNothing) {
  FlowGame g;
  ASSERT_GE(g.FramesUntilShown("OnStartLoading/AgeSelector", 600), 0);
  g.Type("OnStartLoading/AgeInput", "20");
  ASSERT_TRUE(g.Press("OnStartLoading/DoneButton"));
  ASSERT_TRUE(g.Press("OnStartLoading/AnalyticsPolicy"));
  ASSERT_TRUE(g.Press("OnStartLoading/WhatIsCollectedButton"));
  // No policy host is set: the policy is the page installed with the game.
  EXPECT_EQ(g.game->RecordedLinks().opened, Urls{"installed:privacy.html"});
  // Reading is not accepting.
  EXPECT_TRUE(g.Shown("OnStartLoading/AdvertisementPolicyPanel"));
  EXPECT_FALSE(g.m().player.PrivacyPolicyAccepted);
  EXPECT_FALSE(g.m().startLoading->StopStartScreen);
}

// After the first start the policy is read again from the options screen, as often as the
// player likes; reading it changes nothing of what was accepted.
TEST(PrivacyPolicy, IsReadAgainFromTheOptionsScreen) {
  FlowGame g;
  ASSERT_NO_FATAL_FAILURE(g.FirstLife());
  ASSERT_TRUE(g.Press("MainScreen/OpenOptions"));
  ASSERT_NE(g.ui().Find("OptionsMenu/ShowPrivacyPolicyDialog"), nullptr);
  for (std::size_t time = 1; time <= 2; ++time) {
    SCOPED_TRACE(time);
    ASSERT_TRUE(g.Press("OptionsMenu/ShowPrivacyPolicyDialog"));
    ASSERT_TRUE(g.Shown("PrivacyPolicyDialogBox"));
    ASSERT_TRUE(g.Press("PrivacyPolicyDialogBox/AnalyticsPolicy"));
    EXPECT_EQ(g.game->RecordedLinks().opened, Urls(time, "installed:privacy.html"));
    ASSERT_TRUE(g.Press("PrivacyPolicyDialogBox/CloseHelpButton"));
    EXPECT_FALSE(g.Shown("PrivacyPolicyDialogBox"));
    EXPECT_TRUE(g.Shown("OptionsMenu"));
  }
  EXPECT_TRUE(g.m().player.PrivacyPolicyAccepted);
}

// The addresses as design data may set them, and as it leaves them (empty): a set address
// opens its page; without a store "More games" is not offered and the rating request thanks
// the player, says why it cannot be rated, and its one button still counts as the answer.
TEST(LinkAddresses, SetOnesOpenTheirPagesAndNoButtonOffersAnEmptyOne) {
  DesignData set = testing::BuiltInData();
  set.links.PrivacyPolicyHost = "https://policy.orvanta.example";
  set.links.StoreHost = "https://store.orvanta.example";
  const DesignData& unset = testing::SharedData();
  ASSERT_TRUE(unset.links.StoreHost.empty());
  ASSERT_TRUE(unset.links.PrivacyPolicyHost.empty());
  const struct {
    const char* what;
    const DesignData* data;
    bool store;
    Urls policy, promotion, rating;
  } cases[] = {
      {"set", &set, true, Urls{"https://policy.orvanta.example/legal/privacy-policy"},
       Urls{"https://store.orvanta.example/store/apps/details?id=" + set.links.PromotedPackage},
       Urls{"https://store.orvanta.example/store/apps/details?id=" + set.links.AppPackage}},
      {"empty", &unset, false, Urls{"installed:privacy.html"}, Urls{}, Urls{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FlowGame g(7, c.data);
    std::vector<std::string> said;
    g.m().dialogs.miniListeners.push_back([&said](const std::string& m) { said.push_back(m); });
    auto& opened = g.game->RecordedLinks().opened;
    ASSERT_GE(g.FramesUntilShown("OnStartLoading/AgeSelector", 600), 0);
    g.Type("OnStartLoading/AgeInput", "20");
    ASSERT_TRUE(g.Press("OnStartLoading/DoneButton"));
    ASSERT_TRUE(g.Press("OnStartLoading/AnalyticsPolicy"));
    EXPECT_EQ(opened, c.policy);
    ASSERT_TRUE(g.Press("OnStartLoading/AcceptButton"));
    ASSERT_NO_FATAL_FAILURE(g.FirstLife());
    const std::size_t before = opened.size();
    EXPECT_EQ(g.Shown("MainScreen/LinktoHomeAd"), c.store);
    EXPECT_EQ(g.Press("MainScreen/LinktoHomeAd"), c.store);
    EXPECT_EQ(Urls(opened.begin() + static_cast<std::ptrdiff_t>(before), opened.end()),
              c.promotion);
    g.m().finance.BankBalance = 600000.0f;
    ASSERT_NO_FATAL_FAILURE(g.Month());
    ASSERT_TRUE(g.Shown("AskForRating"));
    EXPECT_EQ(g.Shown("AskForRating/YesButton"), c.store);
    EXPECT_EQ(g.Shown("AskForRating/NoStoreNote"), !c.store);
    const std::size_t beforeRating = opened.size();
    ASSERT_TRUE(g.Press(c.store ? "AskForRating/YesButton" : "AskForRating/NoButton"));
    EXPECT_EQ(Urls(opened.begin() + static_cast<std::ptrdiff_t>(beforeRating), opened.end()),
              c.rating);
    EXPECT_TRUE(g.m().player.AskedForReview);
    EXPECT_FALSE(g.Shown("AskForRating"));
    EXPECT_EQ(std::count(said.begin(), said.end(), std::string(kLinkNotOpened)), 0);
  }
}

TEST(Links, AGameGivenItsOwnLinksSendsPagesThere) {
  testing::TempDir dir;
  ScriptedRandom random{1};
  FakeWallClock wall;
  RecordingLinks mine;
  DesignData data = testing::SharedData();
  data.links.StoreHost = "https://store.orvanta.example";  // the built-in data sets none
  Game game(data, random, wall, dir.path, &mine);
  game.SkipStartUp();
  dynamic_cast<ui::Button*>(game.Ui().Find("MainScreen/LinktoHomeAd"))->Click();
  EXPECT_EQ(mine.opened.size(), 1u);
  EXPECT_TRUE(game.RecordedLinks().opened.empty());
}

// A life with no income: each month books the same expenses.
struct Rating : ::testing::Test {
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(g.FirstLife());
    g.m().player.Health = 100;
    g.m().player.Fitness = 90;
    // The month's bill, measured.
    g.m().finance.BankBalance = 700000.0f;
    ASSERT_NO_FATAL_FAILURE(g.Month());
    bill = 700000.0f - g.m().finance.BankBalance;
    ASSERT_GT(bill, 0.0f);
    HideDialog();
  }
  bool Asked() { return g.Shown("AskForRating"); }
  void HideDialog() { g.m().dialogs.AskForReviewDialog->Hide(); }
  // One month that starts with `balance`; true when the request came.
  bool MonthFrom(float balance) {
    g.m().finance.BankBalance = balance;
    g.Month();
    return Asked();
  }
  FlowGame g;
  float bill = 0.0f;
};

TEST_F(Rating, AskedWhenTheBookedBalanceReachesHalfAMillion) {
  // The check comes after the month is booked: what counts is the balance left.
  const struct {
    float startOfMonth;
    bool asked;
  } cases[] = {
      {500000.0f + bill - 1.0f, false},
      {499999.0f, false},
      {500000.0f + bill, true},
      {600000.0f, true},
      {5000000.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.startOfMonth);
    EXPECT_EQ(MonthFrom(c.startOfMonth), c.asked);
    EXPECT_EQ(g.m().finance.BankBalance, c.startOfMonth - bill);
    EXPECT_FALSE(g.m().player.AskedForReview);
    HideDialog();  // closed without an answer: asked again next time
  }
}

TEST(RatingAnswer, EndsTheRequestForGoodAlsoAfterARestart) {
  DesignData store = testing::BuiltInData();
  store.links.StoreHost = "https://store.orvanta.example";
  for (const char* button : {"AskForRating/YesButton", "AskForRating/NoButton"}) {
    SCOPED_TRACE(button);
    FlowGame life(7, &store);
    ASSERT_NO_FATAL_FAILURE(life.FirstLife());
    life.m().finance.BankBalance = 600000.0f;
    ASSERT_NO_FATAL_FAILURE(life.Month());
    ASSERT_TRUE(life.Shown("AskForRating"));
    ASSERT_TRUE(life.Press(button));
    EXPECT_FALSE(life.Shown("AskForRating"));
    EXPECT_TRUE(life.m().player.AskedForReview);
    // Yes opens the store's page, No nothing; both are the answer.
    EXPECT_EQ(life.game->RecordedLinks().opened.size(),
              std::string(button) == "AskForRating/YesButton" ? 1u : 0u);

    life.m().finance.BankBalance = 600000.0f;
    ASSERT_NO_FATAL_FAILURE(life.Month());
    EXPECT_FALSE(life.Shown("AskForRating"));

    life.Frames(60);
    life.Launch();
    ASSERT_NO_FATAL_FAILURE(life.Continue());
    EXPECT_TRUE(life.m().player.AskedForReview);
    ASSERT_TRUE(life.Press("TopPanelUI/PausedResume"));
    ASSERT_NO_FATAL_FAILURE(life.Month());
    EXPECT_GE(life.m().finance.BankBalance, 500000.0f);
    EXPECT_FALSE(life.Shown("AskForRating"));
  }
}

TEST_F(Rating, TheAnswerIsSavedTheMomentItIsGiven) {
  g.m().finance.BankBalance = 600000.0f;
  ASSERT_NO_FATAL_FAILURE(g.Month());
  ASSERT_TRUE(Asked());
  ASSERT_TRUE(g.Press("AskForRating/NoButton"));
  g.Launch();  // before the month's own save, half a second later
  ASSERT_NO_FATAL_FAILURE(g.Continue());
  EXPECT_TRUE(g.m().player.AskedForReview);
}

}  // namespace
}  // namespace orv
