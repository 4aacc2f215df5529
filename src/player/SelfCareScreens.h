/*
 * Declares the four self-care screens as behaviours that create their widgets in the constructor
 * and redraw their labels when shown. Plan choices go through Managers, so the screens keep only
 * label pointers and a reference to it.
 */
#pragma once

#include "engine/ui/Widget.h"

namespace orv {

struct Managers;

// References are enough here, so the plan tables need not be included.
struct CarePlan;

// The plans' numbers and rules are in SelfCareRules.h; these screens show them.
class Gym : public ui::Behaviour {
 public:
  Gym(ui::Screen& screen, Managers& m);
  void OnShow() override { Refresh(); }
  void Plan(const CarePlan& plan);
  void StopGym();
  void Refresh();

  // Set in the constructor to labels created on the screen; this class does not delete them.
  ui::Label* Charges;
  ui::Label* Hour;
  ui::Label* Fitness;

 private:
  // Held by reference, so Managers must outlive the screen.
  Managers& m_;
};

class Food : public ui::Behaviour {
 public:
  Food(ui::Screen& screen, Managers& m);
  void OnShow() override;
  void FoodPlan(const CarePlan& plan);
  void Refresh();

  ui::Label* Charges;
  ui::Label* FitnessText;
  ui::Label* HappinessText;

 private:
  Managers& m_;
};

class Library : public ui::Behaviour {
 public:
  Library(ui::Screen& screen, Managers& m);
  void OnShow() override { Refresh(); }
  void Plan(const CarePlan& plan);
  void StopLibrary();
  void Refresh();

  ui::Label* Charges;
  ui::Label* Hour;
  ui::Label* Boost;

 private:
  Managers& m_;
};

class Salon : public ui::Behaviour {
 public:
  Salon(ui::Screen& screen, Managers& m);
  // Passing true selects the wording used on opening; taking or stopping a plan passes false.
  void OnShow() override { Refresh(true); }
  // Asks for more hours and money than it then books.
  void Plan(const CarePlan& plan);
  void StopSalon();
  void Refresh(bool opening);

  ui::Label* Charges;
  ui::Label* Hour;
  ui::Label* Boost;

 private:
  Managers& m_;
};

}  // namespace orv
