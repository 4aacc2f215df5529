#include "batch/BatchRunner.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <iterator>
#include <utility>
#include <thread>

#include "batch/LifeStats.h"
#include "data/DesignData.h"
#include "engine/device/MemoryStorage.h"
#include "engine/device/WallClock.h"
#include "engine/random/Random.h"
#include "game/Game.h"
#include "save/SaveManager.h"

namespace orv::batch {

namespace {

std::uint64_t Mix(std::uint64_t x) {
  // A 64-bit finaliser: every input bit moves every output bit.
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// More frames than any month takes, a day a frame: a month that does not come in as many
// has a clock that stands still.
constexpr int kFramesPerMonth = 10000;

bool ClockStands(Managers& m) {
  const TimeCode& tc = m.timeCode;
  return tc.CallNow && (tc.isPaused || !(tc.speed > 0.0f));
}

enum class MonthEnd { Begun, Ended, Stalled };

// Runs frames until the next month begins, the life ends or the clock stands still.
MonthEnd NextMonth(Game& game) {
  Managers& m = game.M();
  const auto target = m.events.OnNewMonth.RaisedCount() + 1;
  for (int frame = 0; frame < kFramesPerMonth; ++frame) {
    if (m.player.Health <= 0) return MonthEnd::Ended;
    if (m.events.OnNewMonth.RaisedCount() >= target) return MonthEnd::Begun;
    if (ClockStands(m)) return MonthEnd::Stalled;
    // A frame as long as a day once one is under way; 60 a second until then.
    const double day = game.DayFrameSeconds();
    game.Frame(day > 0.0 ? day : 1.0 / 60.0);
  }
  return m.player.Health <= 0 ? MonthEnd::Ended : MonthEnd::Stalled;
}

// Who the life is: an avatar of the catalogue, a name that fits it and a preference, drawn
// from the life's seed apart from the game's chance.
struct Person {
  std::string name = "Ada";
  int avatar = 1;
  int preference = 1;
};

Person PersonOf(const DesignData& data, std::uint32_t seed) {
  SeededRandom draw(static_cast<std::uint32_t>(Mix(std::uint64_t{seed} + 0x5EEDu) >> 32));
  Person p;
  const auto& avatars = data.AllCharacterAvatars;
  if (!avatars.empty()) {
    const Character& c =
        avatars[static_cast<std::size_t>(draw.Int(0, static_cast<int>(avatars.size())))];
    p.avatar = c.CharacterID;
    const auto& names = c.IsFemale ? data.femaleNames : data.maleNames;
    if (!names.empty())
      p.name = names[static_cast<std::size_t>(draw.Int(0, static_cast<int>(names.size())))];
  }
  // Most lives prefer the other sex; one in ten their own, one in ten either.
  const int k = draw.Int(0, 10);
  p.preference = k == 0 ? 2 : k == 1 ? 3 : 1;
  return p;
}

void KeepSave(Game& game, const std::filesystem::path& path) {
  game.M().saves.Flush();
  auto bytes = game.Files().Read(SaveSystem::kFileName);
  if (!bytes) return;
  (void)Storage(path.parent_path()).WriteAtomic(path.filename().string(), *bytes);
}

}  // namespace

std::uint32_t LifeSeed(std::uint32_t batchSeed, std::int64_t index) {
  const auto key = (std::uint64_t{batchSeed} << 32) ^ Mix(static_cast<std::uint64_t>(index));
  return static_cast<std::uint32_t>(Mix(key) >> 32);
}

std::uint32_t PolicySeed(std::uint32_t lifeSeed) {
  return static_cast<std::uint32_t>(Mix(~std::uint64_t{lifeSeed}) >> 32);
}

LifeRecord PlayLife(const DesignData& data, std::int64_t index, std::uint32_t seed,
                    const std::string& policyName, Policy& policy, std::optional<int> years,
                    const std::filesystem::path* savePath) {
  LifeRecord record;
  record.index = index;
  record.seed = seed;
  record.policy = policyName;

  SeededRandom random(seed);
  SeededRandom policyRandom(PolicySeed(seed));
  FakeWallClock wall;
  Game game(data, random, wall, std::make_unique<MemoryStorage>());
  game.SkipStartUp();
  Managers& m = game.M();
  const Person person = PersonOf(data, seed);
  m.newLife.OnStartFreshGame(person.name, person.avatar, person.preference);

  LifeStats stats(record);
  stats.Begin(m);
  LifeContext life{game, m, policyRandom, 0};
  policy.Act(life);
  stats.Month(m);

  const int months = 12 * std::clamp(years.value_or(kMaxYears), 0, kMaxYears);
  std::string cause = "years";
  for (int month = 1; month <= months; ++month) {
    const MonthEnd end = NextMonth(game);
    if (end != MonthEnd::Begun) {
      cause = end == MonthEnd::Ended ? "health" : "stalled";
      break;
    }
    life.month = month;
    policy.Act(life);
    stats.Month(m);
  }
  if (m.player.Health <= 0) cause = "health";
  stats.End(m, cause);
  if (savePath) KeepSave(game, *savePath);
  return record;
}

Result<std::vector<LifeRecord>> RunBatch(const DesignData& data, const BatchOptions& options) {
  const PolicyMaker make = options.make ? options.make : PolicyMaker(MakePolicy);
  if (options.policies.empty()) return Fail("no policy named");
  for (auto name = options.policies.begin(); name != options.policies.end(); ++name) {
    if (!make(*name)) return Fail("unknown policy \"" + *name + "\"");
    // A policy named twice would play each of its lives twice.
    if (std::find(options.policies.begin(), name, *name) != name)
      return Fail("policy \"" + *name + "\" is named more than once");
  }
  if (options.lives < 0 || options.first < 0) return Fail("a negative number of lives");
  const auto perLife = static_cast<std::int64_t>(options.policies.size());
  if (options.lives > kMaxBatchLives / perLife) {
    return Fail(std::to_string(options.lives) + " lives of " + std::to_string(perLife) +
                (perLife == 1 ? " policy" : " policies") + " are more than a batch plays (" +
                std::to_string(kMaxBatchLives) +
                " in all): play it in pieces with --first and merge them with batch-merge");
  }
  const std::int64_t jobs = options.lives * perLife;
  std::atomic<std::int64_t> next{0};

  int threads =
      options.threads > 0 ? options.threads : static_cast<int>(std::thread::hardware_concurrency());
  threads = static_cast<int>(std::clamp<std::int64_t>(threads, 1, std::max<std::int64_t>(jobs, 1)));
  // Each worker keeps the lives it played; held only as they are played, a stopped batch
  // takes no room for the lives it never began.
  using Played = std::vector<std::pair<std::int64_t, LifeRecord>>;  // by job number
  std::vector<Played> played(static_cast<std::size_t>(threads));

  auto work = [&](Played& mine) {
    // Every life taken is played to its end, so the lives played are the first `next`.
    for (;;) {
      if (options.stop && options.stop()) return;
      const std::int64_t j = next++;
      if (j >= jobs) return;
      const std::int64_t index = options.first + j / perLife;
      const std::string& name = options.policies[static_cast<std::size_t>(j % perLife)];
      auto policy = make(name);
      std::optional<std::filesystem::path> save;
      if (options.keepSaves) {
        save = *options.keepSaves / ("life-" + std::to_string(index) + "-" + name + ".save");
      }
      mine.emplace_back(j, PlayLife(data, index, LifeSeed(options.seed, index), name, *policy, options.years,
                                    save ? &*save : nullptr));
    }
  };

  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t)
    pool.emplace_back(work, std::ref(played[static_cast<std::size_t>(t)]));
  work(played[0]);
  for (auto& t : pool) t.join();
  Played all;
  for (auto& mine : played) std::move(mine.begin(), mine.end(), std::back_inserter(all));
  // In the order of the batch: by life, then by policy as named.
  std::sort(all.begin(), all.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<LifeRecord> records;
  records.reserve(all.size());
  for (auto& [job, record] : all) records.push_back(std::move(record));
  return records;
}

}  // namespace orv::batch
