/*
 * Drives the hospital screen through its one button in a headless game and checks the balance, the
 * player's illness fields, the button's label and tint, and the info box. A paid check-up either
 * says the player is well or stores a diagnosis, and the next press is then the treatment. Two
 * prices are involved: the player's TreatmentCost, which outlives a visit along with the
 * diagnosis, and the screen's DoctorCost, which takes the treatment price at a diagnosis and
 * returns to 200 when the panel is opened again.
 */
#include <gtest/gtest.h>

#include <string>

#include "player/Hospital.h"
#include "player/PlayerGame.h"

namespace orv {
namespace {

using testing::PlayerGame;

constexpr int kHospitalPanel = 11;

// A game with the hospital open.
struct AtTheHospital : PlayerGame {
  explicit AtTheHospital(float balance) {
    m().finance.BankBalance = balance;
    Open();
  }
  // Goes to panel 2 first, so that this is a real reopening even when the hospital is already
  // showing. Tests rely on that to bring the check-up price back to 200.
  void Open() {
    m().buttonMap.ActivatePanel(2);
    m().buttonMap.ActivatePanel(kHospitalPanel);
  }
  bool Press() { return Click("Hospital/CheckUpDoctor"); }
  std::string Text() { return Label("Hospital/DoctorText"); }
  // Also fails the test if the tint is neither of the two colours, so false really means the
  // check-up colour and not some third one.
  bool TintedForTreatment() {
    const Hospital& h = *m().hospital;
    EXPECT_TRUE(h.DoctorButton->tint == h.CheckColor || h.DoctorButton->tint == h.TreatColor);
    return h.DoctorButton->tint == h.TreatColor;
  }
  float Balance() { return m().finance.BankBalance; }
};

TEST(Hospital, AHealthyPlayerPaysTheCheckUpAndIsOk) {
  AtTheHospital t(1000.0f);
  EXPECT_EQ(t.Text(), "CheckUp($200)");
  EXPECT_FALSE(t.TintedForTreatment());
  ASSERT_TRUE(t.Press());
  EXPECT_EQ(t.Balance(), 800.0f);
  EXPECT_EQ(t.Info(), "You Are OK!");
  EXPECT_FALSE(t.p().IsDiagnosed);
  EXPECT_EQ(t.p().TreatmentCost, 0.0f);
  EXPECT_EQ(t.Text(), "CheckUp($200)");
  EXPECT_FALSE(t.TintedForTreatment());
}

TEST(Hospital, DiagnosisListsBacterialViralFeverAndTheTreatmentCuresThemAll) {
  struct Case {
    bool bacterial, viral, fever;
    const char* diagnosis;
    float price;
    const char* cured;
  };
  // The prices add up from 100 for bacterial, 400 for viral and 80 for fever, so all three
  // together cost 580. The names keep that same order, one to a line, in the diagnosis and in the
  // cure.
  const Case cases[] = {
      {false, false, true, "Mild Fever", 80, "Mild Fever Cured!"},
      {false, true, false, "Viral Infection", 400, "Viral Infection Cured!"},
      {true, false, false, "Bacterial Infection", 100, "Bacterial Infection Cured!"},
      {false, true, true, "Viral Infection\nMild Fever", 480,
       "Viral Infection Cured!\nMild Fever Cured!"},
      {true, false, true, "Bacterial Infection\nMild Fever", 180,
       "Bacterial Infection Cured!\nMild Fever Cured!"},
      {true, true, false, "Bacterial Infection\nViral Infection", 500,
       "Bacterial Infection Cured!\nViral Infection Cured!"},
      {true, true, true, "Bacterial Infection\nViral Infection\nMild Fever", 580,
       "Bacterial Infection Cured!\nViral Infection Cured!\nMild Fever Cured!"},
  };
  for (const Case& c : cases) {
    // Enough for the check-up and the dearest treatment: 2000 - 200 - 580 leaves 1220.
    AtTheHospital t(2000.0f);
    Player& p = t.p();
    p.Bacterial = c.bacterial;
    p.Viral = c.viral;
    p.Fever = c.fever;
    // Built as a plain whole number because the button shows 80 as "$80", where MoneyForamt would
    // pad it to "$080".
    const std::string price = std::to_string(static_cast<int>(c.price));

    ASSERT_TRUE(t.Press()) << c.diagnosis;
    EXPECT_EQ(t.Balance(), 1800.0f) << c.diagnosis;
    EXPECT_EQ(t.Info(), c.diagnosis);
    EXPECT_EQ(p.AllProblems, c.diagnosis);
    EXPECT_TRUE(p.IsDiagnosed) << c.diagnosis;
    EXPECT_EQ(p.TreatmentCost, c.price) << c.diagnosis;
    EXPECT_EQ(t.m().hospital->DoctorCost, c.price) << c.diagnosis;
    EXPECT_EQ(t.Text(), "Treatment Cost($" + price + ")");
    EXPECT_TRUE(t.TintedForTreatment()) << c.diagnosis;
    EXPECT_TRUE(p.IsIll()) << "a check-up cures nothing";

    ASSERT_TRUE(t.Press()) << c.diagnosis;
    EXPECT_EQ(t.Balance(), 1800.0f - c.price) << c.diagnosis;
    EXPECT_FALSE(p.IsIll()) << c.diagnosis;
    EXPECT_FALSE(p.IsDiagnosed) << c.diagnosis;
    EXPECT_EQ(t.Info(), c.cured);
    // The check-up price took the treatment price at the diagnosis, until the next visit.
    EXPECT_EQ(t.Text(), "CheckUp($" + price + ")");
    EXPECT_FALSE(t.TintedForTreatment()) << c.diagnosis;
  }
}

TEST(Hospital, AfterATreatmentTheNextCheckUpCostsTheTreatmentPriceUntilReopened) {
  AtTheHospital t(2000.0f);
  t.p().Fever = t.p().Viral = true;
  ASSERT_TRUE(t.Press());
  ASSERT_TRUE(t.Press());
  EXPECT_EQ(t.Balance(), 2000.0f - 200.0f - 480.0f);
  EXPECT_EQ(t.Text(), "CheckUp($480)");
  // The treatment cleared the diagnosis, so this press is a check-up again, but at the 480 that
  // DoctorCost still holds. The balance goes from 1320 to 840.
  ASSERT_TRUE(t.Press());  // a check-up in the same visit
  EXPECT_EQ(t.Balance(), 2000.0f - 200.0f - 480.0f - 480.0f);
  EXPECT_EQ(t.Info(), "You Are OK!");
  EXPECT_EQ(t.p().TreatmentCost, 0.0f);
  t.Open();
  EXPECT_EQ(t.Text(), "CheckUp($200)");
  ASSERT_TRUE(t.Press());
  EXPECT_EQ(t.Balance(), 2000.0f - 200.0f - 480.0f - 480.0f - 200.0f);
}

TEST(Hospital, ACheckUpThatCannotBePaidDoesNothing) {
  AtTheHospital t(150.0f);
  t.p().Viral = true;
  ASSERT_TRUE(t.Press());
  EXPECT_EQ(t.Balance(), 150.0f);
  // The refusal is silent and changes nothing, so the same press can be tried again once there is
  // money.
  EXPECT_FALSE(t.Info());
  EXPECT_FALSE(t.p().IsDiagnosed);
  EXPECT_EQ(t.Text(), "CheckUp($200)");
  EXPECT_TRUE(t.p().Viral);

  t.m().finance.BankBalance = 200.0f;  // exactly the price is enough
  ASSERT_TRUE(t.Press());
  EXPECT_EQ(t.Balance(), 0.0f);
  EXPECT_TRUE(t.p().IsDiagnosed);
}

TEST(Hospital, ATreatmentThatCannotBePaidTakesNothingAndStillCures) {
  AtTheHospital t(500.0f);
  t.p().Bacterial = t.p().Viral = true;
  ASSERT_TRUE(t.Press());
  // 100 + 400 is more than the 300 left after the check-up. The payment falls away, but the cure
  // does not wait for it.
  EXPECT_EQ(t.p().TreatmentCost, 500.0f);
  EXPECT_EQ(t.Balance(), 300.0f);
  ASSERT_TRUE(t.Press());
  EXPECT_EQ(t.Balance(), 300.0f);
  EXPECT_FALSE(t.p().IsIll());
  EXPECT_EQ(t.Info(), "Bacterial Infection Cured!\nViral Infection Cured!");
}

TEST(Hospital, ReopeningWhileDiagnosedShowsTheDiagnosisAndTheTreatmentPrice) {
  AtTheHospital t(1000.0f);
  t.p().Fever = t.p().Viral = true;
  ASSERT_TRUE(t.Press());
  // Closed by hand, so that the box seen after reopening must come from the opening and not from
  // this press.
  t.CloseInfo();
  t.m().buttonMap.ActivatePanel(2);
  EXPECT_FALSE(t.Info());

  t.m().buttonMap.ActivatePanel(kHospitalPanel);
  EXPECT_EQ(t.Info(), "Viral Infection\nMild Fever");
  EXPECT_EQ(t.Text(), "Treatment Cost($480)");
  EXPECT_TRUE(t.TintedForTreatment());
  // Opening has put the check-up price back to 200 although the label offers the treatment at 480.
  // That is why the label after this treatment reads 200, and not 480 as it does when both presses
  // fall in one visit.
  EXPECT_EQ(t.m().hospital->DoctorCost, 200.0f);

  ASSERT_TRUE(t.Press());  // the treatment is charged at its own price
  EXPECT_EQ(t.Balance(), 800.0f - 480.0f);
  EXPECT_FALSE(t.p().IsIll());
  EXPECT_EQ(t.Text(), "CheckUp($200)");
}

TEST(Hospital, OpeningOnAnAwaitingDiagnosisOffersTheTreatment) {
  PlayerGame t;  // the screen has not been open since the diagnosis was made
  // Set by hand to what a paid check-up would have left on the player: the flag, the text and the
  // price of 100 for a bacterial infection.
  t.p().Bacterial = true;
  t.p().IsDiagnosed = true;
  t.p().AllProblems = "Bacterial Infection";
  t.p().TreatmentCost = 100.0f;
  t.m().buttonMap.ActivatePanel(kHospitalPanel);
  const Hospital& h = *t.m().hospital;
  EXPECT_EQ(h.DoctorButton->tint, h.TreatColor);
  EXPECT_EQ(t.Info(), "Bacterial Infection");
  EXPECT_EQ(t.Label("Hospital/DoctorText"), "Treatment Cost($100)");
}

TEST(Hospital, ReopeningWhenTheDiagnosedIllnessIsGoneShowsNoBox) {
  AtTheHospital t(1000.0f);
  t.p().Fever = true;
  ASSERT_TRUE(t.Press());
  t.CloseInfo();
  t.m().buttonMap.ActivatePanel(2);
  // Takes away the illness but not the diagnosis, so the opening cannot go by IsDiagnosed alone
  // when it picks the box and the label.
  t.p().Fever = false;
  t.m().buttonMap.ActivatePanel(kHospitalPanel);
  EXPECT_FALSE(t.Info());
  EXPECT_EQ(t.Text(), "CheckUp($200)");
}

TEST(Hospital, ANewLifeForgetsTheDiagnosis) {
  AtTheHospital t(1000.0f);
  t.p().Viral = true;
  ASSERT_TRUE(t.Press());
  t.p().DisableAllSickness();
  t.CloseInfo();
  t.Open();
  EXPECT_FALSE(t.Info());
  EXPECT_EQ(t.Text(), "CheckUp($200)");
  EXPECT_FALSE(t.TintedForTreatment());
  ASSERT_TRUE(t.Press());
  // This is the answer of a real check-up. A player still marked as diagnosed, with nothing to
  // treat, would be told nothing.
  EXPECT_EQ(t.Info(), "You Are OK!");
}

}  // namespace
}  // namespace orv
