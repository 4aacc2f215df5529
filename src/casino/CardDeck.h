#pragma once

#include <array>
#include <string>
#include <vector>

namespace orv {

// A card's suit; `None` marks an empty entry of the cards on the table.
enum class CardType { Heart = 1, Spade = 2, Diamond = 3, Club = 4, None = 5 };

// One picture of the deck: the suit it shows and the rank in its corners.
struct CardFace {
  CardType suit = CardType::Heart;
  std::string rank;
  std::string sprite;  // "card/<suit>/<rank>", the back is "card/back"
};

// The card pictures, one list of 13 per suit indexed by rank index (which rank each index
// shows is design data).
class CardDeck {
 public:
  static constexpr int kRanks = 13;

  // faces: the rank text of each index, the same for every suit.
  explicit CardDeck(const std::array<std::string, kRanks>& faces);

  // An index outside 0..12 gives the heart at index 1; a suit other than spade, diamond and
  // club gives the hearts.
  const CardFace& GetCard(CardType type, int CardNumber) const;

  std::vector<CardFace> Heart;
  std::vector<CardFace> Spade;
  std::vector<CardFace> Diamonds;
  std::vector<CardFace> Club;
  CardFace CardBack;
};

}  // namespace orv
