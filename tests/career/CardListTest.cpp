/*
 * Checks that a board of 2,000 jobs keeps few cards at a time and that a reused card shows, and
 * acts for, the right job. Each test builds a CareerGame, opens a screen by its number, finds
 * widgets by path and compares their texts, tints and TaskButton data with the row asked for.
 * Looking up a row by path is enough to have its card bound, so a distant row can be read and
 * clicked without scrolling to it. The last test does the same for a course card of the default
 * catalogue.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/CareerGame.h"
#include "career/TaskButton.h"
#include "game/Managers.h"

namespace orv {
namespace {

using testing::CareerGame;
using testing::MakeCourse;
using testing::MakeJob;

// A catalogue of 2,000 full-time jobs: the even ones open to anyone, each odd one asking for
// six months of job 0.
DesignData LongBoard() {
  std::vector<Job> jobs;
  for (int i = 0; i < 2000; ++i) {
    Job j = MakeJob("Job " + std::to_string(i), i % 8, 1000.0f + static_cast<float>(i));
    if (i % 2 == 1) {
      j.RequirementJob = 0;
      j.PreExperiance = 6;
    }
    jobs.push_back(std::move(j));
  }
  return testing::WithCatalogue(std::move(jobs),
                                {MakeCourse("Safety Training", EducationType::Other, 100)});
}

ui::Color Tint(CareerGame& t, const std::string& card) {
  return t.ui().FindAs<ui::Image>(card + "/btnColor")->tint;
}

TEST(CareerCardList, TheJobBoardBuildsOnlyTheCardsInView) {
  CareerGame t(LongBoard());
  t.Show(13);
  auto& junior = *t.ui().FindAs<ui::List>("JobBoard/jobJunior");
  EXPECT_EQ(junior.RowCount(), 2000u);
  // With the view at the first row, spare cards can be wanted below it but not above, so one
  // margin is enough here.
  EXPECT_LE(junior.ChildCount(), ui::List::kDefaultView + junior.margin);
  EXPECT_EQ(t.Label("JobBoard/jobJunior[0]/nameText"), "Job 0");

  // A card far down is bound when asked for: its texts, its colour, and its button apply
  // for its own job.
  EXPECT_EQ(t.Label("JobBoard/jobJunior[1500]/nameText"), "Job 1500");
  // Job 1500 pays 1000 + 1500 a month, which the card shortens to $2.50K.
  EXPECT_EQ(t.Label("JobBoard/jobJunior[1500]/UpperPanelText"),
            "(Salary : $2.50K / Months)\n(40 Hour / Week)\n\nRequirement : None");
  const auto* looks =
      static_cast<const TaskButton*>(t.ui().Find("JobBoard/jobJunior[1500]")->GetBehaviour());
  EXPECT_EQ(Tint(t, "JobBoard/jobJunior[1500]"), looks->AvailableJobColor);
  EXPECT_EQ(Tint(t, "JobBoard/jobJunior[1501]"), looks->UnavailableJobColor);
  ASSERT_TRUE(t.Click("JobBoard/jobJunior[1500]/OnClickApply"));
  EXPECT_EQ(t.Info(), "You got the job");
  EXPECT_EQ(t.jobs().ActiveJobs, std::vector<int>{1500});
}

TEST(CareerCardList, ScrollingRebindsTheCardsWithTheirJobAndColour) {
  CareerGame t(LongBoard());
  t.Show(13);
  auto& junior = *t.ui().FindAs<ui::List>("JobBoard/jobJunior");
  // Taken before scrolling, because the limit below allows for cards made for the first view that
  // are still held.
  const std::size_t held = junior.ChildCount();
  // Moves on by one whole view of 4 at a time, ending on rows 1200 to 1203. The rows checked
  // afterwards, 1198 to 1205, are those four and two on each side.
  for (std::size_t first = 0; first <= 1200; first += 4) junior.SetView(first, 4);
  t.Frames(1);
  EXPECT_LE(junior.ChildCount(), 4 + 2 * junior.margin + ui::List::kSpareRows + held);
  for (std::size_t i = 1198; i < 1206; ++i) {
    const std::string card = "JobBoard/jobJunior[" + std::to_string(i) + "]";
    const auto* looks = static_cast<const TaskButton*>(t.ui().Find(card)->GetBehaviour());
    EXPECT_EQ(looks->TaskID, static_cast<int>(i));
    EXPECT_EQ(t.Label(card + "/nameText"), "Job " + std::to_string(i));
    EXPECT_EQ(Tint(t, card), i % 2 ? looks->UnavailableJobColor : looks->AvailableJobColor) << i;
  }
}

// The courses are cards of the same kind, bound to courses.
TEST(CareerCardList, CourseCardsAreBoundToTheirCourse) {
  CareerGame t;
  t.Show(12);
  auto* card =
      static_cast<const TaskButton*>(t.ui().Find("EducationHolder/Training[3]")->GetBehaviour());
  EXPECT_FALSE(card->ItsJob);
  EXPECT_EQ(card->TaskID, t.m().data.catalogue.DrivingCourse);
  EXPECT_EQ(t.ui().Find("EducationHolder/Training[3]/OnClickApply")->Path(),
            "EducationHolder/Training[3]/OnClickApply");
}

}  // namespace
}  // namespace orv
