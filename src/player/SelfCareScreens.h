#pragma once

#include "engine/ui/Widget.h"

namespace orv {

struct Managers;

// Shared by the gym, library and salon: the two checks of choosing a plan, each with its
// info box. Returns true when the plan may be taken.
bool PlanAllowed(Managers& m, int hoursNeeded, float moneyNeeded);

class Gym : public ui::Behaviour {
 public:
  Gym(ui::Screen& screen, Managers& m);
  void OnShow() override { Refresh(); }
  void Plan(int hours, float cost, int fitness);
  void StopGym();
  void Refresh();

  ui::Label* Charges;
  ui::Label* Hour;
  ui::Label* Fitness;

 private:
  Managers& m_;
};

class Food : public ui::Behaviour {
 public:
  Food(ui::Screen& screen, Managers& m);
  void OnShow() override;
  void FoodPlan(float Cost, int FitValue, int HappyValue);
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
  void Plan(int hours, float cost, int iq);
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
  void OnShow() override { Refresh(true); }
  // Asks for more hours and money than it then books.
  void Plan(int hoursNeeded, float moneyNeeded, int hours, float cost, int looks);
  void StopSalon();
  void Refresh(bool opening);

  ui::Label* Charges;
  ui::Label* Hour;
  ui::Label* Boost;

 private:
  Managers& m_;
};

}  // namespace orv
