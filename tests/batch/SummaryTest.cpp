/*
 * Checks how life records are reduced to percentiles and then written out. Percentile is tried
 * alone on small lists; Summarize is then fed hand-made lives, and its rows go on to SummaryCsv
 * and SummaryTable. Life builds a record with just the fields the checks need, and Row finds one
 * figure of one policy in the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "batch/Summary.h"

namespace orv::batch {
namespace {

TEST(Summary, PercentilesAreByNearestRank) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::vector<double> values;
    int p;
    std::optional<double> expected;
  };
  // Given in falling order, so the right answers need the values sorted first. For p90 the rank is
  // 90% of 10, the ninth smallest, which is 9.
  const std::vector<double> tens = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
  const Case cases[] = {
      {tens, 10, 1},
      {tens, 50, 5},
      {tens, 90, 9},
      {tens, 100, 10},
      {{3, 1, 2}, 50, 2},
      {{3, 1, 2}, 10, 1},
      {{3, 1, 2}, 90, 3},
      {{1, 2}, 50, 1},  // the rank is rounded up, never between two values
      {{-5}, 10, -5},
      {{-5}, 90, -5},
      {{}, 50, std::nullopt},
      {{nan, 4, nan}, 50, 4},  // what is not a number is left out
      {{nan}, 50, std::nullopt},
      {{1, 2}, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Percentile(c.values, c.p), c.expected) << c.values.size() << " values, p" << c.p;
  }
}

// Without a figure for 25 the snapshot stays unset, as for a life that ended earlier. The end
// snapshot is the same 0.5 in each life.
LifeRecord Life(std::string policy, int age, std::optional<double> at25) {
  LifeRecord r;
  r.policy = std::move(policy);
  r.ageAtEnd = age;
  if (at25) r.at25 = Snapshot{*at25, *at25};
  r.atEnd = Snapshot{0.5, 0.5};
  return r;
}

const SummaryRow& Row(const std::vector<SummaryRow>& rows, const std::string& policy,
                      const std::string& figure) {
  for (const auto& r : rows) {
    if (r.policy == policy && r.figure == figure) return r;
  }
  // Static, because a reference to it is returned. Its count of -1 matches no real row, so a
  // figure that is absent fails the check instead of ending the program.
  static const SummaryRow none{"?", "?", -1, {}, {}, {}};
  return none;
}

TEST(Summary, EachPolicyIsSummarisedOverItsOwnLives) {
  const std::vector<LifeRecord> lives = {Life("worker", 30, 100), Life("idle", 20, std::nullopt),
                                         Life("worker", 70, 300), Life("worker", 50, std::nullopt)};
  const auto rows = Summarize(lives);
  // Every figure of each policy, the policies in the order first met.
  ASSERT_EQ(rows.size() % 2, 0u);
  EXPECT_EQ(rows.front().policy, "worker");
  // Both policies have the same number of figures, so the second one starts at the middle row even
  // though the lives were given mixed.
  EXPECT_EQ(rows[rows.size() / 2].policy, "idle");
  EXPECT_EQ(rows.back().figure, "lifeCoins");

  const SummaryRow& age = Row(rows, "worker", "ageAtEnd");
  EXPECT_EQ(age.lives, 3);
  EXPECT_EQ(age.p10, 30);
  EXPECT_EQ(age.p50, 50);
  EXPECT_EQ(age.p90, 70);
  // A life that did not reach 25 has no figure at 25.
  EXPECT_EQ(Row(rows, "worker", "at25.balance").lives, 2);
  // Two lives reached 25, with 100 and 300. The rank for p90 is 1.8 rounded up to 2, which picks
  // 300.
  EXPECT_EQ(Row(rows, "worker", "at25.balance").p90, 300);
  EXPECT_EQ(Row(rows, "idle", "at25.balance").lives, 0);
  EXPECT_EQ(Row(rows, "idle", "at25.balance").p50, std::nullopt);

  const std::string csv = SummaryCsv(rows);
  // Searching backwards from position 0 can match only at the start, so this tests the header and
  // the first row as a prefix.
  EXPECT_EQ(csv.rfind("policy,figure,lives,p10,p50,p90\nworker,ageAtEnd,3,30.0,50.0,70.0\n", 0), 0u)
      << csv;
  // A figure no life has keeps its row, with a count of 0 and empty cells rather than zeros.
  EXPECT_NE(csv.find("\nidle,at25.balance,0,,,\n"), std::string::npos);
  EXPECT_NE(csv.find("\nidle,atEnd.balance,1,0.5,0.5,0.5\n"), std::string::npos);

  const std::string table = SummaryTable(rows);
  EXPECT_EQ(table.rfind("worker\n", 0), 0u);
  EXPECT_NE(table.find("\nidle\n"), std::string::npos);
}

}  // namespace
}  // namespace orv::batch
