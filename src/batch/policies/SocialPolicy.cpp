#include <algorithm>

#include "batch/policies/Plays.h"
#include "batch/policies/Policies.h"
#include "family/ChildRules.h"
#include "family/ChildScreens.h"
#include "family/ContactRules.h"
#include "family/GiftRules.h"
#include "family/ProfileRules.h"
#include "family/SearchScreen.h"
#include "game/Managers.h"

namespace orv::batch {

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// Plays as the diligent policy does, and beside it makes friends, courts one of them, marries
// and has children (or adopts them where the couple cannot have their own).
class SocialPolicy final : public Policy {
 public:
  void Act(LifeContext& life) override {
    diligent_->Act(life);
    plays::Groom(life);
    SocialDesk d = SocialDeskOf(life.m);
    MakeFriends(life.m, d);
    SpendTime(life.m);
    Court(d);
    HaveChildren(life.m, d);
    KeepPartner(d);
  }

 private:
  static constexpr int kFriends = 4;
  static constexpr int kBrowses = 5;  // profiles looked at a month
  static constexpr int kChildren = 2;
  static constexpr int kLooksForLove = 34;  // what a yes to a relationship needs

  static bool Adult(const CharacterHolder& r, int slot) {
    return r.relationType[At(slot)] != RelationType::Chiild;
  }
  static bool Romantic(const SocialDesk& d, int slot) {
    const CharacterHolder& r = d.roster;
    const auto sense =
        SenseOf(r.relationType[At(slot)], !PlayerIsFemale(d), r.MainSxPrefer,
                !SlotIsFemale(d, slot), static_cast<int>(r.partnerPrefrence[At(slot)]));
    return sense == RelationSense::RomanticPosible;
  }
  // Someone is a girlfriend, boyfriend or spouse.
  static int Partner(const CharacterHolder& r) {
    for (int i = 0; i < r.Count(); ++i) {
      const RelationType t = r.relationType[At(i)];
      if (r.InContact(i) && (t == RelationType::InRelationShip || t == RelationType::LifePartner))
        return i;
    }
    return -1;
  }

  void MakeFriends(Managers& m, SocialDesk& d) {
    if (!m.search) return;
    const CharacterHolder& r = d.roster;
    auto count = [&](bool romanticOnly) {
      int n = 0;
      for (int i = 0; i < r.Count(); ++i) {
        if (!r.InContact(i) || !Adult(r, i)) continue;
        if (!romanticOnly || Romantic(d, i)) ++n;
      }
      return n;
    };
    // A life without a partner keeps meeting people until one of them could be more.
    const bool lookingForLove = Partner(r) < 0 && count(true) == 0;
    if (count(false) >= kFriends && !lookingForLove) return;
    for (int browse = 0; browse < kBrowses && r.MaxFriendSearchPerMonth > 0; ++browse) {
      m.search->NextProfileButton();
      const SearchProfile& p = m.search->state.profile;
      if (Appeal(m.player, m.finance.BankBalance) > 40) {
        m.search->SendFriendRequest();
        return;
      }
      // The profile shows the IQ and looks it asks for.
      if (m.player.Smart >= p.minIQ && m.player.Looks >= p.minLooks) {
        m.search->FriendRequestSentNew();
        return;
      }
    }
  }

  // Hours a week for each tie, the closest first, as the week leaves room.
  void SpendTime(Managers& m) {
    CharacterHolder& r = m.characters;
    auto wanted = [](RelationType t) {
      switch (t) {
        case RelationType::LifePartner:
        case RelationType::InRelationShip:
          return 3;
        case RelationType::Friend:
        case RelationType::Chiild:
          return 1;
        default:
          return 0;
      }
    };
    std::vector<int> slots;
    for (int i = 0; i < r.Count(); ++i) {
      if (r.InContact(i) && wanted(r.relationType[At(i)]) > r.CharacterHour[At(i)])
        slots.push_back(i);
    }
    std::stable_sort(slots.begin(), slots.end(), [&](int a, int b) {
      return wanted(r.relationType[At(a)]) > wanted(r.relationType[At(b)]);
    });
    for (int slot : slots) {
      const int want = wanted(r.relationType[At(slot)]);
      const int more = want - r.CharacterHour[At(slot)];
      if (m.week.FreeHours() < more) continue;
      BookTime(r, m.player.WeekTime, slot, want);
    }
  }

  void Court(SocialDesk& d) {
    CharacterHolder& r = d.roster;
    const int partner = Partner(r);
    if (partner >= 0) {
      if (r.relationType[At(partner)] == RelationType::InRelationShip &&
          r.Strength[At(partner)] > 60 && r.MonthInRelation[At(partner)] > 24) {
        ProposeMarriage(d, partner);
      }
      return;
    }
    if (d.player.Looks < kLooksForLove) return;
    for (int i = 0; i < r.Count(); ++i) {
      if (!r.InContact(i) || !Romantic(d, i)) continue;
      if (r.Strength[At(i)] > 60 && r.MonthInRelation[At(i)] > 12) {
        GetInRelationship(d, i);
        return;
      }
    }
  }

  void HaveChildren(Managers& m, SocialDesk& d) {
    CharacterHolder& r = d.roster;
    if (!r.PlayerIsMarried || !r.Has(r.partnerID) || r.ChildCount >= kChildren) return;
    const bool expecting = r.PlayerIsPregnent > 0 || r.PendingBirths() > 0 ||
                           std::any_of(r.PregnentCountDown.begin(), r.PregnentCountDown.end(),
                                       [](int c) { return c > 0; });
    if (expecting || r.TryingForChild) return;
    if (PlayerIsFemale(d) != SlotIsFemale(d, r.partnerID)) {
      TryForChildren(r, r.partnerID);
      return;
    }
    // A couple of one sex adopts, once the month's income is above its expense.
    if (!m.adoption || m.player.age < kMinAdoptionAge) return;
    if (m.finance.totalIncome <= m.finance.totalExpense) return;
    m.adoption->NextProfile();
    m.adoption->AdoptNow();
  }

  // A small gift when the partner's tie weakens.
  void KeepPartner(SocialDesk& d) {
    const int partner = Partner(d.roster);
    if (partner < 0 || d.roster.Strength[At(partner)] >= 70) return;
    constexpr int kBook = 1;
    if (d.balance < 10.0f * GiftPrice(kBook)) return;
    GiveGift(d, partner, GiftPrice(kBook), GiftStrength(kBook));
  }

  std::unique_ptr<Policy> diligent_ = MakeDiligentPolicy();
};

}  // namespace

std::unique_ptr<Policy> MakeSocialPolicy() { return std::make_unique<SocialPolicy>(); }

}  // namespace orv::batch
