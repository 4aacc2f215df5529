#include "data/DesignData.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "data/DataReader.h"
#include "data/EmbeddedData.h"

namespace orv {

namespace {

using nlohmann::json;

// Parses one file; on failure fills error and returns a discarded value.
json ParseFile(const std::string& name, const std::optional<std::string>& text,
               std::string& error) {
  if (!text) {
    error = "data/" + name + ": file is missing";
    return json::value_t::discarded;
  }
  json j = json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) {
    // Parse again to learn where it broke.
    try {
      json again = json::parse(*text);
      (void)again;
    } catch (const json::parse_error& e) {
      error = "data/" + name + ": not valid JSON: " + e.what();
    }
    if (error.empty()) error = "data/" + name + ": not valid JSON";
  } else if (!j.is_object()) {
    error = "data/" + name + ": must hold one JSON object";
    j = json::value_t::discarded;
  }
  return j;
}

void ReadCalendar(const json& j, DesignData& d, DataReader& r) {
  d.StartingYear = r.Int(j, "StartingYear", 1000, 9999);
  d.StartSpeed = r.Float(j, "StartSpeed", 0.0f, 1000.0f);
}

void ReadPlayer(const json& j, DesignData& d, DataReader& r) {
  d.player.HealthThrushhold = r.Int(j, "HealthThrushhold", 1, 100);
  d.player.MinimumFitnesByAge = r.Int(j, "MinimumFitnesByAge", 0, 100);
}

// Records refer to each other by key; the key of each id, for the messages.
struct Keys {
  std::map<std::string, int> index;
  int Find(DataReader& r, const json& obj, const std::string& field, const char* what) {
    if (!r.Has(obj, field)) return -1;
    const std::string key = r.String(obj, field);
    auto it = index.find(key);
    if (it == index.end()) {
      r.Fail(field, "names the " + std::string(what) + " \"" + key + "\", which does not exist");
      return -1;
    }
    return it->second;
  }
};

Keys CourseKeys(const DesignData& d) {
  Keys k;
  for (const Education& e : d.catalogue.courses) k.index.emplace(e.key, e.CourseID);
  return k;
}

EducationType CourseKind(DataReader& r, const json& obj) {
  static const std::pair<const char*, EducationType> kKinds[] = {
      {"Bachelor", EducationType::Bachelor},
      {"Master", EducationType::Master},
      {"LongCourse", EducationType::LongCourse},
      {"ShortCourse", EducationType::ShortCourse},
      {"Other", EducationType::Other}};
  const std::string kind = r.String(obj, "Category");
  for (const auto& [name, value] : kKinds) {
    if (kind == name) return value;
  }
  r.Fail("Category", "\"" + kind + "\" is not Bachelor, Master, LongCourse, ShortCourse or Other");
  return EducationType::Other;
}

void ReadCourses(const json& j, DesignData& d, DataReader& r) {
  Keys keys;
  const json* list = r.Array(j, "courses", 32);
  if (!list) return;
  auto& courses = d.catalogue.courses;
  // Keys first, so that a course may require one listed after it.
  for (std::size_t i = 0; i < list->size() && r.Ok(); ++i) {
    DataReader cr = r.For("courses[" + std::to_string(i) + "]");
    const std::string key = cr.String((*list)[i], "key");
    if (cr.Ok() && !keys.index.emplace(key, static_cast<int>(i)).second) {
      cr.Fail("key", "\"" + key + "\" is used twice");
    }
    r.Absorb(cr);
  }
  for (std::size_t i = 0; i < list->size() && r.Ok(); ++i) {
    const json& c = (*list)[i];
    DataReader cr = r.For("courses[" + std::to_string(i) + "]");
    Education e;
    e.CourseID = static_cast<int>(i);
    e.key = c.value("key", "");
    e.CourseTitle = cr.String(c, "CourseTitle");
    e.Category = CourseKind(cr, c);
    e.CostPrice = cr.Int(c, "CostPrice", 0, 100000000);
    e.RequirementEducation = keys.Find(cr, c, "RequirementEducation", "course");
    if (cr.Ok() && e.RequirementEducation == e.CourseID) {
      cr.Fail("RequirementEducation", "a course cannot require itself");
    }
    courses.push_back(std::move(e));
    r.Absorb(cr);
  }
  if (!r.Ok()) return;
  // Every prerequisite chain must end, or its courses could never be taken.
  for (const Education& e : courses) {
    int at = e.RequirementEducation;
    for (std::size_t steps = 0; at >= 0; ++steps) {
      if (steps > courses.size()) {
        DataReader cr = r.For("courses[" + std::to_string(e.CourseID) + "]");
        cr.Fail("RequirementEducation", "the prerequisites go round in a circle");
        r.Absorb(cr);
        return;
      }
      at = courses[static_cast<std::size_t>(at)].RequirementEducation;
    }
  }
  for (int kind = 1; kind <= 5; ++kind) {
    bool found = false;
    for (const Education& e : courses) found = found || static_cast<int>(e.Category) == kind;
    if (!found) r.Fail("courses", "holds no course of kind " + std::to_string(kind));
  }
  d.catalogue.DrivingCourse = keys.Find(r, j, "DrivingCourse", "course");
  if (r.Ok() && d.catalogue.DrivingCourse != 31) {
    r.Fail("DrivingCourse",
           "the driving course must be the course at index 31, which grants the "
           "licence when it completes");
  }
}

JobType JobKind(DataReader& r, const json& obj) {
  const std::string kind = r.String(obj, "Category");
  if (kind == "Internship") return JobType::Internship;
  if (kind == "PartTime") return JobType::PartTime;
  if (kind == "FullTIme") return JobType::FullTIme;
  r.Fail("Category", "\"" + kind + "\" is not Internship, PartTime or FullTIme");
  return JobType::Internship;
}

void ReadJobs(const json& j, DesignData& d, DataReader& r) {
  const json* list = r.Array(j, "jobs", 2);
  if (!list) return;
  // Empty slots are dropped, order kept; ids are the indexes after that.
  std::vector<std::pair<std::size_t, const json*>> present;
  for (std::size_t i = 0; i < list->size(); ++i) {
    if ((*list)[i].is_null()) {
      ++d.catalogue.NumberOfMissingJobs;
    } else {
      present.emplace_back(i, &(*list)[i]);
    }
  }
  // Index 1 (the children's occupation) must exist once the empty slots are gone.
  if (present.size() < 2) {
    r.Fail("jobs",
           "needs at least 2 jobs besides the empty slots, has " + std::to_string(present.size()));
    return;
  }
  Keys keys;
  Keys courseKeys = CourseKeys(d);
  for (std::size_t id = 0; id < present.size() && r.Ok(); ++id) {
    DataReader jr = r.For("jobs[" + std::to_string(present[id].first) + "]");
    const std::string key = jr.String(*present[id].second, "key");
    if (jr.Ok() && !keys.index.emplace(key, static_cast<int>(id)).second) {
      jr.Fail("key", "\"" + key + "\" is used twice");
    }
    r.Absorb(jr);
  }
  auto& jobs = d.catalogue.jobs;
  for (std::size_t id = 0; id < present.size() && r.Ok(); ++id) {
    const json& o = *present[id].second;
    DataReader jr = r.For("jobs[" + std::to_string(present[id].first) + "]");
    Job job;
    job.JobID = static_cast<int>(id);
    job.key = o.value("key", "");
    job.JobTitle = jr.String(o, "JobTitle");
    job.Category = JobKind(jr, o);
    job.Category2 = jr.Int(o, "Category2", -1, 7);
    job.Salary = jr.Float(o, "Salary", 0.0f, 1e9f);
    job.RequirementJob = keys.Find(jr, o, "RequirementJob", "job");
    job.RequirementJob2 = keys.Find(jr, o, "RequirementJob2", "job");
    job.PreExperiance = jr.OptInt(o, "PreExperiance", 0, 1200, 0);
    job.PreExperiance2 = jr.OptInt(o, "PreExperiance2", 0, 1200, 0);
    job.RequirementEducation = courseKeys.Find(jr, o, "RequirementEducation", "course");
    job.DrivingLicenceRequired = jr.OptBool(o, "DrivingLicenceRequired", false);
    job.promotionIsAvailabe = jr.OptBool(o, "promotionIsAvailabe", false);
    job.PromotionLevel = jr.OptInt(o, "PromotionLevel", 0, 1000, 1);
    if (jr.Ok() && (job.RequirementJob == job.JobID || job.RequirementJob2 == job.JobID)) {
      jr.Fail("RequirementJob", "a job cannot require itself");
    }
    jobs.push_back(std::move(job));
    r.Absorb(jr);
  }
  if (!r.Ok()) return;
  if (jobs[1].Category2 >= 0 && jobs[1].Category2 <= 7) {
    // Named by its place in the file, which differs from its id when slots before it are empty.
    DataReader jr =
        r.For("jobs[" + std::to_string(present[1].first) + "] (\"" + jobs[1].JobTitle + "\")");
    jr.Fail("Category2",
            "the job with id 1 is the occupation of every child and must never be offered: use -1");
    r.Absorb(jr);
    return;
  }
  // Profiles draw their occupation from five salary bands; each must hold an offered job.
  const float bands[] = {0.0f, 5000.0f, 10000.0f, 15000.0f, 20000.0f, 1e30f};
  for (int b = 0; b < 5; ++b) {
    bool found = false;
    for (const Job& job : jobs) {
      found = found || (job.Category2 >= 0 && job.Category2 <= 7 && job.Salary >= bands[b] &&
                        job.Salary < bands[b + 1]);
    }
    if (!found) {
      r.Fail("jobs",
             "no job pays from " + std::to_string(static_cast<int>(bands[b])) +
                 (b == 4 ? " up" : " to " + std::to_string(static_cast<int>(bands[b + 1]) - 1)));
      return;
    }
  }
}

void ReadSave(const json& j, DesignData& d, DataReader& r) {
  d.saveLibrary = r.String(j, "LibraryName");
}

void ReadAvatars(const json& j, DesignData& d, DataReader& r) {
  const json* list = r.Array(j, "avatars", 2);
  if (!list) return;
  int women = 0, men = 0;
  for (std::size_t i = 0; i < list->size() && r.Ok(); ++i) {
    const json& a = (*list)[i];
    DataReader ar = r.For("avatars[" + std::to_string(i) + "]");
    Character c;
    c.CharacterID = ar.Int(a, "CharacterID", 0, 1000000);
    if (ar.Ok() && c.CharacterID != static_cast<int>(i)) {
      ar.Fail("CharacterID", std::to_string(c.CharacterID) + " must equal the record's index " +
                                 std::to_string(i));
    }
    c.IsFemale = ar.Bool(a, "IsFemale");
    c.skin = ar.String(a, "skin");
    c.hairStyle = ar.String(a, "hairStyle");
    const std::size_t stages = c.IsFemale ? 3 : 4;
    if (const json* faces = ar.Array(a, "faces", stages)) {
      for (std::size_t k = 0; k < faces->size() && ar.Ok(); ++k) {
        DataReader fr =
            ar.For("avatars[" + std::to_string(i) + "].faces[" + std::to_string(k) + "]");
        AvatarFace f;
        f.hair = fr.String((*faces)[k], "hair");
        f.wrinkles = fr.Int((*faces)[k], "wrinkles", 0, 3);
        f.grey = fr.Float((*faces)[k], "grey", 0.0f, 1.0f);
        c.FaceStageSprites.push_back(f);
        ar.Absorb(fr);
      }
    }
    (c.IsFemale ? women : men) += 1;
    d.AllCharacterAvatars.push_back(std::move(c));
    r.Absorb(ar);
  }
  if (r.Ok() && (women == 0 || men == 0)) r.Fail("avatars", "needs women and men");
}

void ReadNames(const json& j, DesignData& d, DataReader& r) {
  // A child's name is drawn by index 0..20 from its gender's list.
  for (const char* field : {"female", "male"}) {
    const json* list = r.Array(j, field, 21);
    if (!list) return;
    auto& out = std::string(field) == "female" ? d.femaleNames : d.maleNames;
    for (std::size_t i = 0; i < list->size() && r.Ok(); ++i) {
      DataReader nr = r.For(std::string(field) + "[" + std::to_string(i) + "]");
      nlohmann::json holder = {{"name", (*list)[i]}};
      out.push_back(nr.String(holder, "name"));
      r.Absorb(nr);
    }
  }
}

void ReadLinks(const json& j, DesignData& d, DataReader& r) {
  d.links.PrivacyPolicyHost = r.String(j, "PrivacyPolicyHost");
  d.links.StoreHost = r.String(j, "StoreHost");
  d.links.AppPackage = r.String(j, "AppPackage");
  d.links.PromotedPackage = r.String(j, "PromotedPackage");
  for (const auto* host : {&d.links.PrivacyPolicyHost, &d.links.StoreHost}) {
    if (r.Ok() && host->rfind("https://", 0) != 0)
      r.Fail("", *host + " must be an https:// address");
  }
}

GuidePage ReadPage(const json& j, DataReader& r) {
  return {r.String(j, "title"), r.String(j, "text")};
}

void ReadGuide(const json& j, DesignData& d, DataReader& r) {
  if (const json* pages = r.Array(j, "pages", 1)) {
    for (std::size_t i = 0; i < pages->size() && r.Ok(); ++i) {
      DataReader pr = r.For("pages[" + std::to_string(i) + "]");
      d.guidePages.push_back(ReadPage((*pages)[i], pr));
      r.Absorb(pr);
    }
  }
  if (const json* e = r.Object(j, "stateExplain")) {
    DataReader er = r.For("stateExplain");
    d.stateExplain = ReadPage(*e, er);
    r.Absorb(er);
  }
}

}  // namespace

DesignDataResult ParseDesignData(
    const std::function<std::optional<std::string>(const std::string&)>& fileText) {
  struct Loader {
    const char* file;
    void (*read)(const json&, DesignData&, DataReader&);
  };
  static const Loader kLoaders[] = {
      {"calendar.json", ReadCalendar}, {"guide.json", ReadGuide}, {"player.json", ReadPlayer},
      {"courses.json", ReadCourses},   {"jobs.json", ReadJobs},   {"save.json", ReadSave},
      {"avatars.json", ReadAvatars},   {"names.json", ReadNames}, {"links.json", ReadLinks},
  };
  DesignData d;
  for (const auto& l : kLoaders) {
    std::string error;
    json j = ParseFile(l.file, fileText(l.file), error);
    if (!error.empty()) return {std::nullopt, error};
    DataReader r(std::string("data/") + l.file, "");
    l.read(j, d, r);
    if (!r.Ok()) return {std::nullopt, r.Error()};
  }
  return {std::move(d), {}};
}

DesignDataResult LoadDesignData(const std::optional<std::filesystem::path>& dir) {
  if (!dir) {
    return ParseDesignData([](const std::string& name) -> std::optional<std::string> {
      for (const auto& f : EmbeddedDataFiles()) {
        if (name == f.name) return std::string(f.bytes);
      }
      return std::nullopt;
    });
  }
  return ParseDesignData([&](const std::string& name) -> std::optional<std::string> {
    std::ifstream in(*dir / name, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return std::move(ss).str();
  });
}

}  // namespace orv
