#pragma once

#include "career/CareerRules.h"
#include "engine/ui/Widget.h"

namespace orv {

struct Managers;

// The card's press: takes the job or enrols (see CareerRules.h) and shows the answer.
void ApplyForJob(Managers& m, int jobId);
void EnrolInCourse(Managers& m, int courseId);

// A card offering one job or one course.
class TaskButton : public ui::Behaviour {
 public:
  // Builds the card's widgets inside `card`.
  TaskButton(ui::Widget& card, Managers& m);
  void OnShow() override { lastID = -1; }
  void Update() override;
  void OnClickApply();
  // Makes the card offer another job or course: its texts at once, and its colour at once
  // when the card is on screen (otherwise when it is next shown).
  void Bind(int taskId, bool itsJob);

  int TaskID = 0;
  bool ItsJob = true;
  ui::Label* nameText;
  ui::Label* UpperPanelText;
  ui::Label* GivesText;   // a course's length and what it gives
  ui::Label* StatusText;  // the experience in a job, how far a course has come
  ui::Label* LackText;    // what the player still lacks, in the refusal colour
  ui::Image* btnColor;    // the status strip, tinted available or unavailable
  ui::Image* Icon;        // the job's field or the kind of course, as a picture
  ui::Button* ApplyButton;
  ui::Color AvailableJobColor{67, 170, 139, 255};
  ui::Color UnavailableJobColor{229, 72, 77, 255};
  bool ProfileLoaded = false;
  int lastID = -1;

 private:
  void LoadTexts();
  // Rewrites the standing texts when what they say changed (every frame it is shown).
  void LoadStanding(bool always);
  ui::Widget& card_;
  Managers& m_;
  // What the standing texts last said it from.
  struct Standing {
    int id = -1;
    bool job = true;
    int months = 0;
    JobShortfall jobShort;
    CourseShortfall courseShort;
    friend bool operator==(const Standing&, const Standing&) = default;
  } standing_;
};

}  // namespace orv
