/*
 * Decides whether a plan may be taken and writes its numbers into the caller's fields. The field
 * structs are passed by value but hold references, so assigning through them changes the caller's
 * data. The balance is only compared with the price; no money is deducted here.
 */
#include "player/SelfCareRules.h"

namespace orv {

std::string PlanLabel(const CarePlan& plan) {
  std::string text = std::string(plan.title) + "\n$" + std::to_string(plan.cost) + " / month";
  if (plan.hours > 0) text += ", " + std::to_string(plan.hours) + " h";
  return text;
}

bool HasWeekHours(int weekTime, int hours) { return weekTime >= hours; }
bool CanPay(float balance, float cost) { return cost <= balance; }

Verdict PlanAllowed(int weekTime, float balance, int hoursNeeded, float moneyNeeded) {
  if (!HasWeekHours(weekTime, hoursNeeded)) return Verdict::No("Insufficient Week-Time");
  if (!CanPay(balance, moneyNeeded)) return Verdict::No("Insufficient funds");
  return Verdict::Yes();
}

Verdict TakePlan(PlanFields f, int& weekTime, float balance, const CarePlan& plan) {
  Verdict v = PlanAllowed(weekTime, balance, plan.hoursAsked, static_cast<float>(plan.costAsked));
  if (!v.ok) return v;
  // Has to run before f.hours is overwritten, since it needs the old plan's hours. Moving from 4
  // to 8 hours with 10 free leaves 10 - (8 - 4) = 6.
  weekTime -= plan.hours - f.hours;
  f.cost = static_cast<float>(plan.cost);
  f.hours = plan.hours;
  f.boost = plan.boost;
  return v;
}

bool StopPlan(PlanFields f) {
  if (!(f.cost > 0.0f || f.hours > 0 || f.boost > 0)) return false;
  f.cost = 0.0f;
  f.hours = 0;
  f.boost = 0;
  return true;
}

Verdict TakeFoodPlan(FoodFields f, float balance, const CarePlan& plan) {
  if (!CanPay(balance, static_cast<float>(plan.costAsked))) return Verdict::No();
  f.cost = static_cast<float>(plan.cost);
  f.fitness = plan.boost;
  f.happiness = plan.happiness;
  return Verdict::Yes();
}

}  // namespace orv
