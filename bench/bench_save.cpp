#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "data/DesignData.h"
#include "engine/device/WallClock.h"
#include "engine/random/Random.h"
#include "game/Game.h"
#include "save/SaveData.h"

namespace {

// A long, full life: 500 contacts, experience in 40 jobs, every array filled.
struct BigLife {
  orv::SeededRandom random{5};
  orv::FakeWallClock wall;
  std::unique_ptr<orv::Game> game;
  BigLife() {
    auto data = orv::LoadDesignData();
    if (!data.data) std::abort();
    game = std::make_unique<orv::Game>(*data.data, random, wall,
                                       std::filesystem::temp_directory_path() / "orvanta-bench");
    auto& c = game->M().characters;
    const std::size_t n = 500;
    c.ContactID.resize(n);
    for (std::size_t i = 0; i < n; ++i) c.ContactID[i] = static_cast<int>(i);
    c.AvatarList.assign(n, 3);
    c.CharacterNames.assign(n, "Morgan Ellery");
    c.partnerPrefrence.assign(n, orv::PartnerPrefrence::Bisexual);
    c.BirthMonths.assign(n, 4);
    c.BirthDates.assign(n, 12);
    c.PregnentCountDown.assign(n, 0);
    c.Age.assign(n, 33);
    c.Strength.assign(n, 64);
    c.CharacterHour.assign(n, 1);
    c.Occupation.assign(n, 5);
    c.MonthlyExpCost.assign(n, 120.0f);
    c.relationType.assign(n, orv::RelationType::Friend);
    c.MonthInRelation.assign(n, 40);
    c.NatureDescription.assign(n, orv::CharacterNature::Happy);
    c.OutOfContacts.assign(n, false);
    c.MakeLovePerMonth.assign(n, 0);
    c.PurposedForRelationship.assign(n, false);
    c.PurposedForMarriage.assign(n, false);
    c.CheapGifted.assign(n, true);
    c.ExpensiveGifted.assign(n, false);
    c.BirthCharThisMonth = {1, 2, 3, 4};
    auto& jobs = game->M().jobs;
    for (int i = 0; i < 40; ++i) jobs.Experiance[static_cast<std::size_t>(i)] = 12 + i;
    jobs.ActiveJobs = {3, 9};
    auto& b = game->M().business;
    b.BusinessIsActive.assign(4, true);
    b.BranchesCount.assign(4, 3);
    b.TotalProfit.assign(4, 1e6f);
  }
};

void BM_SaveBuildEncodeDecode(benchmark::State& state) {
  BigLife life;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto encoded = orv::EncodeSaveData(orv::SaveData::FromGame(life.game->M()), "Orvanta");
    bytes = encoded.size();
    auto decoded = orv::DecodeSaveData(encoded);
    benchmark::DoNotOptimize(decoded);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveBuildEncodeDecode)->Unit(benchmark::kMicrosecond);

}  // namespace
