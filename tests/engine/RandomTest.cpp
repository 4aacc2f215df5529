/*
 * Checks two sources of random numbers: one that computes its draws from a seed, and one that
 * hands out queued values first and then draws from a seeded fallback. Int ranges exclude their
 * upper end, Float ranges include it, and an empty range answers its lower end. Draws advance a
 * shared state, so tests that compare two generators make the same calls on both in the same
 * order. The scripted source is compared with a plain one on the same seed, which shows whether
 * queued or refused values disturbed the fallback.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/random/Random.h"

namespace orv {
namespace {

TEST(SeededRandom, TheSameSeedGivesTheSameSequence) {
  SeededRandom a(42);
  SeededRandom b(42);
  SeededRandom other(43);
  std::vector<int> first;
  int differences = 0;
  for (int i = 0; i < 200; ++i) {
    const int x = a.Int(0, 1 << 30);
    first.push_back(x);
    EXPECT_EQ(x, b.Int(0, 1 << 30));
    differences += x != other.Int(0, 1 << 30);
    EXPECT_EQ(a.Float(-3.0f, 3.0f), b.Float(-3.0f, 3.0f));
    // The result is dropped; the draw keeps this generator making the same calls as the other two.
    other.Float(-3.0f, 3.0f);
  }
  // Two seeds may agree on a draw by chance, so a few matches out of 200 are let through.
  EXPECT_GT(differences, 190);

  // Seeding again starts the sequence over.
  a.Seed(42);
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(a.Int(0, 1 << 30), first[static_cast<std::size_t>(i)]);
    // The recorded ints had a Float draw after each one, so the replay needs it too to stay in
    // step.
    a.Float(-3.0f, 3.0f);
  }
}

// Saved games and scenario scripts replay on other machines, so the sequence for a seed is
// pinned down here.
TEST(SeededRandom, TheSequenceForASeedIsFixed) {
  SeededRandom r(12345);
  std::vector<int> ints;
  for (int i = 0; i < 5; ++i) ints.push_back(r.Int(0, 1000));
  EXPECT_EQ(ints, (std::vector<int>{690, 381, 685, 553, 284}));

  SeededRandom f(12345);
  // Compared exactly, not nearly: nine significant digits are enough to name one float.
  EXPECT_EQ(f.Float(0.0f, 1.0f), 0.929616094f);
  EXPECT_EQ(f.Float(0.0f, 1.0f), 0.890154719f);
  EXPECT_EQ(f.Float(0.0f, 1.0f), 0.316375583f);

  SeededRandom g(1);
  EXPECT_EQ(g.Int(-50, 50), -5);
  EXPECT_EQ(g.Int(1, 7), 6);
}

struct IntRange {
  int lo, hi;
};

TEST(SeededRandom, IntStaysInTheHalfOpenRangeAndReachesBothEnds) {
  const IntRange ranges[] = {{0, 1}, {0, 2}, {-5, 5}, {10, 13}, {-3, -1}, {INT_MAX - 2, INT_MAX}};
  SeededRandom r(7);
  for (const IntRange& range : ranges) {
    SCOPED_TRACE(testing::Message() << "[" << range.lo << ", " << range.hi << ")");
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = r.Int(range.lo, range.hi);
      ASSERT_GE(v, range.lo);
      ASSERT_LT(v, range.hi);
      seen.insert(v);
    }
    // With the bounds asserted above, a full count means every value came up: {-5, 5} must give
    // ten different ones, -5 to 4.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(range.hi - range.lo));
  }

  // The widest range there is stays in range and is spread over both signs.
  int negative = 0;
  for (int i = 0; i < 2000; ++i) {
    // The width of this range, 2^32 - 1, does not fit in an int, so a plain hi - lo would
    // overflow.
    const int v = r.Int(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
    negative += v < 0;
  }
  // About 1000 of the 2000 draws should be negative; the limits lie some nine standard deviations
  // away.
  EXPECT_GT(negative, 800);
  EXPECT_LT(negative, 1200);
}

TEST(SeededRandom, AnEmptyRangeAnswersItsLowerEnd) {
  SeededRandom r(3);
  EXPECT_EQ(r.Int(5, 5), 5);
  // An upper end below the lower one counts as empty too; the ends are not swapped.
  EXPECT_EQ(r.Int(5, -2), 5);
  EXPECT_EQ(r.Float(2.5f, 2.5f), 2.5f);
  EXPECT_EQ(r.Float(2.5f, -1.0f), 2.5f);
}

struct FloatRange {
  float lo, hi;
};

TEST(SeededRandom, FloatStaysWithinTheClosedRangeAndCoversIt) {
  const FloatRange ranges[] = {
      {0.0f, 1.0f}, {-1.0f, 1.0f}, {100.0f, 100.5f}, {-1e6f, 1e6f}, {0.1f, 0.2f}, {-7.0f, -6.0f},
  };
  SeededRandom r(11);
  for (const FloatRange& range : ranges) {
    SCOPED_TRACE(testing::Message() << "[" << range.lo << ", " << range.hi << "]");
    float least = std::numeric_limits<float>::max();
    // lowest(), not min(): min() is the smallest positive float, and no draw from -7 to -6 would
    // ever replace it.
    float most = std::numeric_limits<float>::lowest();
    for (int i = 0; i < 5000; ++i) {
      const float v = r.Float(range.lo, range.hi);
      ASSERT_GE(v, range.lo);
      ASSERT_LE(v, range.hi);
      least = std::min(least, v);
      most = std::max(most, v);
    }
    const float span = range.hi - range.lo;
    // Some 50 of 5000 even draws fall in the last hundredth at either end; for 100 to 100.5 the
    // least must be below 100.005.
    EXPECT_LT(least, range.lo + 0.01f * span);
    EXPECT_GT(most, range.hi - 0.01f * span);
  }
}

TEST(ScriptedRandom, QueuedValuesComeFirstThenTheSeededFallback) {
  ScriptedRandom scripted(99);
  SeededRandom plain(99);
  scripted.Push(3);
  scripted.Push(0.25);
  scripted.Push(-4);
  EXPECT_EQ(scripted.Queued(), 3u);

  EXPECT_EQ(scripted.Int(0, 10), 3);
  EXPECT_EQ(scripted.Float(0.0f, 1.0f), 0.25f);
  EXPECT_EQ(scripted.Int(-4, 0), -4);
  EXPECT_EQ(scripted.Queued(), 0u);

  // Queued draws do not use up the fallback's sequence.
  for (int i = 0; i < 20; ++i) {
    // Equal from the first draw on, so the three queued answers left the fallback at its start.
    EXPECT_EQ(scripted.Int(0, 1000), plain.Int(0, 1000));
    EXPECT_EQ(scripted.Float(-1.0f, 1.0f), plain.Float(-1.0f, 1.0f));
  }
  EXPECT_TRUE(scripted.TakeErrors().empty());

  scripted.Push(1);
  scripted.Push(2);
  scripted.ClearQueue();
  EXPECT_EQ(scripted.Queued(), 0u);
  scripted.Seed(5);
  SeededRandom reseeded(5);
  EXPECT_EQ(scripted.Int(0, 1000), reseeded.Int(0, 1000));
}

TEST(ScriptedRandom, QueuedValuesAtTheEdgesOfTheRangeAreTaken) {
  ScriptedRandom r;
  for (double v : {0.0, 9.0, 5.0, 0.0, 1.0, 2.0}) r.Push(v);
  EXPECT_EQ(r.Int(0, 10), 0);
  EXPECT_EQ(r.Int(0, 10), 9);
  // No value lies in [5, 5), yet a queued 5 is taken without an error because it is what an empty
  // range answers.
  EXPECT_EQ(r.Int(5, 5), 5);  // an empty range takes its lower end
  EXPECT_EQ(r.Float(0.0f, 1.0f), 0.0f);
  EXPECT_EQ(r.Float(0.0f, 1.0f), 1.0f);
  EXPECT_EQ(r.Float(2.0f, 2.0f), 2.0f);
  EXPECT_TRUE(r.TakeErrors().empty());
}

struct BadValue {
  const char* what;
  bool isInt;
  double value;
  float lo, hi;
};

TEST(ScriptedRandom, AQueuedValueOutsideTheRangeIsAnErrorAndTheDrawFallsBack) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const BadValue cases[] = {
      {"int at the excluded upper end", true, 10, 0, 10},
      {"int below", true, -1, 0, 10},
      {"int not whole", true, 2.5, 0, 10},
      {"int NaN", true, nan, 0, 10},
      {"int for an empty range", true, 6, 5, 5},
      {"float above", false, 1.5, 0, 1},
      {"float below", false, -0.25, 0, 1},
      {"float NaN", false, nan, 0, 1},
  };
  for (const BadValue& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedRandom scripted(21);
    SeededRandom plain(21);
    scripted.Push(c.value);
    if (c.isInt) {
      const int lo = static_cast<int>(c.lo);
      const int hi = static_cast<int>(c.hi);
      // The first draw shows that the refused value gives way to the fallback's own, the second
      // that the fallback moved on by just one draw. For the empty range both sides answer 5
      // anyway, so there the error count is the real check.
      EXPECT_EQ(scripted.Int(lo, hi), plain.Int(lo, hi));
      EXPECT_EQ(scripted.Int(lo, hi), plain.Int(lo, hi));
    } else {
      EXPECT_EQ(scripted.Float(c.lo, c.hi), plain.Float(c.lo, c.hi));
      EXPECT_EQ(scripted.Float(c.lo, c.hi), plain.Float(c.lo, c.hi));
    }
    EXPECT_EQ(scripted.Queued(), 0u);
    EXPECT_EQ(scripted.TakeErrors().size(), 1u);
    EXPECT_TRUE(scripted.TakeErrors().empty());
  }
}

TEST(ScriptedRandom, ErrorsAreKeptOldestFirstUntilTaken) {
  ScriptedRandom r;
  r.Push(17);
  r.Push(4);
  r.Push(-3);
  // 17 is refused here, 4 is taken by the next draw, and -3 is refused by the Float, which leaves
  // two errors.
  r.Int(0, 10);
  r.Int(0, 10);
  r.Float(0.0f, 1.0f);
  const std::vector<std::string> errors = r.TakeErrors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("17"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("-3"), std::string::npos) << errors[1];
  EXPECT_TRUE(r.TakeErrors().empty());
}

}  // namespace
}  // namespace orv
