#pragma once

#include <vector>

#include "batch/Policy.h"

namespace orv::batch::plays {

// What a player's hands do, shared by the policies. Each act reads the life freely and
// changes it only through a rule function or a screen's operation, as a click would.

// The eight job fields; the crime field is the last.
inline constexpr int kCrimeField = 7;
// Every field but crime, in field order.
const std::vector<int>& HonestFields();
// A life's own field drawn among them first, then the others: they are only a start while
// the drawn field offers nothing.
std::vector<int> DrawHonestFields(Random& rng);

// What the month's plans and home cost, as the ledger books them.
float MonthlyExpense(const Managers& m);
// Money kept aside before anything is bought: `months` of the month's expense.
float Reserve(const Managers& m, int months);

// Food and gym plans that keep fitness above what the age asks (so no illness is drawn), and
// at least at `fitness`, and happiness at `happiness` or more with what friends give; the
// cheapest such pair the balance carries. Plans already good enough are kept.
void KeepWell(LifeContext& life, int happiness, int fitness = 0);
// The doctor while ill: a check-up, then the treatment it prices.
void SeeDoctorWhenIll(LifeContext& life);
// The library's plan (IQ) or the salon's (looks), when the week and the balance allow.
void Read(LifeContext& life);
void Groom(LifeContext& life);

// The best-paid job held; 0 with none.
float BestHeldSalary(const Managers& m);
// Lets the frame pass that comes between two clicks (no time passes): what one click changed
// is taken in (the week's hours and schedule, the ledger) before the next one is made.
void NextFrame(LifeContext& life);
// Leaves a held job from its row in the week schedule; its hours come back with the next
// frame.
bool QuitJob(Managers& m, int jobId);
// Takes the best job of this month's offers in `fields` that the life qualifies for, when it
// pays more than the best held (a job of the first field counts as paying more than one of
// another). Lower-paid jobs are left to make room. Jobs of more than `maxHours` a week are
// passed over.
void Work(LifeContext& life, const std::vector<int>& fields, int maxHours = 40);
// Enrols toward the next rung above the best held job in `fields`: the course it asks for
// (its prerequisite first) or the driving school, when the balance keeps `reserve`. One
// course at a time.
void Study(LifeContext& life, const std::vector<int>& fields, float reserve);
// Enrols in one course by its key, with its prerequisite first; false when it is done.
bool StudyCourse(LifeContext& life, const char* key, float reserve);

// Rents the cheapest home while homeless; buys a home when the balance keeps `reserve`
// after it (selling the one owned to move to a larger one), with rooms for the children and
// one more.
void Home(LifeContext& life, float reserve);

}  // namespace orv::batch::plays
