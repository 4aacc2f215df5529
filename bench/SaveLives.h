#pragma once

// The lives the save benchmarks encode and decode: a long, full one (about 60 KB of save)
// and a short one (about 4 KB), the same in bench_save and the reference comparison.

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "data/DesignData.h"
#include "engine/device/WallClock.h"
#include "engine/random/Random.h"
#include "game/Game.h"
#include "save/SaveData.h"

namespace orv::bench {

// A roster of n alike contacts.
struct Contacts {
  std::size_t n;
  int avatar;
  const char* name;
  PartnerPrefrence preference;
  int birthMonth, birthDate, age, strength, hours, job;
  float monthlyCost;
  CharacterNature nature;
  int monthsKnown;
  bool cheapGifted;
};

inline void Fill(CharacterHolder& c, const Contacts& k) {
  const std::size_t n = k.n;
  c.ContactID.resize(n);
  for (std::size_t i = 0; i < n; ++i) c.ContactID[i] = static_cast<int>(i);
  c.AvatarList.assign(n, k.avatar);
  c.CharacterNames.assign(n, k.name);
  c.partnerPrefrence.assign(n, k.preference);
  c.BirthMonths.assign(n, k.birthMonth);
  c.BirthDates.assign(n, k.birthDate);
  c.PregnentCountDown.assign(n, 0);
  c.Age.assign(n, k.age);
  c.Strength.assign(n, k.strength);
  c.CharacterHour.assign(n, k.hours);
  c.Occupation.assign(n, k.job);
  c.MonthlyExpCost.assign(n, k.monthlyCost);
  c.relationType.assign(n, RelationType::Friend);
  c.MonthInRelation.assign(n, k.monthsKnown);
  c.NatureDescription.assign(n, k.nature);
  c.OutOfContacts.assign(n, false);
  c.MakeLovePerMonth.assign(n, 0);
  c.PurposedForRelationship.assign(n, false);
  c.PurposedForMarriage.assign(n, false);
  c.CheapGifted.assign(n, k.cheapGifted);
  c.ExpensiveGifted.assign(n, false);
}

// A game on the built-in data, for the lives below.
inline std::unique_ptr<Game> BenchGame(Random& random, WallClock& wall) {
  auto data = LoadDesignData();
  if (!data.data) std::abort();
  return std::make_unique<Game>(*data.data, random, wall,
                                std::filesystem::temp_directory_path() / "orvanta-bench");
}

// A long, full life: 500 contacts, experience in 40 jobs, every array filled.
struct BigLife {
  SeededRandom random{5};
  FakeWallClock wall;
  std::unique_ptr<Game> game = BenchGame(random, wall);
  BigLife() {
    auto& c = game->M().characters;
    Fill(c, {500, 3, "Morgan Ellery", PartnerPrefrence::Bisexual, 4, 12, 33, 64, 1, 5, 120.0f,
             CharacterNature::Happy, 40, true});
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

// A short life: a fresh game with a few contacts.
struct ShortLife {
  SeededRandom random{7};
  FakeWallClock wall;
  std::unique_ptr<Game> game = BenchGame(random, wall);
  ShortLife() {
    Fill(game->M().characters, {6, 2, "Robin Ashdown", PartnerPrefrence::Heterosexual, 7, 3, 41, 50,
                                0, 2, 30.0f, CharacterNature::Sad, 5, false});
  }
};

// The library name the game writes.
inline const std::string kLibrary = "Orvanta";

}  // namespace orv::bench
