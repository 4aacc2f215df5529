#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/LifeRecord.h"
#include "batch/Policy.h"
#include "engine/base/Result.h"

namespace orv {
struct DesignData;
}

namespace orv::batch {

using PolicyMaker = std::function<std::unique_ptr<Policy>(std::string_view name)>;

// A batch of lives: lives [first, first + lives) by index, each played once by every policy
// named, all of one index with the same seed.
struct BatchOptions {
  std::int64_t first = 0;
  std::int64_t lives = 1;
  std::vector<std::string> policies;
  std::uint32_t seed = 1;
  // Years played from the start of each life; none: until the life ends (at most kMaxYears).
  std::optional<int> years;
  // Lives played at once; 0: one per core. The records do not depend on it.
  int threads = 0;
  // Makes a policy by name (null for a name it does not know); none: MakePolicy.
  PolicyMaker make;
  // When set, each life's last save is written there as life-INDEX-POLICY.save.
  std::optional<std::filesystem::path> keepSaves;
  // Asked before each life is begun: true plays no more lives (a host that is quitting), and
  // the batch is the lives played so far.
  std::function<bool()> stop;
};

// A life that never ends is stopped at this many years.
inline constexpr int kMaxYears = 150;
// The most lives (of all its policies together) one batch plays: their records are held until
// the summary, so a larger batch is split by --first into pieces and merged.
inline constexpr long long kMaxBatchLives = 1000000;

// The seed of life `index` of a batch seeded `batchSeed`; it depends on nothing else.
std::uint32_t LifeSeed(std::uint32_t batchSeed, std::int64_t index);
// The seed of the policy's own chance in a life seeded `lifeSeed`.
std::uint32_t PolicySeed(std::uint32_t lifeSeed);

// Plays one life headless: its own game on the shared design data, seeded chance, a wall
// clock that stands still and saves kept in memory; a day a frame, the policy acting when the
// life begins and at the start of each month, until the life ends or the years are played.
// `savePath`, when set, receives the life's last save.
LifeRecord PlayLife(const DesignData& data, std::int64_t index, std::uint32_t seed,
                    const std::string& policyName, Policy& policy, std::optional<int> years,
                    const std::filesystem::path* savePath = nullptr);

// Plays the batch over the threads asked for. The records come in life index order, the
// policies of one index in the order named. An unknown or repeated policy, or more lives than
// kMaxBatchLives, is refused before any life.
Result<std::vector<LifeRecord>> RunBatch(const DesignData& data, const BatchOptions& options);

}  // namespace orv::batch
