/*
 * Turns a number into a loot item's picture and dollar value.
 */
#include "crime/heist/MiniGameItem.h"

namespace orv {

void MiniGameItem::ItemDetails(int ValueNum) {
  if (ValueNum < 50) {
    MainItem = Money;
    Value = 5000.0f;
  } else if (ValueNum < 90) {
    MainItem = Gold;
    Value = 10000.0f;
  } else {
    MainItem = Diamond;
    Value = 25000.0f;
  }
}

void MiniGameItem::SetValueOnLoad(int ValueNum) {
  // One sample draw from inside each range of ItemDetails: 65, for instance, gives gold.
  static constexpr int kDraw[] = {5, 65, 95};
  if (ValueNum < 0 || ValueNum > 2) return;
  ItemDetails(kDraw[ValueNum]);
}

}  // namespace orv
