/*
 * Holds the gift table and the lookups by gift number, along with the step that gives a gift and
 * the choice of panel by age.
 */
#include "family/GiftRules.h"

namespace orv {

namespace {

struct Gift {
  const char* image;
  float price;
  int strength;
};
constexpr Gift kGifts[kGiftCount] = {
    {"Book", 20.0f, 2},       {"VideoGameTitle", 50.0f, 5}, {"WirelessEarphones", 200.0f, 15},
    {"GiftCard", 500.0f, 30}, {"DiamondRing", 5000.0f, 80}, {"Car", 30000.0f, 80},
};

bool Known(int gift) { return gift >= 1 && gift <= kGiftCount; }

}  // namespace

// Gift n sits at index n - 1, so Known must pass before the table is read: gift 4 reads entry 3, a
// price of 500.
float GiftPrice(int gift) { return Known(gift) ? kGifts[gift - 1].price : 0.0f; }
int GiftStrength(int gift) { return Known(gift) ? kGifts[gift - 1].strength : 0; }
const char* GiftImage(int gift) { return Known(gift) ? kGifts[gift - 1].image : ""; }

void GiveGift(SocialDesk& d, int slot, float cost, int gain) {
  d.deduct(cost);
  d.roster.IncrementRelationshipStrength(slot, gain);
}

int GiftPanelForAge(int age) {
  if (age <= 10) return 0;
  if (age <= 17) return 1;
  return 2;
}

}  // namespace orv
