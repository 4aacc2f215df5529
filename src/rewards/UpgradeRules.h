#pragma once

#include <functional>
#include <vector>

#include "ui/MessageSink.h"

namespace orv {

struct Managers;

// What life coins are spent on, by reference, so that a purchase runs the same with or
// without screens.
struct CoinDesk {
  int& lifeCoins;
  float& startCash;
  int& maxRealMinutes;
  std::vector<int>& courseMonthsLeft;     // by course id
  const std::vector<int>& activeCourses;  // ids in progress
  std::function<void(float)> addMoney;    // to the bank balance (the ledger also saves)
};

// The desk of the game in play.
CoinDesk CoinDeskOf(Managers& m);

inline constexpr const char* kInsufficientLifeCoins = "Insufficient Life-Coins";

// The start cash of every new life doubles per purchase while it is below 1,000,000; one
// coin per $1,000 of the new amount.
bool StartCashOffered(float startCash);
int StartCashPrice(float startCash);
// Silent when no longer offered.
Verdict BuyStarterCash(CoinDesk& d);

// The longest replayed time away doubles per purchase while it is below 800 minutes, for
// (minutes x 2) / 1.5 coins.
bool IdleTimeOffered(int maxRealMinutes);
int IdleTimePrice(int maxRealMinutes);
Verdict BuyMoreIdleTime(CoinDesk& d);

// The cash packs, in the order the dialog offers them.
struct CashPack {
  int coins;
  float money;
};
inline constexpr CashPack kCashPacks[4] = {
    {50, 50000.0f}, {250, 275000.0f}, {500, 550000.0f}, {1000, 1200000.0f}};
Verdict BuyCashPack(CoinDesk& d, const CashPack& pack);

// Finishing a course now: the price by the months left when it is offered, and only while
// more than one month is left (the last month graduates anyway).
int CompleteCourseCost(int monthsLeft);
bool CourseCompletable(int monthsLeft);
// Leaves the course one month, so it graduates at the next month step. Silent when the
// course is not in progress or has one month left.
Verdict CompleteCourseNow(CoinDesk& d, int courseId, int cost);

}  // namespace orv
