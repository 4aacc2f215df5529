#pragma once

#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace orv {

struct Managers;

// Makes a job or course card (a TaskButton) as a row of `list`.
void AddTaskCard(ui::List& list, Managers& m, int taskId, bool itsJob);
ui::List::Factory TaskCardFactory(Managers& m);
// A virtual list of job or course cards under `parent`, row i offering ids[i]; only the
// cards in view are built.
ui::List& AddTaskCardList(ui::Widget& parent, std::string name, Managers& m, std::vector<int> ids,
                          bool itsJob);

// The job list of the field being browsed; rebuilt each time it is shown.
class JobCategory : public ui::Behaviour {
 public:
  JobCategory(ui::Screen& screen, Managers& m);
  void OnShow() override;

  ui::List* jobpads;
  ui::Label* FieldTitle;

 private:
  Managers& m_;
};

// The resume: every completed course and every job worked at least a month.
class ResumePad : public ui::Behaviour {
 public:
  ResumePad(ui::Widget& row, Managers& m);
  void Update() override;

  ui::Label* txtShow;
  int ID = 0;
  bool ItsJOB = false;
  int lastId = -1;
  bool LastEntry = false;

 private:
  Managers& m_;
};

class ResumeShow : public ui::Behaviour {
 public:
  ResumeShow(ui::Screen& screen, Managers& m);
  void OnShow() override;

  ui::List* educationHold;
  ui::List* jobHold;

 private:
  Managers& m_;
};

// The licence office: a driving licence for 200 to whoever finished driving school.
class LicenseCenter : public ui::Behaviour {
 public:
  LicenseCenter(ui::Screen& screen, Managers& m);
  void OnShow() override;
  // The office reads as the player stands: driving school still to finish, the licence to
  // buy, or the licence held (and nothing more to buy).
  void Update() override;
  void ApplyForDrivingLicense();

  int RequiredCourse;
  ui::Label* Intro;
  ui::Button* DrivingLicence;

 private:
  enum class Stand { Unknown, NeedsSchool, CanBuy, Held };
  Stand StandNow() const;
  Managers& m_;
  Stand shown_ = Stand::Unknown;
};

// The field names of the job board, in field order.
extern const char* const kJobFieldNames[8];
// The icon of each field on the job board.
extern const char* const kJobFieldIcons[8];

}  // namespace orv
