/*
 * Plays small batches through RunBatch and checks their order, their repeatability, their saves
 * and the requests they refuse. Each index is played once by each policy, so a batch of n lives
 * here gives 2n records, idle before worker, and the tests find records by that position. Lines
 * turns records into text so that whole runs can be compared at once.
 */
#include <gtest/gtest.h>

#include <string>

#include "batch/BatchRunner.h"
#include "batch/LifeJson.h"
#include "batch/TestPolicies.h"
#include "engine/device/MemoryStorage.h"
#include "save/SaveData.h"
#include "save/SaveManager.h"
#include "support/ScratchDir.h"

namespace orv::batch {
namespace {

using testing::Data;
using testing::MakeTestPolicy;

// The tests count on these values: the order of the policies decides which record is which, and
// the seed 7 is repeated where expected life seeds are worked out. MakeTestPolicy turns the names
// into policies.
BatchOptions Options(std::int64_t first, std::int64_t lives, int years, int threads) {
  BatchOptions o;
  o.first = first;
  o.lives = lives;
  o.policies = {"idle", "worker"};
  o.seed = 7;
  o.years = years;
  o.threads = threads;
  o.make = MakeTestPolicy;
  return o;
}

std::string Lines(const std::vector<LifeRecord>& lives) {
  std::string out;
  for (const auto& r : lives) out += LifeJsonLine(r) + "\n";
  return out;
}

// The same batch on one thread and on four must give identical text, whichever life finishes
// first. Record 5, for example, is index 2 played by worker.
TEST(BatchRunner, RecordsComeInIndexOrderWhateverTheThreads) {
  auto one = RunBatch(Data(), Options(0, 4, 2, 1));
  auto four = RunBatch(Data(), Options(0, 4, 2, 4));
  ASSERT_TRUE(one.ok()) << one.error();
  ASSERT_TRUE(four.ok()) << four.error();
  ASSERT_EQ(one->size(), 8u);
  EXPECT_EQ(Lines(*one), Lines(*four));
  for (std::size_t i = 0; i < one->size(); ++i) {
    const LifeRecord& r = (*one)[i];
    EXPECT_EQ(r.index, static_cast<std::int64_t>(i / 2));
    EXPECT_EQ(r.policy, i % 2 ? "worker" : "idle");
    // The seed comes from the index alone, so both policies of an index play from the same one.
    EXPECT_EQ(r.seed, LifeSeed(7, r.index));
  }
}

// A batch can be played in pieces: index 2 played alone must match index 2 of the whole run, which
// stands at records 4 and 5.
TEST(BatchRunner, ALifeDependsOnlyOnTheBatchSeedAndItsIndex) {
  auto whole = RunBatch(Data(), Options(0, 3, 2, 2));
  auto piece = RunBatch(Data(), Options(2, 1, 2, 1));
  ASSERT_TRUE(whole.ok() && piece.ok());
  ASSERT_EQ(piece->size(), 2u);
  EXPECT_EQ(Lines({(*whole)[4], (*whole)[5]}), Lines(*piece));
  // Neighbouring indexes and seeds give different lives.
  EXPECT_NE(LifeSeed(7, 0), LifeSeed(7, 1));
  EXPECT_NE(LifeSeed(7, 0), LifeSeed(8, 0));
  // The policy's seed must differ from the life's, or its choices would start from the same random
  // sequence as the game.
  EXPECT_NE(LifeSeed(7, 0), PolicySeed(LifeSeed(7, 0)));
}

// A life starts at 18, so three years end it at 21 with balances for 18, 19, 20 and 21. The cause
// "years" marks a life stopped by the limit.
TEST(BatchRunner, YearsStopALifeAliveWithABalanceForEachBirthday) {
  auto run = RunBatch(Data(), Options(0, 1, 3, 1));
  ASSERT_TRUE(run.ok());
  const LifeRecord& worker = (*run)[1];
  EXPECT_EQ(worker.cause, "years");
  EXPECT_EQ(worker.ageAtEnd, 21);
  EXPECT_EQ(worker.balanceByAge.size(), 4u);
  EXPECT_TRUE(worker.at25 == std::nullopt);
  // The job taken through the career rule is seen: a salary, and no month without it.
  EXPECT_GT(worker.bestSalary, 0.0);
  EXPECT_FALSE(worker.bestJob.empty());
  EXPECT_EQ(worker.monthsUnemployed, 0);
  // The idle life never works, whenever it ends; every life has a balance per birthday.
  const LifeRecord& idle = (*run)[0];
  EXPECT_EQ(idle.bestSalary, 0.0);
  EXPECT_GT(idle.monthsUnemployed, 0);
  for (const LifeRecord& r : *run) {
    // The starting age has a balance too, hence 17 and not 18: an end at 21 gives 4.
    EXPECT_EQ(r.balanceByAge.size(), static_cast<std::size_t>(r.ageAtEnd - 17)) << r.policy;
  }
}

// The file names carry the life's index, 3 here because the batch starts there, and the policy, so
// two policies on one index do not overwrite each other.
TEST(BatchRunner, SavesAreWrittenOnlyWhenAsked) {
  orv::testing::TempDir dir;
  BatchOptions o = Options(3, 1, 1, 1);
  o.keepSaves = dir.path;
  ASSERT_TRUE(RunBatch(Data(), o).ok());
  EXPECT_EQ(orv::testing::EntryNames(dir.path),
            (std::vector<std::string>{"life-3-idle.save", "life-3-worker.save"}));
  // The file is the game's own save of that life.
  Storage files(dir.path);
  auto bytes = files.Read("life-3-worker.save");
  ASSERT_TRUE(bytes.ok());
  MemoryStorage memory;
  // LoadGame is given a storage and no file name, so the bytes are stored again under the game's
  // own save name first.
  ASSERT_TRUE(memory.WriteAtomic(SaveSystem::kFileName, *bytes).ok());
  SaveData save;
  const auto loaded = SaveSystem::LoadGame(memory, Data().catalogue, save);
  EXPECT_EQ(loaded.result, SaveSystem::LoadResult::Loaded) << loaded.error;
}

TEST(BatchRunner, RefusesWhatItCannotPlay) {
  struct Case {
    const char* what;
    BatchOptions options;
    const char* error;
  };
  BatchOptions unknown = Options(0, 1, 1, 1);
  unknown.policies = {"idle", "gambler"};
  BatchOptions none = Options(0, 1, 1, 1);
  none.policies.clear();
  BatchOptions negative = Options(-1, 1, 1, 1);
  BatchOptions twice = Options(0, 1, 1, 1);
  // The repeated name is not next to the first one, so comparing neighbours would not find it.
  twice.policies = {"idle", "worker", "idle"};
  // The top of what --lives takes, and one life over what a batch holds: refused before
  // anything is kept for them.
  BatchOptions huge = Options(0, std::int64_t{1} << 40, 1, 1);
  // The limit counts lives times policies: with two policies, 500,001 lives make 1,000,002, just
  // past the 1,000,000 allowed.
  BatchOptions over = Options(0, kMaxBatchLives / 2 + 1, 1, 1);
  const Case cases[] = {
      {"policy twice", twice, "policy \"idle\" is named more than once"},
      {"huge", huge,
       "1099511627776 lives of 2 policies are more than a batch plays (1000000 in all): play it "
       "in pieces with --first and merge them with batch-merge"},
      {"one over", over,
       "500001 lives of 2 policies are more than a batch plays (1000000 in all): play it in "
       "pieces with --first and merge them with batch-merge"},
      {"unknown policy", unknown, "unknown policy \"gambler\""},
      {"no policy", none, "no policy named"},
      {"negative first", negative, "a negative number of lives"},
  };
  for (const Case& c : cases) {
    auto run = RunBatch(Data(), c.options);
    ASSERT_FALSE(run.ok()) << c.what;
    // The whole message is compared, so a change of wording in the runner has to be made here as
    // well.
    EXPECT_EQ(run.error(), c.error) << c.what;
  }
}

}  // namespace
}  // namespace orv::batch
