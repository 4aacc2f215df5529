#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/FlowGame.h"

namespace orv {
namespace {

using testing::FlowGame;
using Urls = std::vector<std::string>;

std::string StorePage(const Managers& m, const std::string& package) {
  return m.data.links.StoreHost + "/store/apps/details?id=" + package;
}

TEST(PrivacyNotice, ThePolicyButtonOpensThePolicyPageAndTheOtherNothing) {
  FlowGame g;
  ASSERT_GE(g.FramesUntilShown("OnStartLoading/AgeSelector", 600), 0);
  g.Type("OnStartLoading/AgeInput", "20");
  ASSERT_TRUE(g.Press("OnStartLoading/DoneButton"));
  ASSERT_TRUE(g.Press("OnStartLoading/AnalyticsPolicy"));
  ASSERT_TRUE(g.Press("OnStartLoading/WhatIsCollectedButton"));
  EXPECT_EQ(g.game->RecordedLinks().opened,
            Urls{g.m().data.links.PrivacyPolicyHost + "/legal/privacy-policy"});
  // Reading is not accepting.
  EXPECT_TRUE(g.Shown("OnStartLoading/AdvertisementPolicyPanel"));
  EXPECT_FALSE(g.m().player.PrivacyPolicyAccepted);
  EXPECT_FALSE(g.m().startLoading->StopStartScreen);
}

TEST(Promotion, MoreGamesOpensThePromotedAppsStorePage) {
  FlowGame g;
  ASSERT_NO_FATAL_FAILURE(g.FirstLife());
  ASSERT_TRUE(g.Press("MainScreen/LinktoHomeAd"));
  EXPECT_EQ(g.game->RecordedLinks().opened,
            Urls{StorePage(g.m(), g.m().data.links.PromotedPackage)});
}

TEST(Links, AGameGivenItsOwnLinksSendsPagesThere) {
  testing::TempDir dir;
  ScriptedRandom random{1};
  FakeWallClock wall;
  RecordingLinks mine;
  Game game(testing::SharedData(), random, wall, dir.path, &mine);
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
  const struct {
    const char* button;
    bool opensStore;
  } answers[] = {{"AskForRating/YesButton", true}, {"AskForRating/NoButton", false}};
  for (const auto& a : answers) {
    SCOPED_TRACE(a.button);
    FlowGame life;
    ASSERT_NO_FATAL_FAILURE(life.FirstLife());
    life.m().finance.BankBalance = 600000.0f;
    ASSERT_NO_FATAL_FAILURE(life.Month());
    ASSERT_TRUE(life.Shown("AskForRating"));
    ASSERT_TRUE(life.Press(a.button));
    EXPECT_FALSE(life.Shown("AskForRating"));
    EXPECT_TRUE(life.m().player.AskedForReview);
    EXPECT_EQ(life.game->RecordedLinks().opened,
              a.opensStore ? Urls{StorePage(life.m(), life.m().data.links.AppPackage)} : Urls{});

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
