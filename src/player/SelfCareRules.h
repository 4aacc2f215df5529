#pragma once

#include <string>

#include "ui/MessageSink.h"

namespace orv {

// One self-care plan on offer: what it books and what the check before it asks for. The
// button's label is built from the same numbers.
struct CarePlan {
  const char* button;  // the button's name on its screen
  const char* title;
  const char* icon;
  int cost;        // a month
  int hours;       // a week; food books none
  int boost;       // fitness (gym, food), IQ (library) or looks (salon)
  int happiness;   // food only
  int hoursAsked;  // the salon asks for more hours and money than it books
  int costAsked;
};

inline constexpr CarePlan kGymPlans[] = {
    {"Plan1", "Basic", "dumbbell", 400, 4, 25, 0, 4, 400},
    {"Plan2", "Regular", "dumbbell", 800, 8, 35, 0, 8, 800},
    {"Plan3", "Athlete", "dumbbell", 1600, 12, 40, 0, 12, 1600},
    {"Plan4", "Champion", "dumbbell", 3200, 16, 50, 0, 16, 3200},
};
inline constexpr CarePlan kFoodPlans[] = {
    {"Plan1Cheap", "Cheap and filling", "bowl", 400, 0, 35, 5, 0, 400},
    {"Plan2Cheap", "Cheap treats", "bowl", 550, 0, 5, 30, 0, 550},
    {"Plan1Pure", "Clean eating", "plate", 1000, 0, 50, 10, 0, 1000},
    {"Plan2Pure", "Gourmet", "plate", 1500, 0, 10, 40, 0, 1500},
    {"Plan1Balance", "Balanced", "plate", 3000, 0, 35, 30, 0, 3000},
    {"Plan2Balance", "Private chef", "plate", 5000, 0, 50, 40, 0, 5000},
};
inline constexpr CarePlan kLibraryPlans[] = {
    {"Plan1", "Reader", "book", 200, 1, 15, 0, 1, 200},
    {"Plan2", "Scholar", "book", 400, 2, 30, 0, 2, 400},
};
inline constexpr CarePlan kSalonPlans[] = {
    {"Plan1", "Trim", "scissors", 200, 1, 20, 0, 4, 400},
    {"Plan2", "Makeover", "scissors", 400, 2, 30, 0, 8, 800},
};

// "Basic\n$400 / month, 4 h"; a plan without hours leaves them out.
std::string PlanLabel(const CarePlan& plan);

// The week has `hours` free; the balance covers `cost`.
bool HasWeekHours(int weekTime, int hours);
bool CanPay(float balance, float cost);

// One plan's three fields: what it costs a month, the hours a week it books, its boost.
struct PlanFields {
  float& cost;
  int& hours;
  int& boost;
};

// The two checks of choosing a gym, library or salon plan, the hours first.
Verdict PlanAllowed(int weekTime, float balance, int hoursNeeded, float moneyNeeded);
// Takes a plan after the two checks: the week gives up the difference to the plan it
// replaces. Nothing changes when refused.
Verdict TakePlan(PlanFields f, int& weekTime, float balance, const CarePlan& plan);
// Ends a plan; false when it was already off, so nothing needs redrawing.
bool StopPlan(PlanFields f);

// The food plan's fields: its cost, and the fitness and happiness it gives.
struct FoodFields {
  float& cost;
  int& fitness;
  int& happiness;
};
// A food plan the balance cannot cover is refused without a word.
Verdict TakeFoodPlan(FoodFields f, float balance, const CarePlan& plan);

}  // namespace orv
