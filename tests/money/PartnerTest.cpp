/*
 * Checks two results that depend on the roster's slots: the income a spouse adds, and the
 * relationship line on the main screen. Both tests write the roster directly in a headless game,
 * run the calculation or one frame, and then read what came out.
 */
#include <gtest/gtest.h>

#include "support/TestGame.h"

namespace orv {
namespace {

using testing::TestGame;

// Gives the roster n slots, all friends working the same job.
void Slots(CharacterHolder& roster, int n, int job) {
  // The two lists are read side by side, so both get n entries: slot i has its relation in one and
  // its job in the other.
  roster.relationType.assign(static_cast<std::size_t>(n), RelationType::Friend);
  roster.Occupation.assign(static_cast<std::size_t>(n), job);
}

// Finds a job by its exact pay, so the test need not know an id. The result is -1 when no job pays
// that, which the caller has to rule out first.
int JobPaying(TestGame& t, float salary) {
  for (const Job& j : t.m().jobs.JobList) {
    if (j.Salary == salary) return j.JobID;
  }
  return -1;
}

TEST(SpouseContribution, HalfTheSpousesSalaryCountsAsIncome) {
  TestGame t;
  const int job = JobPaying(t, 3000.0f);
  ASSERT_GE(job, 0);
  auto& roster = t.m().characters;
  Slots(roster, 4, job);
  // Slot 2 is the only life partner, so half of one 3000 salary, 1500, is the whole income. The
  // friends in the same job add nothing.
  roster.relationType[2] = RelationType::LifePartner;
  roster.PlayerIsMarried = true;
  t.m().finance.IncomeAndExpensCalculator();
  EXPECT_FLOAT_EQ(t.m().finance.totalIncome, 1500.0f);
  EXPECT_EQ(roster.partnerID, 2);

  // Married, but nobody is the spouse: nothing comes in.
  roster.relationType[2] = RelationType::Ex;
  t.m().finance.IncomeAndExpensCalculator();
  EXPECT_FLOAT_EQ(t.m().finance.totalIncome, 0.0f);
}

TEST(RelationshipStatus, TheFirstPartnerSlotDecides) {
  struct Case {
    std::vector<RelationType> slots;
    const char* text;
  } cases[] = {
      {{}, "Relationship-Status : Single"},
      {{RelationType::Friend, RelationType::Ex, RelationType::Chiild},
       "Relationship-Status : Single"},
      {{RelationType::Friend, RelationType::InRelationShip, RelationType::Friend,
        RelationType::LifePartner},
       "Relationship-Status : In a Relationship"},
      {{RelationType::LifePartner, RelationType::InRelationShip}, "Relationship-Status : Married"},
  };
  for (const Case& c : cases) {
    TestGame t;
    t.m().characters.relationType = c.slots;
    t.m().characters.partnerID = 0;  // a change the status line watches
    t.Frames(1);
    EXPECT_EQ(t.ui().FindAs<ui::Label>("MainScreen/RelationshipStatusTxt")->text, c.text);
  }
}

}  // namespace
}  // namespace orv
