/*
 * Fills the career screens: task cards for jobs and courses, one field's job list, the resume and
 * the licence office. Constructors create the widgets once, and the OnShow methods bring them up
 * to date with the managers, so changes made elsewhere appear on the next visit. List rows come
 * from factories that know nothing of their content; the id and the job-or-course flag are set
 * afterwards. The licence office also compares the player's standing on each Update and sends its
 * button press through the career rules.
 */
#include "career/CareerScreens.h"

#include "career/CareerRules.h"
#include "career/CareerTexts.h"
#include "career/TaskButton.h"
#include "game/Managers.h"
#include "money/MoneyFormat.h"

namespace orv {

// Indexed by field number, so the order must match jobCategory and the icons below.
const char* const kJobFieldNames[8] = {"Hospitality", "Finance",     "Medical", "Education",
                                       "Engineering", "Development", "Sales",   "Crime"};
const char* const kJobFieldIcons[8] = {
    "field/hospitality", "field/finance",     "field/medical", "field/education",
    "field/engineering", "field/development", "field/sales",   "field/crime"};

// The factory keeps a reference to m, which must therefore outlive any list holding the factory. A
// card it makes has no task yet; the caller supplies one.
ui::List::Factory TaskCardFactory(Managers& m) {
  return [&m] {
    auto card = std::make_unique<ui::Group>("TaskButton", ui::Layout::Card);
    card->Attach<TaskButton>(*card, m);
    return card;
  };
}

void AddTaskCard(ui::List& list, Managers& m, int taskId, bool itsJob) {
  ui::Widget& card = list.AddRow(TaskCardFactory(m));
  // The cast is unchecked and holds because TaskCardFactory attaches a TaskButton to each card it
  // makes.
  auto* t = static_cast<TaskButton*>(card.GetBehaviour());
  t->TaskID = taskId;
  t->ItsJob = itsJob;
}

ui::List& AddTaskCardList(ui::Widget& parent, std::string name, Managers& m, std::vector<int> ids,
                          bool itsJob) {
  // The size is read first because ids is moved from in the call below, where the order of
  // evaluating arguments is not fixed.
  const std::size_t count = ids.size();
  return parent.Add<ui::List>(std::move(name), TaskCardFactory(m), count,
                              [ids = std::move(ids), itsJob](ui::Widget& card, std::size_t i) {
                                // Bind also resets the card's loaded state, so a card that is
                                // given a different row reloads its texts.
                                static_cast<TaskButton*>(card.GetBehaviour())->Bind(ids[i], itsJob);
                              });
}

JobCategory::JobCategory(ui::Screen& s, Managers& m) : m_(m) {
  FieldTitle = &s.Add<ui::Label>("FieldTitle", "", ui::TextStyle::Title);
  jobpads = &s.Add<ui::List>("jobpads", TaskCardFactory(m));
  BackButton(s, m.buttonMap, Panel::JobBoard);
}

void JobCategory::OnShow() {
  // Without the clear, each visit would add the same jobs again below the old ones.
  jobpads->Clear();
  // The field indexes an array of eight names unchecked; openjobPortal stores only 0 to 7.
  const int field = m_.jobs.currentAvailableJobs.currentcateGory;
  FieldTitle->text = std::string(kJobFieldNames[field]) + " jobs this month";
  for (int id : m_.jobs.currentAvailableJobs.ListOf(field)) AddTaskCard(*jobpads, m_, id, true);
}

ResumePad::ResumePad(ui::Widget& row, Managers& m) : m_(m) {
  txtShow = &row.Add<ui::Label>("txtShow");
}

// Looks the text up only when ID or ItsJOB has changed. lastId starts at -1, so the first call for
// a real id goes through.
void ResumePad::Update() {
  if (ID == lastId && ItsJOB == LastEntry) return;
  lastId = ID;
  LastEntry = ItsJOB;
  if (ItsJOB) {
    const int months = m_.jobs.Experiance[static_cast<std::size_t>(ID)];
    if (months > 0) txtShow->text = m_.jobs.JobAt(ID).JobTitle + "(" + DurationText(months) + ")";
  } else if (m_.education.itsGraduated[static_cast<std::size_t>(ID)]) {
    txtShow->text = m_.education.CourseAt(ID).CourseTitle;
  }
}

ResumeShow::ResumeShow(ui::Screen& s, Managers& m) : m_(m) {
  s.Add<ui::Label>("EducationTitle", "Education", ui::TextStyle::Title);
  // Both lists share this factory; ItsJOB, set on each row later, decides whether its ID is looked
  // up among jobs or courses.
  auto pad = [&m] {
    auto row = std::make_unique<ui::Group>("ResumePad");
    row->Attach<ResumePad>(*row, m);
    return row;
  };
  educationHold = &s.Add<ui::List>("educationHold", pad);
  s.Add<ui::Label>("JobTitle", "Work experience", ui::TextStyle::Title);
  jobHold = &s.Add<ui::List>("jobHold", pad);
  BackButton(s, m.buttonMap, Panel::CareerHub);
}

void ResumeShow::OnShow() {
  educationHold->Clear();
  const auto& graduated = m_.education.itsGraduated;
  // The position in the vector is the course id, so i can go straight into the row; the same holds
  // for jobs below.
  for (std::size_t i = 0; i < graduated.size(); ++i) {
    if (!graduated[i]) continue;
    auto* pad = static_cast<ResumePad*>(educationHold->AddRow().GetBehaviour());
    pad->ID = static_cast<int>(i);
    pad->ItsJOB = false;
  }
  jobHold->Clear();
  const auto& months = m_.jobs.Experiance;
  for (std::size_t i = 0; i < months.size(); ++i) {
    if (months[i] <= 0) continue;
    auto* pad = static_cast<ResumePad*>(jobHold->AddRow().GetBehaviour());
    pad->ID = static_cast<int>(i);
    pad->ItsJOB = true;
  }
}

LicenseCenter::LicenseCenter(ui::Screen& s, Managers& m)
    : RequiredCourse(m.data.catalogue.DrivingCourse), m_(m) {
  auto& card = s.Add<ui::Group>("Office", ui::Layout::Card);
  Intro = &card.Add<ui::Label>("Intro");
  DrivingLicence = &card.Add<ui::Button>("ApplyForDrivingLicense", "Get my licence",
                                         [this] { ApplyForDrivingLicense(); });
  DrivingLicence->icon = "car";
  BackButton(s, m.buttonMap, Panel::CareerHub);
}

// The licence itself is tested first, so a holder reads as Held whatever courses are finished.
// Graduated accepts ids outside the records, so a RequiredCourse of -1 reads as NeedsSchool.
LicenseCenter::Stand LicenseCenter::StandNow() const {
  if (m_.player.drivingLicense) return Stand::Held;
  return m_.education.Graduated(RequiredCourse) ? Stand::CanBuy : Stand::NeedsSchool;
}

void LicenseCenter::OnShow() {
  // StandNow does not return Unknown, so this makes the comparison in Update fail and the texts be
  // written afresh on each showing.
  shown_ = Stand::Unknown;
  Update();
}

void LicenseCenter::Update() {
  const Stand now = StandNow();
  // Skips rebuilding the texts while the standing is unchanged.
  if (now == shown_) return;
  shown_ = now;
  const std::string price = MoneyForamt(kLicencePrice);
  switch (now) {
    case Stand::Held:
      Intro->text = "You hold a driving licence.";
      DrivingLicence->text = "Licence held";
      break;
    case Stand::CanBuy:
      Intro->text = "Driving school done: your licence costs " + price + ".";
      DrivingLicence->text = "Get my licence";
      break;
    case Stand::NeedsSchool:
    case Stand::Unknown: {
      // Pressing still answers with the refusal; the card says what it asks first.
      const Catalogue& c = m_.data.catalogue;
      // The course id can be -1, so it is tested before it indexes the catalogue; the general
      // words "driving school" stand in for a title.
      const bool known =
          RequiredCourse >= 0 && static_cast<std::size_t>(RequiredCourse) < c.courses.size();
      const std::string school =
          known ? c.courses[static_cast<std::size_t>(RequiredCourse)].CourseTitle
                : std::string("driving school");
      Intro->text =
          "Finish " + school + " first (Career, Education); the licence then costs " + price + ".";
      DrivingLicence->text = "Get my licence";
      break;
    }
  }
  Intro->role = now == Stand::NeedsSchool ? ui::TextRole::Refusal : ui::TextRole::Plain;
  // The button stays enabled under NeedsSchool, so that a press can explain the refusal; only a
  // held licence disables it.
  DrivingLicence->enabled = now != Stand::Held;
}

void LicenseCenter::ApplyForDrivingLicense() {
  // The desk refers to the live player and balance, so a successful purchase is already in place
  // when Update below switches the card to Held.
  CareerDesk desk = DeskOf(m_);
  const Verdict v = GetDrivingLicence(desk, RequiredCourse);
  Tell(m_.dialogs, v);
  Update();
}

}  // namespace orv
