/*
 * Prices and carries out life-coin purchases on a CoinDesk, whose references let a purchase change
 * the game's own state directly. Each purchase makes its checks before it changes anything, so a
 * refused one leaves the desk as it was.
 */
#include "rewards/UpgradeRules.h"

#include <algorithm>
#include <cmath>

#include "game/Managers.h"

namespace orv {

CoinDesk CoinDeskOf(Managers& m) {
  // The desk refers into m and its callback captures m, so it must not outlive m.
  return CoinDesk{
      m.player.LifeCoins,       m.player.StartCash,
      m.idle.MaxRealMinutes,    m.education.TimeLeft,
      m.education.ActiveCourse, [&m](float amount) { m.finance.AddThisAmount(amount); }};
}

bool StartCashOffered(float startCash) { return startCash < 1000000.0f; }

// Rounded down to whole coins: 25,000 doubles to 50,000 and costs 50.
int StartCashPrice(float startCash) {
  return static_cast<int>(std::floor(static_cast<double>(startCash) * 2.0 / 1000.0));
}

Verdict BuyStarterCash(CoinDesk& d) {
  if (!StartCashOffered(d.startCash)) return Verdict::No();
  const int price = StartCashPrice(d.startCash);
  if (d.lifeCoins < price) return Verdict::No(kInsufficientLifeCoins);
  d.lifeCoins -= price;
  d.startCash *= 2.0f;
  return Verdict::Yes();
}

bool IdleTimeOffered(int maxRealMinutes) { return maxRealMinutes < 800; }

// The whole part of (minutes x 2) / 1.5, in whole numbers so no rounding can creep in.
int IdleTimePrice(int maxRealMinutes) { return maxRealMinutes * 4 / 3; }

Verdict BuyMoreIdleTime(CoinDesk& d) {
  if (!IdleTimeOffered(d.maxRealMinutes)) return Verdict::No();
  // At 600 minutes this costs 800 coins and leaves 1200, which ends the offer.
  const int price = IdleTimePrice(d.maxRealMinutes);
  if (d.lifeCoins < price) return Verdict::No(kInsufficientLifeCoins);
  d.lifeCoins -= price;
  d.maxRealMinutes *= 2;
  return Verdict::Yes();
}

Verdict BuyCashPack(CoinDesk& d, const CashPack& pack) {
  if (d.lifeCoins < pack.coins) return Verdict::No(kInsufficientLifeCoins);
  d.lifeCoins -= pack.coins;
  d.addMoney(pack.money);
  return Verdict::Yes();
}

// Each limit belongs to the cheaper band: 12 months cost 20, 13 cost 40.
int CompleteCourseCost(int monthsLeft) {
  if (monthsLeft <= 12) return 20;
  if (monthsLeft <= 24) return 40;
  if (monthsLeft <= 36) return 80;
  return 100;
}

bool CourseCompletable(int monthsLeft) { return monthsLeft > 1; }

// The cost comes from the caller and is not worked out again from the months left.
Verdict CompleteCourseNow(CoinDesk& d, int courseId, int cost) {
  const bool inProgress =
      std::find(d.activeCourses.begin(), d.activeCourses.end(), courseId) != d.activeCourses.end();
  // The sign is tested before the cast, which would turn a negative id into a huge index.
  if (!inProgress || courseId < 0 ||
      static_cast<std::size_t>(courseId) >= d.courseMonthsLeft.size()) {
    return Verdict::No();
  }
  int& left = d.courseMonthsLeft[static_cast<std::size_t>(courseId)];
  if (!CourseCompletable(left)) return Verdict::No();
  if (d.lifeCoins < cost) return Verdict::No(kInsufficientLifeCoins);
  d.lifeCoins -= cost;
  left = 1;
  return Verdict::Yes();
}

}  // namespace orv
