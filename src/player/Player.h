#pragma once

#include <string>

namespace orv {

class Registry;

// The record of the person whose life is played. The fields the calendar and the main
// screen's badges read; the stat model grows it.
class Player {
 public:
  void Register(Registry& r);

  std::string PlayerName;
  int age = 18;
  bool RoomLess = false;
  int Birthdate = 0;
  int BirthMonth = 0;
  bool IsFoodless = false;
  bool IsHomeLess = false;
  bool depression = false;
  bool Obesity = false;
  bool Viral = false;
  bool Bacterial = false;
  bool Fever = false;
};

}  // namespace orv
