// The doctor's rule on a patient of plain values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/HospitalRules.h"

namespace orv {
namespace {

// Holds as plain members what SeeTheDoctor reads and changes, so a test sets a state, presses, and
// reads the same members back. The defaults are an undiagnosed patient with no illness and 1000 to
// spend.
struct Visitor {
  bool bacterial = false, viral = false, fever = false;
  std::string problems;
  float treatment = 0.0f;
  bool diagnosed = false;
  float doctorCost = kCheckUpPrice;
  int infections = 0;
  float balance = 1000.0f;
  std::vector<float> paid;

  DoctorVisit Press() {
    return SeeTheDoctor(Patient{bacterial, viral, fever, problems, treatment, diagnosed},
                        doctorCost, infections, balance, [this](float a) {
                          // A refused payment reports nothing back: it just leaves the balance and
                          // the list as they were. An amount equal to the balance still goes
                          // through.
                          if (a > balance) return;
                          paid.push_back(a);
                          balance -= a;
                        });
  }
};

TEST(HospitalRules, ACheckUpThenATreatment) {
  Visitor v;
  v.viral = v.fever = true;
  const DoctorVisit checkUp = v.Press();
  EXPECT_EQ(checkUp.what, Visit::Diagnosed);
  EXPECT_EQ(checkUp.said.text, "Viral Infection\nMild Fever");
  EXPECT_EQ(v.problems, "Viral Infection\nMild Fever");
  // 400 for the viral infection and 80 for the fever.
  EXPECT_EQ(v.treatment, 480.0f);
  EXPECT_EQ(v.doctorCost, 480.0f) << "the next check-up costs the treatment's price";
  EXPECT_EQ(v.infections, 2);
  EXPECT_TRUE(v.diagnosed);

  const DoctorVisit treatment = v.Press();
  EXPECT_EQ(treatment.what, Visit::Treated);
  EXPECT_EQ(treatment.said.text, "Viral Infection Cured!\nMild Fever Cured!");
  EXPECT_FALSE(v.viral || v.fever || v.diagnosed);
  // The payments in order: the check-up, then the treatment, which leaves 320 of the 1000.
  EXPECT_EQ(v.paid, (std::vector<float>{200.0f, 480.0f}));
}

TEST(HospitalRules, EachOutcomeOfAPress) {
  Visitor poor;
  // One dollar below the check-up price of 200.
  poor.balance = 199.0f;
  poor.bacterial = true;
  const DoctorVisit unpaid = poor.Press();
  EXPECT_EQ(unpaid.what, Visit::Unpaid);
  EXPECT_EQ(unpaid.said.text, std::nullopt);
  EXPECT_TRUE(poor.paid.empty());
  EXPECT_FALSE(poor.diagnosed);

  Visitor healthy;
  // A leftover price, set so that the test can see a healthy check-up bring it back to zero.
  healthy.treatment = 50.0f;
  const DoctorVisit ok = healthy.Press();
  EXPECT_EQ(ok.what, Visit::Healthy);
  EXPECT_EQ(ok.said.text, "You Are OK!");
  EXPECT_EQ(healthy.treatment, 0.0f);
  EXPECT_EQ(healthy.paid, std::vector<float>{200.0f});

  // Diagnosed, then cured some other way: the treatment is paid for and nothing is said.
  Visitor cured;
  cured.diagnosed = true;
  cured.treatment = 100.0f;
  const DoctorVisit nothing = cured.Press();
  EXPECT_EQ(nothing.what, Visit::NothingToTreat);
  EXPECT_EQ(nothing.said.text, std::nullopt);
  // Finding nothing to treat leaves the diagnosis set, unlike the treatment in the first test,
  // which cleared it.
  EXPECT_TRUE(cured.diagnosed);
  EXPECT_EQ(cured.paid, std::vector<float>{100.0f});

  // A treatment the balance cannot cover is not paid, and cures.
  Visitor broke;
  broke.diagnosed = true;
  broke.bacterial = true;
  broke.treatment = 100.0f;
  broke.balance = 50.0f;
  EXPECT_EQ(broke.Press().what, Visit::Treated);
  EXPECT_FALSE(broke.bacterial);
  EXPECT_TRUE(broke.paid.empty());
}

}  // namespace
}  // namespace orv
