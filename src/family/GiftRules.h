#pragma once

#include "family/ProfileRules.h"

namespace orv {

// The six gifts, 1 to 6: a book, a video game, earphones, a gift card, a diamond ring, a car.
inline constexpr int kGiftCount = 6;
float GiftPrice(int gift);        // 0 outside 1..6
int GiftStrength(int gift);       // 0 outside 1..6
const char* GiftImage(int gift);  // the picture's name, empty outside 1..6

// Gives a gift of this price and gain: paid only when the balance covers it, and the strength
// rises (with its short message) either way.
void GiveGift(SocialDesk& d, int slot, float cost, int gain);

// Which of the three gift panels a child row opens, by age: 0 children (up to 10), 1
// teenagers (11 to 17), 2 adults.
int GiftPanelForAge(int age);

}  // namespace orv
