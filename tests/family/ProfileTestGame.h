#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "family/ProfileRules.h"
#include "game/Managers.h"
#include "support/TestGame.h"

namespace orv::testing {

// A headless game with a roster made by hand. Everything the player is told lands in `log`,
// in order: info boxes as "info: ...", short messages as "mini: ...".
struct ProfileTestGame : TestGame {
  // The built-in avatars alternate: even ids are women, odd ids men.
  static constexpr int kWoman = 0;
  static constexpr int kMan = 1;

  struct Tee final : MessageSink {
    explicit Tee(ProfileTestGame& g) : g(g) {}
    void ShowLowInfoBox(const std::optional<std::string>& info) override {
      if (info) g.log.push_back("info: " + *info);
      g.m().dialogs.ShowLowInfoBox(info);
    }
    void ShowMiniDialog(const std::string& msg) override { g.m().dialogs.ShowMiniDialog(msg); }
    ProfileTestGame& g;
  };

  ProfileTestGame() {
    m().dialogs.miniListeners.push_back(
        [this](const std::string& s) { log.push_back("mini: " + s); });
    r().MainCharcter = kMan;
    r().MainSxPrefer = static_cast<int>(PartnerPrefrence::Heterosexual);
  }

  CharacterHolder& r() { return m().characters; }
  Player& p() { return m().player; }
  float& balance() { return m().finance.BankBalance; }

  // Adds someone known for `months`, with a job from the catalogue.
  int Add(const std::string& name, int avatar, RelationType rel, int strength, int months = 0,
          PartnerPrefrence pref = PartnerPrefrence::Heterosexual, int age = 25) {
    r().AddNewCharacter(avatar, name, static_cast<int>(pref), age, strength, 0,
                        static_cast<int>(rel), static_cast<int>(CharacterNature::Happy));
    const int slot = static_cast<int>(r().Strength.size()) - 1;
    r().MonthInRelation[static_cast<std::size_t>(slot)] = months;
    return slot;
  }
  int Strength(int slot) { return r().Strength[static_cast<std::size_t>(slot)]; }
  RelationType Relation(int slot) { return r().relationType[static_cast<std::size_t>(slot)]; }

  SocialDesk Desk() {
    SocialDesk d = SocialDeskOf(m());
    return SocialDesk{d.roster, d.player,  d.avatars, d.jobs,    d.random,
                      tee,      d.balance, d.deduct,  d.gameOver};
  }
  // What was said since the last call.
  std::vector<std::string> Said() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }
  // The info boxes only.
  std::vector<std::string> Infos() {
    std::vector<std::string> out;
    for (const std::string& s : log)
      if (s.rfind("info: ", 0) == 0) out.push_back(s.substr(6));
    return out;
  }

  std::vector<std::string> log;
  Tee tee{*this};
};

}  // namespace orv::testing
