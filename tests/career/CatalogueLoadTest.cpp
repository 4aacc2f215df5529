// Loading the job and course catalogues: what a designer may get wrong and the one message
// each mistake gets, the compaction of empty job slots, and the shape of the built-in data.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "CareerGame.h"
#include "data/DesignData.h"
#include "data/EmbeddedData.h"
#include "support/DataFiles.h"

namespace orv {
namespace {

using nlohmann::json;
using testing::BuiltInFiles;
using testing::Edited;
using testing::Files;
using testing::Parse;

// Edits the built-in JSON files in memory, parses them and looks at the result, which holds either
// a catalogue or an error text. The broken cases each make one kind of mistake and check the words
// of the error. The others check that empty job slots disappear, that ids and references are
// renumbered to match, and that a game started on such a catalogue shows the right jobs. The last
// test reads the unedited data and holds it to what the career rules need.
Files Jobs(const std::function<void(json&)>& edit) {
  return Edited("jobs.json", [&](json& j) { edit(j["jobs"]); });
}
// Hands the edit only the course array. DrivingCourse sits beside that array, so cases that change
// it call Edited directly.
Files Courses(const std::function<void(json&)>& edit) {
  return Edited("courses.json", [&](json& j) { edit(j["courses"]); });
}

// Every job whose salary is in [lo, hi) is given `to` instead.
void MoveBand(json& jobs, float lo, float hi, float to) {
  for (json& job : jobs) {
    // An empty slot is null and has no salary; indexing it by name would turn it into an object.
    if (job.is_null()) continue;
    const float s = job["Salary"].get<float>();
    // The upper end is excluded: moving 15000 to 20000 leaves a job at exactly 20000 alone.
    if (s >= lo && s < hi) job["Salary"] = to;
  }
}

// One row of the table below: a label for the trace, the complete set of edited files, and the
// pieces of text that the error has to contain.
struct Broken {
  const char* what;
  Files files;
  std::vector<std::string> mentions;  // each must appear in the message
};

TEST(CatalogueLoad, EachMistakeStopsTheLoadWithOneMessageNamingFileRecordAndField) {
  // The paths as the messages print them, which differ from the bare names passed to Edited.
  const std::string jobs = "data/jobs.json";
  const std::string courses = "data/courses.json";
  const Broken cases[] = {
      // References by key.
      {"unknown first job",
       Jobs([](json& j) { j[5]["RequirementJob"] = "nobody"; }),
       {jobs, "jobs[5]", "RequirementJob", "\"nobody\"", "does not exist"}},
      {"unknown second job",
       Jobs([](json& j) { j[8]["RequirementJob2"] = "nobody"; }),
       {jobs, "jobs[8]", "RequirementJob2", "\"nobody\""}},
      {"unknown course of a job",
       Jobs([](json& j) { j[3]["RequirementEducation"] = "sc_nothing"; }),
       {jobs, "jobs[3]", "RequirementEducation", "\"sc_nothing\""}},
      {"a job key naming a course",
       Jobs([](json& j) { j[7]["RequirementJob"] = "ba_business"; }),
       {jobs, "jobs[7]", "RequirementJob", "\"ba_business\""}},
      {"unknown prerequisite course",
       Courses([](json& j) { j[8]["RequirementEducation"] = "ba_nothing"; }),
       {courses, "courses[8]", "RequirementEducation", "\"ba_nothing\""}},
      {"unknown driving course",
       Edited("courses.json", [](json& j) { j["DrivingCourse"] = "tr_flying"; }),
       {courses, "DrivingCourse", "\"tr_flying\""}},
      {"a job without key",
       Jobs([](json& j) { j[4].erase("key"); }),
       {jobs, "jobs[4]", "key", "missing"}},
      {"a course without key",
       Courses([](json& j) { j[12].erase("key"); }),
       {courses, "courses[12]", "key", "missing"}},
      {"job key used twice",
       Jobs([](json& j) { j[7]["key"] = "chef"; }),
       {jobs, "jobs[7]", "key", "\"chef\"", "twice"}},
      {"course key used twice",
       Courses([](json& j) { j[9]["key"] = "ba_business"; }),
       {courses, "courses[9]", "key", "\"ba_business\"", "twice"}},
      // Chains that never end.
      {"course requiring itself",
       Courses([](json& j) { j[0]["RequirementEducation"] = "ba_business"; }),
       {courses, "courses[0]", "RequirementEducation", "itself"}},
      {"two courses requiring each other",
       Courses([](json& j) { j[0]["RequirementEducation"] = "ma_business"; }),
       {courses, "RequirementEducation", "circle"}},
      {"three courses in a circle",
       Courses([](json& j) {
         // A circle of three needs three links. Two are written here, and the third is already in
         // the unedited file. No course requires itself, so this needs the whole chain followed.
         j[16]["RequirementEducation"] = "tr_forklift";
         j[28]["RequirementEducation"] = "sc_bookkeeping";
       }),
       {courses, "RequirementEducation", "circle"}},
      {"job requiring itself",
       Jobs([](json& j) { j[6]["RequirementJob"] = "chef"; }),
       {jobs, "jobs[6]", "RequirementJob", "itself"}},
      {"job requiring itself second",
       Jobs([](json& j) { j[6]["RequirementJob2"] = "chef"; }),
       {jobs, "jobs[6]", "itself"}},
      // The driving course and the number of courses.
      {"driving course is another course",
       Edited("courses.json", [](json& j) { j["DrivingCourse"] = "tr_security"; }),
       {courses, "DrivingCourse", "31"}},
      {"driving course moved",
       Courses([](json& j) { std::swap(j[30], j[31]); }),
       {courses, "DrivingCourse", "31"}},
      {"fewer than 32 courses",
       Courses([](json& j) {
         // Erased from the highest index down, so that each erase leaves the lower positions
         // valid. The 34 courses become 31, one too few.
         j.erase(33);
         j.erase(32);
         // Removes the course before the driving school, not the school itself, so the
         // DrivingCourse key still names an existing course. The message has to be about the
         // number of courses.
         j.erase(30);
       }),
       {courses, "courses", "32"}},
      // Kinds and fields.
      {"unknown course kind",
       Courses([](json& j) { j[3]["Category"] = "PhD"; }),
       {courses, "courses[3]", "Category", "\"PhD\""}},
      {"no Master at all",
       Courses([](json& j) {
         // Turning each Master into a Bachelor keeps the keys and the count intact, so the absent
         // kind is what remains to complain about. The message gives that kind as a number.
         for (json& c : j)
           if (c["Category"] == "Master") c["Category"] = "Bachelor";
       }),
       {courses, "courses", "kind 2"}},
      {"unknown job kind",
       Jobs([](json& j) { j[9]["Category"] = "Senior"; }),
       {jobs, "jobs[9]", "Category", "\"Senior\""}},
      {"field out of range",
       Jobs([](json& j) { j[2]["Category2"] = 8; }),
       {jobs, "jobs[2]", "Category2", "8"}},
      // Salary bands: each must hold a job that can be offered.
      {"empty band 15000 to 19999",
       Jobs([](json& j) { MoveBand(j, 15000, 20000, 20000); }),
       {jobs, "15000", "19999"}},
      {"band held only by the student",
       Jobs([](json& j) {
         // The band has to be emptied before the student's salary is set; the other way round, the
         // student would be moved to 20000 with the rest.
         MoveBand(j, 15000, 20000, 20000);
         // The student now earns a salary inside the band but is never offered, so the band still
         // counts as empty.
         j[1]["Salary"] = 16000;
       }),
       {jobs, "15000", "19999"}},
      {"empty band below 5000",
       Jobs([](json& j) { MoveBand(j, 0, 5000, 5000); }),
       {jobs, "from 0 to 4999"}},
      {"empty top band",
       Jobs([](json& j) { MoveBand(j, 20000, 1e9f, 19999); }),
       {jobs, "20000 up"}},
      // Index 1 is every child's occupation and is never offered, after compaction too.
      {"index 1 offered",
       Jobs([](json& j) { j[1]["Category2"] = 3; }),
       {jobs, "jobs[1]", "Student", "Category2", "id 1"}},
      {"an empty slot moves an offered job to index 1",
       Jobs([](json& j) {
         // After the swap the student is in slot 0 and the dishwasher in slot 1; the null put in
         // front shifts them to slots 1 and 2. Removing the empty slot gives the dishwasher id 1,
         // the student's place. The message names the slot in the file, jobs[2], as well as the
         // resulting id.
         std::swap(j[0], j[1]);
         j.insert(j.begin(), nullptr);
       }),
       {jobs, "jobs[2]", "Dishwasher", "Category2", "id 1"}},
      {"only one job once the empty slots are gone",
       Jobs([](json& j) {
         // The array still has three slots, so a count taken before the empty ones are removed
         // would let this pass.
         j = json::array({j[0], nullptr, nullptr});
       }),
       {jobs, "jobs", "2"}},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.what);
    const DesignDataResult r = Parse(c.files);
    // Stops here when the load succeeded, since there is then no error text to search.
    ASSERT_FALSE(r.data.has_value());
    for (const std::string& m : c.mentions) {
      // The pieces are looked for separately and in any order, so the wording of a message may
      // change as long as it still names them.
      EXPECT_NE(r.error.find(m), std::string::npos) << "\"" << m << "\" not in: " << r.error;
    }
    // One message, on one line.
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
  }
}

TEST(CatalogueLoad, EmptySlotsAreRemovedAndLaterJobsMoveUp) {
  // Slot 4 (the delivery driver, required by no one) becomes empty, and one more goes at the
  // very end.
  const DesignDataResult r = Parse(Jobs([](json& j) {
    // Set to null, not erased: the later jobs keep their slots in the file, and closing the gap is
    // left to the loader.
    j[4] = nullptr;
    j.push_back(nullptr);
  }));
  ASSERT_TRUE(r.data.has_value()) << r.error;
  const Catalogue& c = r.data->catalogue;
  EXPECT_EQ(c.NumberOfMissingJobs, 2);
  // The file has 67 jobs; one slot is emptied and one empty slot added, so 68 slots less 2 leave
  // 66.
  ASSERT_EQ(c.jobs.size(), 66u);
  for (std::size_t i = 0; i < c.jobs.size(); ++i) EXPECT_EQ(c.jobs[i].JobID, static_cast<int>(i));
  // Slot 3 lies before the gap and keeps its number. The line cook moves from 5 to 4 and the chef
  // from 6 to 5.
  EXPECT_EQ(c.jobs[3].JobTitle, "Barista");
  EXPECT_EQ(c.jobs[4].JobTitle, "Line Cook");
  EXPECT_EQ(c.jobs[5].JobTitle, "Chef");
  // References follow the records, not the old slots.
  EXPECT_EQ(c.jobs[5].RequirementJob, 4);
  // Job 0 lies before the gap, so this reference keeps its number, while the chef's went from 5 to
  // 4 with the line cook.
  EXPECT_EQ(c.jobs[4].RequirementJob, 0);

  // The game numbers its experience and cards by the new ids.
  testing::CareerGame t([&] {
    // Only the catalogue is replaced. WithCatalogue would number the jobs again and reset the
    // missing count, hiding what the loader produced.
    DesignData d = testing::BuiltInData();
    d.catalogue = c;
    return d;
  }());
  EXPECT_EQ(t.jobs().numberOfTotalJobs, 66);
  EXPECT_EQ(t.jobs().Experiance.size(), 66u);
  EXPECT_EQ(t.jobs().JobAt(4).JobTitle, "Line Cook");
  // Opens the job board and runs a frame, so that the labels read below have been drawn.
  t.Show(13);
  // The part-time list no longer holds the delivery driver.
  EXPECT_EQ(t.Label("JobBoard/jobPartTime[2]/nameText"), "Bank Teller");
  // The card finds its required job by id, so a stale id would print another title here. The
  // experience is shown as years and months: 1 year and 6 months is 18 months.
  EXPECT_EQ(t.Label("JobBoard/jobJunior[1]/UpperPanelText"),
            "(Salary : $5.20K / Months)\n(40 Hour / Week)\n\nRequirement: Line Cook (1 Year) & 6 "
            "Month's)\n & Culinary Arts Diploma");
}

TEST(CatalogueLoad, AnEmptySlotBeforeTheStudentKeepsItAtIndexOne) {
  // The null goes into slot 1 and pushes the student to slot 2. Compaction brings it back to 1, so
  // this file is accepted.
  const DesignDataResult r = Parse(Jobs([](json& j) { j.insert(j.begin() + 1, nullptr); }));
  ASSERT_TRUE(r.data.has_value()) << r.error;
  EXPECT_EQ(r.data->catalogue.jobs[1].JobTitle, "Student");
  EXPECT_EQ(r.data->catalogue.NumberOfMissingJobs, 1);
}

// What the rules of the game ask of the catalogue a player gets.
TEST(CatalogueLoad, TheBuiltInCatalogueGivesEveryFieldACareer) {
  const DesignData d = testing::BuiltInData();
  const Catalogue& c = d.catalogue;
  EXPECT_GE(c.jobs.size(), 60u);
  EXPECT_GE(c.courses.size(), 32u);
  EXPECT_EQ(c.NumberOfMissingJobs, 0);
  // Has to hold before course 31 is read by index below.
  ASSERT_EQ(c.DrivingCourse, 31);
  EXPECT_EQ(c.courses[31].CourseTitle, "Driving School");
  // The eight fields are 0 to 7; the student must lie outside them so that the job is not offered.
  EXPECT_FALSE(c.jobs[1].Category2 >= 0 && c.jobs[1].Category2 <= 7);

  for (int field = 0; field < 8; ++field) {
    // A set, so several jobs of one kind count once; each field needs all three kinds.
    std::set<JobType> kinds;
    bool chain = false;
    for (const Job& j : c.jobs) {
      if (j.Category2 != field) continue;
      kinds.insert(j.Category);
      // Looks two steps back: the chef requires the line cook, who requires the dishwasher. The
      // first test guards the index, because a job without a requirement holds a negative number.
      // Id 0 is a real job, hence the comparison with >= 0.
      chain = chain || (j.RequirementJob >= 0 &&
                        c.jobs[static_cast<std::size_t>(j.RequirementJob)].RequirementJob >= 0);
    }
    EXPECT_EQ(kinds.size(), 3u) << "field " << field;
    EXPECT_TRUE(chain) << "field " << field << " has no chain of two prerequisites";
  }
  // Several jobs in every salary band, and some the criminal record does not bar.
  const float bands[] = {0, 5000, 10000, 15000, 20000, 1e30f};
  for (int b = 0; b < 5; ++b) {
    int n = 0;
    for (const Job& j : c.jobs) {
      // The condition adds 1 or 0. Jobs with a negative field are left out, since they are not on
      // offer.
      n += j.Category2 >= 0 && j.Salary >= bands[b] && j.Salary < bands[b + 1];
    }
    EXPECT_GE(n, 3) << "band " << b;
  }
  int lowPaid = 0;
  bool driving = false;
  for (const Job& j : c.jobs) {
    // A salary of 3000 or less stays open to someone with a criminal record, so these jobs are the
    // way back to work after jail.
    lowPaid += j.Category2 >= 0 && j.Salary <= 3000;
    driving = driving || j.DrivingLicenceRequired;
  }
  EXPECT_GE(lowPaid, 8);
  EXPECT_TRUE(driving);
  // Every Master builds on a Bachelor.
  for (const Education& e : c.courses) {
    if (e.Category != EducationType::Master) continue;
    // A Master without a prerequisite would otherwise be used as a negative index on the next
    // line.
    ASSERT_GE(e.RequirementEducation, 0) << e.CourseTitle;
    EXPECT_EQ(c.courses[static_cast<std::size_t>(e.RequirementEducation)].Category,
              EducationType::Bachelor)
        << e.CourseTitle;
  }
}

}  // namespace
}  // namespace orv
