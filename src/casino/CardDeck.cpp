/*
 * Builds the four suit lists from one shared set of rank texts, then finds a picture by suit and
 * rank index.
 */
#include "casino/CardDeck.h"

namespace orv {

namespace {
std::vector<CardFace> SuitList(CardType suit, const char* name,
                               const std::array<std::string, CardDeck::kRanks>& faces) {
  std::vector<CardFace> list;
  for (int i = 0; i < CardDeck::kRanks; ++i) {
    // Entries are added in index order, so a list position is the rank index GetCard takes.
    list.push_back({suit, faces[static_cast<std::size_t>(i)],
                    std::string("card/") + name + "/" + faces[static_cast<std::size_t>(i)]});
  }
  return list;
}
}  // namespace

CardDeck::CardDeck(const std::array<std::string, kRanks>& faces)
    : Heart(SuitList(CardType::Heart, "heart", faces)),
      Spade(SuitList(CardType::Spade, "spade", faces)),
      Diamonds(SuitList(CardType::Diamond, "diamond", faces)),
      Club(SuitList(CardType::Club, "club", faces)),
      CardBack{CardType::None, "", "card/back"} {}

const CardFace& CardDeck::GetCard(CardType type, int CardNumber) const {
  // Tested before the cast, because a negative number such as the -1 of an undrawn card would
  // become a huge index.
  if (CardNumber < 0 || CardNumber >= kRanks) return Heart[1];
  const auto index = static_cast<std::size_t>(CardNumber);
  switch (type) {
    case CardType::Spade:
      return Spade[index];
    case CardType::Diamond:
      return Diamonds[index];
    case CardType::Club:
      return Club[index];
    // Heart and None both end here.
    default:
      return Heart[index];
  }
}

}  // namespace orv
