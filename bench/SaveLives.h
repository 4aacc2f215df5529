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

// A long, full life: 500 contacts, experience in 40 jobs, every array filled.
struct BigLife {
  SeededRandom random{5};
  FakeWallClock wall;
  std::unique_ptr<Game> game;
  BigLife() {
    auto data = LoadDesignData();
    if (!data.data) std::abort();
    game = std::make_unique<Game>(*data.data, random, wall,
                                  std::filesystem::temp_directory_path() / "orvanta-bench");
    auto& c = game->M().characters;
    const std::size_t n = 500;
    c.ContactID.resize(n);
    for (std::size_t i = 0; i < n; ++i) c.ContactID[i] = static_cast<int>(i);
    c.AvatarList.assign(n, 3);
    c.CharacterNames.assign(n, "Morgan Ellery");
    c.partnerPrefrence.assign(n, PartnerPrefrence::Bisexual);
    c.BirthMonths.assign(n, 4);
    c.BirthDates.assign(n, 12);
    c.PregnentCountDown.assign(n, 0);
    c.Age.assign(n, 33);
    c.Strength.assign(n, 64);
    c.CharacterHour.assign(n, 1);
    c.Occupation.assign(n, 5);
    c.MonthlyExpCost.assign(n, 120.0f);
    c.relationType.assign(n, RelationType::Friend);
    c.MonthInRelation.assign(n, 40);
    c.NatureDescription.assign(n, CharacterNature::Happy);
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

// A short life: a fresh game with a few contacts.
struct ShortLife {
  SeededRandom random{7};
  FakeWallClock wall;
  std::unique_ptr<Game> game;
  ShortLife() {
    auto data = LoadDesignData();
    if (!data.data) std::abort();
    game = std::make_unique<Game>(*data.data, random, wall,
                                  std::filesystem::temp_directory_path() / "orvanta-bench");
    auto& c = game->M().characters;
    const std::size_t n = 6;
    c.ContactID.resize(n);
    for (std::size_t i = 0; i < n; ++i) c.ContactID[i] = static_cast<int>(i);
    c.AvatarList.assign(n, 2);
    c.CharacterNames.assign(n, "Robin Ashdown");
    c.partnerPrefrence.assign(n, PartnerPrefrence::Heterosexual);
    c.BirthMonths.assign(n, 7);
    c.BirthDates.assign(n, 3);
    c.PregnentCountDown.assign(n, 0);
    c.Age.assign(n, 41);
    c.Strength.assign(n, 50);
    c.CharacterHour.assign(n, 0);
    c.Occupation.assign(n, 2);
    c.MonthlyExpCost.assign(n, 30.0f);
    c.relationType.assign(n, RelationType::Friend);
    c.MonthInRelation.assign(n, 5);
    c.NatureDescription.assign(n, CharacterNature::Sad);
    c.OutOfContacts.assign(n, false);
    c.MakeLovePerMonth.assign(n, 0);
    c.PurposedForRelationship.assign(n, false);
    c.PurposedForMarriage.assign(n, false);
    c.CheapGifted.assign(n, false);
    c.ExpensiveGifted.assign(n, false);
  }
};

// The library name the game writes.
inline const std::string kLibrary = "Orvanta";

}  // namespace orv::bench
