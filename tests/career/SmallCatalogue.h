#pragma once

// A small catalogue with a job or course for each way the career rules can answer.
#include <vector>

#include "CareerGame.h"

namespace orv::testing::small {

enum JobIds {
  kIntern = 0,
  kStudent,
  kClerk,
  kSupervisor,  // Intern 24 months or Clerk 12
  kAssistant,   // Intern 6 months
  kCourier,     // a driving licence
  kNurse,       // the certificate
  kParamedic,   // the certificate, Intern 6 months and a licence
  kAnalyst,     // the certificate, and Intern 24 months or Clerk 12
  kRunner,      // Intern 12 months as the second prerequisite only
  kBanker,      // 3500, nothing asked
  kPorter,      // 3000, nothing asked
  kBroker,      // 3001, nothing asked
};
enum CourseIds { kCertificate = 0, kDegree, kMaster, kDiploma, kWorkshop };

inline DesignData SmallCatalogue(int drivingCourse = -1) {
  std::vector<Job> j = {
      MakeJob("Intern", 0, 1000, JobType::Internship),
      MakeJob("Student", -1, 0, JobType::Internship),
      MakeJob("Clerk", 0, 2000, JobType::PartTime),
      MakeJob("Supervisor", 0, 3500),
      MakeJob("Assistant", 0, 2500),
      MakeJob("Courier", 0, 1800, JobType::PartTime),
      MakeJob("Nurse", 2, 2800),
      MakeJob("Paramedic", 2, 4200),
      MakeJob("Analyst", 1, 5000),
      MakeJob("Runner", 0, 1500, JobType::PartTime),
      MakeJob("Banker", 1, 3500),
      MakeJob("Porter", 0, 3000),
      MakeJob("Broker", 1, 3001),
  };
  auto two = [](Job& job) {
    job.RequirementJob = kIntern;
    job.PreExperiance = 24;
    job.RequirementJob2 = kClerk;
    job.PreExperiance2 = 12;
  };
  two(j[kSupervisor]);
  j[kAssistant].RequirementJob = kIntern;
  j[kAssistant].PreExperiance = 6;
  j[kCourier].DrivingLicenceRequired = true;
  j[kNurse].RequirementEducation = kCertificate;
  j[kParamedic].RequirementEducation = kCertificate;
  j[kParamedic].RequirementJob = kIntern;
  j[kParamedic].PreExperiance = 6;
  j[kParamedic].DrivingLicenceRequired = true;
  two(j[kAnalyst]);
  j[kAnalyst].RequirementEducation = kCertificate;
  j[kRunner].RequirementJob2 = kIntern;
  j[kRunner].PreExperiance2 = 12;
  std::vector<Education> c = {
      MakeCourse("Certificate", EducationType::ShortCourse, 400),
      MakeCourse("Degree", EducationType::Bachelor, 2000),
      MakeCourse("Master", EducationType::Master, 5000, kDegree),
      MakeCourse("Diploma", EducationType::LongCourse, 1500),
      MakeCourse("Workshop", EducationType::Other, 100),
  };
  return WithCatalogue(std::move(j), std::move(c), drivingCourse);
}

struct Small : CareerGame {
  explicit Small(int drivingCourse = -1) : CareerGame(SmallCatalogue(drivingCourse)) {}
};

}  // namespace orv::testing::small
