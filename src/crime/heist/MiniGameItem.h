#pragma once

namespace orv {

// The picture a loot item shows.
enum class LootPicture { None, Money, Gold, Diamond };

// One loot item on a heist map. Its kind and value are drawn each time it is shown, so
// every heist re-rolls the loot.
class MiniGameItem {
 public:
  // Sets the picture and value from a number 0 to 99: below 50 money ($5,000), 50 to 89
  // gold ($10,000), 90 and above a diamond ($25,000).
  void ItemDetails(int ValueNum);
  // The three kinds by index: 0 money, 1 gold, 2 diamond (another index changes nothing).
  void SetValueOnLoad(int ValueNum);

  static constexpr LootPicture Money = LootPicture::Money;
  static constexpr LootPicture Gold = LootPicture::Gold;
  static constexpr LootPicture Diamond = LootPicture::Diamond;

  LootPicture MainItem = LootPicture::None;
  float Value = 0.0f;  // dollars
};

}  // namespace orv
