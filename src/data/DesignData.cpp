#include "data/DesignData.h"

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "data/DataReader.h"
#include "data/EmbeddedData.h"
#include "engine/device/Storage.h"

namespace orv {

namespace {

using nlohmann::json;

std::string Excerpt(std::string_view text, std::size_t kept = 160) {
  return DataReader::Excerpt(text, kept);
}

// Shared by the check before reading and the check before parsing, so an oversized file gets the
// same message from either.
std::string TooLarge(const std::string& name, std::uintmax_t bytes) {
  return "data/" + name + ": file is " + std::to_string(bytes) + " bytes, more than the " +
         std::to_string(DataLimits::kFileBytes) + " a data file may hold";
}

// Builds the document from the parser's events, so that nothing deeper than the limit is
// ever built, and knows where in the file the parser is, to name the field of a problem.
// (The library's own callback parser scans a list each time an object in it ends: quadratic.)
class DocumentBuilder : public json::json_sax_t {
 public:
  // Complete only when the parse returned true; after a stopped parse it holds the part built so
  // far. The builder must stay where it is during a parse, because open_ points into this value.
  json root;
  std::string error;  // set when the parse stopped; "field ...: why", or "not valid JSON: ..."

  bool null() override { return Put(nullptr); }
  bool boolean(bool v) override { return Put(v); }
  bool number_integer(json::number_integer_t v) override { return Put(v); }
  bool number_unsigned(json::number_unsigned_t v) override { return Put(v); }
  bool number_float(json::number_float_t v, const json::string_t&) override { return Put(v); }
  bool string(json::string_t& v) override { return Put(std::move(v)); }
  bool binary(json::binary_t& v) override { return Put(json::binary(std::move(v))); }
  bool start_object(std::size_t) override { return Open(json::object(), false); }
  bool start_array(std::size_t) override { return Open(json::array(), true); }
  // Indexing by the key creates the member as null, and slot_ remembers it for the value event
  // that follows. A key that appears twice in one object finds the same member again, so the later
  // value replaces the earlier one.
  bool key(json::string_t& k) override {
    frames_.back().key = k;
    slot_ = &(*open_.back())[k];
    return true;
  }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  // The library numbers its syntax errors from 101 up and its range errors from 401, so 200
  // separates the two. Returning false ends the parse, and sax_parse then returns false as well.
  bool parse_error(std::size_t, const std::string& token, const json::exception& e) override {
    // Syntax errors carry their place in the text; a number too large for a double does not.
    if (e.id < 200) {
      error = "not valid JSON: " + Excerpt(e.what(), 400);
    } else {
      error = Field() + "the number " + Excerpt(token) + " is beyond the range the game can hold";
    }
    return false;
  }

 private:
  // The field being read, as "field jobs[3].Salary: "; only the outermost levels when limited.
  std::string Field(std::size_t levels = SIZE_MAX) const {
    std::string out;
    // With no open container there is no path to give, and a file whose root is a list is refused
    // later anyway.
    if (frames_.empty() || frames_[0].list) return out;  // not a data file's object
    // Frames run from the outermost container inwards. An object at key "jobs", a list at index 3
    // and an object at key "Salary" give "jobs", then "[3]", then ".Salary". An object whose first
    // key has not been read yet adds nothing.
    for (std::size_t i = 0; i < frames_.size() && i < levels; ++i) {
      const Frame& f = frames_[i];
      if (f.list) {
        out += "[" + std::to_string(f.index) + "]";
      } else if (!f.key.empty()) {
        out += (i == 0 ? "" : ".") + f.key;
      }
    }
    return out.empty() ? out : "field " + out + ": ";
  }

  // Where the next value goes: the root, the end of the open list, or the member just named.
  json* Slot() {
    // Nothing is open before the first value, so that value becomes the document itself.
    if (open_.empty()) return &root;
    if (frames_.back().list) {
      // Growing the list may move its earlier elements, but those are already closed. The pointers
      // in open_ stay good because they name only the containers around the current place, and a
      // list gets no new element while one of its elements is still open.
      open_.back()->push_back(nullptr);
      return &open_.back()->back();
    }
    return slot_;
  }
  // A scalar is complete as soon as it is stored, so the index of the list around it moves on at
  // once.
  bool Put(json v) {
    *Slot() = std::move(v);
    Done();
    return true;
  }
  bool Open(json container, bool list) {
    // Checked before Slot() makes room, so a refused container leaves nothing behind. With kDepth
    // containers open, the next one is turned away, whichever kind it is.
    if (open_.size() >= static_cast<std::size_t>(DataLimits::kDepth)) {
      // Only the outermost level is named, since the full path would be as long as the nesting
      // that is being refused.
      error = Field(1) + "lists and objects nest deeper than " +
              std::to_string(DataLimits::kDepth) + " levels";
      return false;
    }
    // The parent's index is not advanced here but in Close(), so a problem inside element 3 is
    // still reported as [3].
    json* at = Slot();
    *at = std::move(container);
    open_.push_back(at);
    frames_.push_back({list, {}, 0});
    return true;
  }
  bool Close() {
    // Both stacks are popped before Done(), which must see the parent's frame: it is the parent's
    // element that has just been completed. open_ and frames_ always have the same length.
    open_.pop_back();
    frames_.pop_back();
    Done();
    return true;
  }
  // One element of the open list is complete.
  void Done() {
    if (!frames_.empty() && frames_.back().list) ++frames_.back().index;
  }

  struct Frame {
    bool list = false;
    std::string key;        // the member being read, in an object
    std::size_t index = 0;  // the element being read, in a list
  };
  // Frame n describes the container that entry n points to.
  std::vector<json*> open_;  // the open lists and objects; each is the last value of its parent
  std::vector<Frame> frames_;
  // Meaningful only between a key and its value. After a nested object closes it still points to
  // an inner member, but the next key sets it again before it is used.
  json* slot_ = nullptr;
};

// Parses one file, once; on failure fills error and returns a discarded value.
json ParseFile(const std::string& name, const std::optional<std::string>& text,
               std::string& error) {
  // The caller tells failure by a non-empty error, so each return of a discarded value sets one
  // first.
  if (!text) {
    error = "data/" + name + ": file is missing";
    return json::value_t::discarded;
  }
  // Repeats the limit for text that did not come through ReadDataFile, such as a caller's own
  // source.
  if (text->size() > DataLimits::kFileBytes) {
    error = TooLarge(name, text->size());
    return json::value_t::discarded;
  }
  DocumentBuilder builder;
  bool parsed = false;
  try {
    // The parse is strict: text after the end of the document is an error too. It returns false
    // when a handler returned false, and the handlers do so only after setting the builder's
    // error.
    parsed = json::sax_parse(*text, &builder);
  } catch (const json::exception& e) {
    // parsed is still false here, so the branch below reports this message with the file's name in
    // front.
    builder.error = std::string("cannot be read: ") + e.what();
  }
  if (!parsed) {
    error = "data/" + name + ": " + (builder.error.empty() ? "not valid JSON" : builder.error);
    return json::value_t::discarded;
  }
  // The readers look up members by name, so a valid document that is a list or a bare value is
  // refused here.
  if (!builder.root.is_object()) {
    error = "data/" + name + ": must hold one JSON object";
    return json::value_t::discarded;
  }
  // The root is a member of a local, not a local itself, so without the move the whole tree would
  // be copied.
  return std::move(builder.root);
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
  // Maps a record's key to its id, which is its index in the list that was read.
  std::map<std::string, int> index;
  // Gives -1 both for a field that is absent or null, which is no problem, and for an unknown key,
  // which is. A caller that goes on to use the id as an index must check r.Ok() and the sign
  // first.
  int Find(DataReader& r, const json& obj, const std::string& field, const char* what) {
    if (!r.Has(obj, field)) return -1;
    const std::string key = r.String(obj, field);
    auto it = index.find(key);
    if (it == index.end()) {
      r.Fail(field,
             "names the " + std::string(what) + " \"" + Excerpt(key) + "\", which does not exist");
      return -1;
    }
    return it->second;
  }
};

// Needs the courses to have been read already. Duplicate keys were refused then, so each emplace
// adds an entry.
Keys CourseKeys(const DesignData& d) {
  Keys k;
  for (const Education& e : d.catalogue.courses) k.index.emplace(e.key, e.CourseID);
  return k;
}

// The name must match exactly, capitals included. The value returned after a failure only fills
// the return; the reader's problem ends the load.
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
  r.Fail("Category",
         "\"" + Excerpt(kind) + "\" is not Bachelor, Master, LongCourse, ShortCourse or Other");
  return EducationType::Other;
}

void ReadCourses(const json& j, DesignData& d, DataReader& r) {
  Keys keys;
  // The least size of 32 follows from the driving course, which must sit at index 31.
  const json* list = r.Array(j, "courses", 32, DataLimits::kCatalogueRecords);
  if (!list) return;
  auto& courses = d.catalogue.courses;
  // Keys first, so that a course may require one listed after it.
  std::vector<std::string> courseKeys;
  for (std::size_t i = 0; i < list->size() && r.Ok(); ++i) {
    DataReader cr = r.For("courses[" + std::to_string(i) + "]");
    // One entry is pushed for each record even when the read fails, so that courseKeys[i] belongs
    // to record i in the second pass.
    courseKeys.push_back(cr.String((*list)[i], "key"));
    // emplace reports false when the key is there already, and the first record keeps it.
    if (cr.Ok() && !keys.index.emplace(courseKeys.back(), static_cast<int>(i)).second) {
      cr.Fail("key", "\"" + Excerpt(courseKeys.back()) + "\" is used twice");
    }
    r.Absorb(cr);
  }
  for (std::size_t i = 0; i < list->size() && r.Ok(); ++i) {
    const json& c = (*list)[i];
    DataReader cr = r.For("courses[" + std::to_string(i) + "]");
    Education e;
    // The id equals the position in the list; the chain walk below and other lookups index the
    // courses by it.
    e.CourseID = static_cast<int>(i);
    e.key = courseKeys[i];
    e.CourseTitle = cr.String(c, "CourseTitle");
    e.Category = CourseKind(cr, c);
    e.CostPrice = cr.Int(c, "CostPrice", 0, 100000000);
    e.RequirementEducation = keys.Find(cr, c, "RequirementEducation", "course");
    // Caught here to give a plainer message than the circle check would. A course without a
    // prerequisite holds -1, which never equals an id.
    if (cr.Ok() && e.RequirementEducation == e.CourseID) {
      cr.Fail("RequirementEducation", "a course cannot require itself");
    }
    courses.push_back(std::move(e));
    r.Absorb(cr);
  }
  if (!r.Ok()) return;
  // Every prerequisite chain must end, or its courses could never be taken. Each course is
  // walked once: a walk stops at a course already known to lead to an end.
  enum class Chain { Unknown, Walking, Ends };
  // If course 0 requires 2 and 2 requires nothing, the walk from 0 marks both as Walking, reaches
  // -1 and turns both to Ends; the later walk from 2 stops at once. If 4 requires 5 and 5 requires
  // 4, the walk from 4 comes back to 4 while it is still Walking, which is a circle.
  std::vector<Chain> chain(courses.size(), Chain::Unknown);
  std::vector<std::size_t> walk;
  for (const Education& e : courses) {
    walk.clear();
    int at = e.CourseID;
    // Each step turns one Unknown course to Walking, so the loop ends even when the chain is
    // circular.
    while (at >= 0 && chain[static_cast<std::size_t>(at)] == Chain::Unknown) {
      chain[static_cast<std::size_t>(at)] = Chain::Walking;
      walk.push_back(static_cast<std::size_t>(at));
      at = courses[static_cast<std::size_t>(at)].RequirementEducation;
    }
    // Earlier walks have turned all their courses to Ends, so a course still marked Walking
    // belongs to this walk.
    if (at >= 0 && chain[static_cast<std::size_t>(at)] == Chain::Walking) {
      DataReader cr = r.For("courses[" + std::to_string(e.CourseID) + "]");
      cr.Fail("RequirementEducation", "the prerequisites go round in a circle");
      r.Absorb(cr);
      return;
    }
    // Reached when the walk ran out at -1 or met a course that Ends, so every course on the way
    // leads to an end too.
    for (std::size_t k : walk) chain[k] = Chain::Ends;
  }
  // Each of the numeric kinds 1 to 5 needs at least one course. The message gives the number, not
  // the name.
  for (int kind = 1; kind <= 5; ++kind) {
    bool found = false;
    for (const Education& e : courses) found = found || static_cast<int>(e.Category) == kind;
    if (!found) r.Fail("courses", "holds no course of kind " + std::to_string(kind));
  }
  // A missing field gives -1 without a problem, and the comparison with 31 below then refuses it.
  d.catalogue.DrivingCourse = keys.Find(r, j, "DrivingCourse", "course");
  if (r.Ok() && d.catalogue.DrivingCourse != 31) {
    r.Fail("DrivingCourse",
           "the driving course must be the course at index 31, which grants the "
           "licence when it completes");
  }
}

// Compared exactly, capitals included. As in CourseKind, the value returned after a failure is not
// a real answer.
JobType JobKind(DataReader& r, const json& obj) {
  const std::string kind = r.String(obj, "Category");
  if (kind == "Internship") return JobType::Internship;
  if (kind == "PartTime") return JobType::PartTime;
  if (kind == "FullTIme") return JobType::FullTIme;
  r.Fail("Category", "\"" + Excerpt(kind) + "\" is not Internship, PartTime or FullTIme");
  return JobType::Internship;
}

void ReadJobs(const json& j, DesignData& d, DataReader& r) {
  const json* list = r.Array(j, "jobs", 2, DataLimits::kCatalogueRecords);
  if (!list) return;
  // Empty slots are dropped, order kept; ids are the indexes after that.
  std::vector<std::pair<std::size_t, const json*>> present;
  for (std::size_t i = 0; i < list->size(); ++i) {
    // For a list of A, null, B the ids become A = 0 and B = 1, while the stored positions stay 0
    // and 2. Messages use the position, so a problem in B is reported at jobs[2], where it stands
    // in the file.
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
  std::vector<std::string> jobKeys;
  // Keys are collected in a pass of their own, so a job may require one that comes later in the
  // list.
  for (std::size_t id = 0; id < present.size() && r.Ok(); ++id) {
    DataReader jr = r.For("jobs[" + std::to_string(present[id].first) + "]");
    jobKeys.push_back(jr.String(*present[id].second, "key"));
    // The key is stored with the id after dropping empty slots, since that is what the other jobs
    // will refer to.
    if (jr.Ok() && !keys.index.emplace(jobKeys.back(), static_cast<int>(id)).second) {
      jr.Fail("key", "\"" + Excerpt(jobKeys.back()) + "\" is used twice");
    }
    r.Absorb(jr);
  }
  auto& jobs = d.catalogue.jobs;
  for (std::size_t id = 0; id < present.size() && r.Ok(); ++id) {
    const json& o = *present[id].second;
    DataReader jr = r.For("jobs[" + std::to_string(present[id].first) + "]");
    Job job;
    job.JobID = static_cast<int>(id);
    job.key = jobKeys[id];
    job.JobTitle = jr.String(o, "JobTitle");
    job.Category = JobKind(jr, o);
    // -1 keeps a job out of those offered; 0 to 7 let it count for the salary bands below.
    job.Category2 = jr.Int(o, "Category2", -1, 7);
    job.Salary = jr.Float(o, "Salary", 0.0f, 1e9f);
    job.RequirementJob = keys.Find(jr, o, "RequirementJob", "job");
    job.RequirementJob2 = keys.Find(jr, o, "RequirementJob2", "job");
    job.PreExperiance = jr.OptInt(o, "PreExperiance", 0, 1200, 0);
    job.PreExperiance2 = jr.OptInt(o, "PreExperiance2", 0, 1200, 0);
    // Looks in the courses' keys, not the jobs', so the same word may be a key in both lists
    // without a clash.
    job.RequirementEducation = courseKeys.Find(jr, o, "RequirementEducation", "course");
    job.DrivingLicenceRequired = jr.OptBool(o, "DrivingLicenceRequired", false);
    job.promotionIsAvailabe = jr.OptBool(o, "promotionIsAvailabe", false);
    job.PromotionLevel = jr.OptInt(o, "PromotionLevel", 0, 1000, 1);
    // An absent requirement is -1 and cannot equal an id. Either of the two requirements may
    // trigger this, but the message names the first field.
    if (jr.Ok() && (job.RequirementJob == job.JobID || job.RequirementJob2 == job.JobID)) {
      jr.Fail("RequirementJob", "a job cannot require itself");
    }
    jobs.push_back(std::move(job));
    r.Absorb(jr);
  }
  // The checks below index jobs[1] and look at the whole list, so they need every record to have
  // been read.
  if (!r.Ok()) return;
  if (jobs[1].Category2 >= 0 && jobs[1].Category2 <= 7) {
    // Named by its place in the file, which differs from its id when slots before it are empty.
    DataReader jr = r.For("jobs[" + std::to_string(present[1].first) + "] (\"" +
                          Excerpt(jobs[1].JobTitle) + "\")");
    jr.Fail("Category2",
            "the job with id 1 is the occupation of every child and must never be offered: use -1");
    r.Absorb(jr);
    return;
  }
  // Profiles draw their occupation from five salary bands; each must hold an offered job.
  const float bands[] = {0.0f, 5000.0f, 10000.0f, 15000.0f, 20000.0f, 1e30f};
  // A band includes its lower end and excludes its upper one: a salary of 4999.5 falls in the
  // first band and 5000 in the second. The last bound lies far above the 1e9 a salary may reach,
  // so the fifth band is open at the top.
  for (int b = 0; b < 5; ++b) {
    bool found = false;
    for (const Job& job : jobs) {
      found = found || (job.Category2 >= 0 && job.Category2 <= 7 && job.Salary >= bands[b] &&
                        job.Salary < bands[b + 1]);
    }
    if (!found) {
      // The upper figure is printed one lower because the bound is excluded: the second band reads
      // "from 5000 to 9999", and the last reads "from 20000 up".
      r.Fail("jobs",
             "no job pays from " + std::to_string(static_cast<int>(bands[b])) +
                 (b == 4 ? " up" : " to " + std::to_string(static_cast<int>(bands[b + 1]) - 1)));
      return;
    }
  }
}

void ReadSave(const json& j, DesignData& d, DataReader& r) {
  d.saveLibrary = r.String(j, "LibraryName");
  // The length is counted in bytes, not characters, so accented letters use up more of it.
  if (r.Ok() && d.saveLibrary.size() > DataLimits::kLibraryNameBytes) {
    r.Fail("LibraryName", "is " + std::to_string(d.saveLibrary.size()) +
                              " bytes long, more than the " +
                              std::to_string(DataLimits::kLibraryNameBytes) + " a save records");
  }
}

void ReadAvatars(const json& j, DesignData& d, DataReader& r) {
  const json* list = r.Array(j, "avatars", 2, DataLimits::kAvatars);
  if (!list) return;
  int women = 0, men = 0;
  for (std::size_t i = 0; i < list->size() && r.Ok(); ++i) {
    const json& a = (*list)[i];
    DataReader ar = r.For("avatars[" + std::to_string(i) + "]");
    Character c;
    c.CharacterID = ar.Int(a, "CharacterID", 0, 1000000);
    // The id is written in the file but must agree with the record's place, so moving or removing
    // an avatar means renumbering those after it.
    if (ar.Ok() && c.CharacterID != static_cast<int>(i)) {
      ar.Fail("CharacterID", std::to_string(c.CharacterID) + " must equal the record's index " +
                                 std::to_string(i));
    }
    c.IsFemale = ar.Bool(a, "IsFemale");
    c.skin = ar.String(a, "skin");
    c.hairStyle = ar.String(a, "hairStyle");
    // This is the least number of faces: 3 for a woman and 4 for a man. More are accepted.
    const std::size_t stages = c.IsFemale ? 3 : 4;
    if (const json* faces = ar.Array(a, "faces", stages)) {
      for (std::size_t k = 0; k < faces->size() && ar.Ok(); ++k) {
        // For() replaces the record's name instead of adding to it, so the whole path is spelled
        // out again.
        DataReader fr =
            ar.For("avatars[" + std::to_string(i) + "].faces[" + std::to_string(k) + "]");
        AvatarFace f;
        f.hair = fr.String((*faces)[k], "hair");
        f.wrinkles = fr.Int((*faces)[k], "wrinkles", 0, 3);
        f.grey = fr.Float((*faces)[k], "grey", 0.0f, 1.0f);
        c.FaceStageSprites.push_back(f);
        // A face's problem goes to the avatar's reader first, which stops this loop, and from
        // there to the file's reader.
        ar.Absorb(fr);
      }
    }
    (c.IsFemale ? women : men) += 1;
    d.AllCharacterAvatars.push_back(std::move(c));
    r.Absorb(ar);
  }
  // Checked only after a clean read, because a list cut short by a problem may not have reached
  // the other gender yet.
  if (r.Ok() && (women == 0 || men == 0)) r.Fail("avatars", "needs women and men");
}

// A drawn name is shown and saved as it is: one line, as long as the name field allows.
void CheckName(const std::string& name, DataReader& r) {
  // When the text could not be read, there is no real name to check.
  if (!r.Ok()) return;
  std::size_t characters = 0;
  // The bytes are read as unsigned so that those above 0x7f do not turn negative and pass for
  // control characters. For example, a two-byte "é" is C3 A9: C3 counts, while A9 masked with C0
  // gives 80 and is skipped, so it makes one character.
  for (unsigned char ch : name) {
    if (ch < 0x20 || ch == 0x7f) {
      r.Fail("name", "must not hold control characters");
      return;
    }
    // UTF-8 continuation bytes do not start a character (the parser has checked the encoding).
    if ((ch & 0xC0) != 0x80) ++characters;
  }
  if (characters > DataLimits::kNameCharacters) {
    r.Fail("name", "has " + std::to_string(characters) + " characters, more than the " +
                       std::to_string(DataLimits::kNameCharacters) + " a name may have");
  }
}

void ReadNames(const json& j, DesignData& d, DataReader& r) {
  // A child's name is drawn by index 0..20 from its gender's list.
  for (const char* field : {"female", "male"}) {
    const json* list = r.Array(j, field, 21);
    if (!list) return;
    // field is a character pointer, so it is made a string first; comparing it directly would
    // compare addresses.
    auto& out = std::string(field) == "female" ? d.femaleNames : d.maleNames;
    for (std::size_t i = 0; i < list->size() && r.Ok(); ++i) {
      DataReader nr = r.For(std::string(field) + "[" + std::to_string(i) + "]");
      // The elements are plain strings without a field name of their own, so a problem is reported
      // as "name" in the record female[3], for example.
      out.push_back(nr.Text((*list)[i], "name"));
      CheckName(out.back(), nr);
      r.Absorb(nr);
    }
  }
}

void ReadLinks(const json& j, DesignData& d, DataReader& r) {
  // Only the two hosts may be empty; the package names below must hold text.
  d.links.PrivacyPolicyHost = r.String(j, "PrivacyPolicyHost", true);
  d.links.StoreHost = r.String(j, "StoreHost", true);
  d.links.AppPackage = r.String(j, "AppPackage");
  d.links.PromotedPackage = r.String(j, "PromotedPackage");
  // The table points at the strings already stored in d.links, so the loop checks what was kept
  // and can name the field.
  const std::pair<const char*, const std::string*> hosts[] = {
      {"PrivacyPolicyHost", &d.links.PrivacyPolicyHost}, {"StoreHost", &d.links.StoreHost}};
  // Searching backwards from position 0 can match only at the very start, so a host with the
  // scheme further along is refused.
  for (const auto& [field, host] : hosts) {
    // Empty means unset: the link opens nothing (the privacy link the installed page).
    if (r.Ok() && !host->empty() && host->rfind("https://", 0) != 0)
      r.Fail(field, Excerpt(*host) + " must be an https:// address");
  }
}

// Braces evaluate their parts from left to right, so when both texts are bad, the title is the one
// reported.
GuidePage ReadPage(const json& j, DataReader& r) {
  return {r.String(j, "title"), r.String(j, "text")};
}

void ReadGuide(const json& j, DesignData& d, DataReader& r) {
  if (const json* pages = r.Array(j, "pages", 1, DataLimits::kGuidePages)) {
    for (std::size_t i = 0; i < pages->size() && r.Ok(); ++i) {
      DataReader pr = r.For("pages[" + std::to_string(i) + "]");
      d.guidePages.push_back(ReadPage((*pages)[i], pr));
      r.Absorb(pr);
    }
  }
  // Read even when a page failed, which does no harm: Absorb keeps the problem that came first.
  if (const json* e = r.Object(j, "stateExplain")) {
    DataReader er = r.For("stateExplain");
    d.stateExplain = ReadPage(*e, er);
    r.Absorb(er);
  }
}

PropertyLocation HomeLocation(DataReader& r, const json& obj) {
  static const std::pair<const char*, PropertyLocation> kPlaces[] = {
      {"OnHills", PropertyLocation::OnHills},
      {"InCity", PropertyLocation::InCity},
      {"CountrySide", PropertyLocation::CountrySide},
      {"PrivateIsland", PropertyLocation::PrivateIsland}};
  const std::string place = r.String(obj, "PropertyLocation");
  for (const auto& [name, value] : kPlaces) {
    if (place == name) return value;
  }
  r.Fail("PropertyLocation",
         "\"" + Excerpt(place) + "\" is not OnHills, InCity, CountrySide or PrivateIsland");
  return PropertyLocation::InCity;
}

// Every life starts renting entry 0, so the catalogue is never empty.
void ReadProperties(const json& j, DesignData& d, DataReader& r) {
  const json* list = r.Array(j, "properties", 1, DataLimits::kCatalogueRecords);
  if (!list) return;
  constexpr float kMoney = 1e12f;  // far beyond any balance a life earns, and finite
  constexpr int kSpaces = 1000;
  for (std::size_t i = 0; i < list->size() && r.Ok(); ++i) {
    const json& o = (*list)[i];
    DataReader pr = r.For("properties[" + std::to_string(i) + "]");
    Property p;
    // As with courses, the id is the position in the list, so the order of the file matters.
    p.PropertyID = static_cast<int>(i);
    p.PropertyName = pr.String(o, "PropertyName");
    p.PropertyImage = pr.String(o, "PropertyImage");
    p.Location = HomeLocation(pr, o);
    p.NumberOfRooms = pr.Int(o, "NumberOfRooms", 1, kSpaces);
    p.PropertyCost = pr.Float(o, "PropertyCost", 0.0f, kMoney);
    p.PropertyMaintenanceCost = pr.Float(o, "PropertyMaintenanceCost", 0.0f, kMoney);
    p.Rent = pr.Float(o, "Rent", 0.0f, kMoney);
    p.BaseGarage = pr.Int(o, "BaseGarage", 0, kSpaces);
    p.Garagelvl2 = pr.Int(o, "Garagelvl2", 0, kSpaces);
    // A level left out takes over the spaces of the level before it, so these lines must stay in
    // order. With Garagelvl2 at 2, no Garagelvl3, Garagelvl4 at 4 and no Garagelvl5, the levels
    // hold 2, 2, 4 and 4.
    p.Garagelvl3 = pr.OptInt(o, "Garagelvl3", 0, kSpaces, p.Garagelvl2);
    p.Garagelvl4 = pr.OptInt(o, "Garagelvl4", 0, kSpaces, p.Garagelvl3);
    p.Garagelvl5 = pr.OptInt(o, "Garagelvl5", 0, kSpaces, p.Garagelvl4);
    // An upgrade adds to a home; it never takes spaces away.
    if (pr.Ok() && p.Garagelvl2 < p.BaseGarage) {
      pr.Fail("Garagelvl2", std::to_string(p.Garagelvl2) + " is fewer than the BaseGarage of " +
                                std::to_string(p.BaseGarage));
    }
    d.properties.push_back(std::move(p));
    r.Absorb(pr);
  }
}

SliderRange ReadSliderRange(const json& j, const char* field, float most, DataReader& r) {
  SliderRange range;
  const json* o = r.Object(j, field);
  // Without an object the range keeps its default values.
  if (!o) return range;
  DataReader sr = r.For(field);
  range.min = sr.Float(*o, "min", 0.0f, most);
  range.max = sr.Float(*o, "max", 0.0f, most);
  // Equal ends are refused too, so an accepted range has a width above zero.
  if (sr.Ok() && range.max <= range.min) sr.Fail("max", "must be above min");
  r.Absorb(sr);
  return range;
}

void ReadBusinesses(const json& j, DesignData& d, DataReader& r) {
  constexpr std::size_t kCount = BusinessSettings::kCount;
  // The same number serves as least and greatest size, so the list must hold exactly kCount
  // businesses.
  const json* list = r.Array(j, "businesses", kCount, kCount);
  if (!list) return;
  for (std::size_t i = 0; i < list->size() && r.Ok(); ++i) {
    const json& o = (*list)[i];
    DataReader br = r.For("businesses[" + std::to_string(i) + "]");
    Business b;
    b.BusinessNames = br.String(o, "BusinessNames");
    b.BussinessLogos = br.String(o, "BussinessLogos");
    b.BusinessCost = br.Float(o, "BusinessCost", 1.0f, DataLimits::kBusinessPrice);
    b.BusinessIqReq = br.Int(o, "BusinessIqReq", 0, 100);
    // Under 12 a month the growth, a twelfth of the capacity, would always be 0.
    b.DefaultStartCustomerAllowed =
        br.Int(o, "DefaultStartCustomerAllowed", 12, DataLimits::kBusinessCustomers);
    b.ProfitPerCustomer = br.Float(o, "ProfitPerCustomer", 0.0f, DataLimits::kProfitPerCustomer);
    d.business.businesses.push_back(std::move(b));
    r.Absorb(br);
  }
  // The sliders and the help text are read only once all the businesses are good.
  if (!r.Ok()) return;
  d.business.DiscountSlider = ReadSliderRange(j, "DiscountSlider", DataLimits::kDiscountPercent, r);
  d.business.AdvertiseSlider =
      ReadSliderRange(j, "AdvertiseSlider", DataLimits::kAdvertiseLevel, r);
  if (const json* help = r.Object(j, "help")) {
    DataReader hr = r.For("help");
    const GuidePage page = ReadPage(*help, hr);
    d.business.helpTitle = page.title;
    d.business.helpText = page.text;
    r.Absorb(hr);
  }
}

VehicleType VehicleKind(DataReader& r, const json& obj, const std::string& field) {
  const std::string kind = r.String(obj, field);
  // With a problem already recorded, the text may be no real value, so it is not judged.
  if (!r.Ok()) return VehicleType::Automobile;
  if (kind == "Automobile") return VehicleType::Automobile;
  if (kind == "Watercraft") return VehicleType::Watercraft;
  if (kind == "AirCraft") return VehicleType::AirCraft;
  r.Fail(field, "\"" + Excerpt(kind) + "\" is not Automobile, Watercraft or AirCraft");
  return VehicleType::Automobile;
}

// The catalogue, then the shop's categories, each naming its records by key: every category
// of vehicle has exactly one shop category, whose rows are of that category and whose card
// opens on one of them.
void ReadVehicles(const json& j, DesignData& d, DataReader& r) {
  VehicleData& out = d.vehicles;
  const json* list = r.Array(j, "vehicles", 1, DataLimits::kVehicles);
  if (!list) return;
  Keys keys;
  for (std::size_t i = 0; i < list->size() && r.Ok(); ++i) {
    const json& o = (*list)[i];
    DataReader vr = r.For("vehicles[" + std::to_string(i) + "]");
    Vehicles v;
    v.VehicleID = static_cast<int>(i);
    v.key = vr.String(o, "key");
    // The key is kept in the map with the vehicle's index, which the shops below use to reach the
    // record.
    if (vr.Ok() && !keys.index.emplace(v.key, v.VehicleID).second) {
      vr.Fail("key", "\"" + Excerpt(v.key) + "\" is used twice");
    }
    v.VehicleName = vr.String(o, "VehicleName");
    v.Category = VehicleKind(vr, o, "Category");
    // The image follows from the category and is not read from the file.
    v.vehicleImage = VehicleSprite(v.Category);
    v.BoostPercentage = vr.Int(o, "BoostPercentage", 0, 1000);
    v.MaintainCost = vr.Float(o, "MaintainCost", 0.0f, 1e9f);
    v.CostPrice = vr.Float(o, "CostPrice", 0.0f, 1e9f);
    out.vehicles.push_back(std::move(v));
    r.Absorb(vr);
  }
  // A category may have only one shop and there are three categories, hence at most three shops.
  const json* shops = r.Array(j, "shops", 1, 3);
  // The ids in keys are used as indexes into out.vehicles below, so the vehicles must all have
  // been read without a problem.
  if (!shops || !r.Ok()) return;
  for (std::size_t i = 0; i < shops->size() && r.Ok(); ++i) {
    const json& o = (*shops)[i];
    DataReader sr = r.For("shops[" + std::to_string(i) + "]");
    VehicleShop shop;
    shop.Title = sr.String(o, "Title");
    shop.Category = VehicleKind(sr, o, "Category");
    // Compares with the shops stored so far; this one is added only at the end of the loop.
    for (const VehicleShop& earlier : out.shops) {
      if (sr.Ok() && earlier.Category == shop.Category)
        sr.Fail("Category", "has a shop category already");
    }
    if (const json* rows = sr.Array(o, "rows", 1, DataLimits::kVehicles)) {
      for (std::size_t k = 0; k < rows->size() && sr.Ok(); ++k) {
        const std::string field = "rows[" + std::to_string(k) + "]";
        // Find() looks up a named member, but a row is a bare list element. Wrapping it in an
        // object with one member named "rows[k]" lets Find() resolve it and report it under that
        // name.
        const json one = json::object({{field, (*rows)[k]}});
        const int id = keys.Find(sr, one, field, "vehicle");
        // A null row makes Find() return -1 without a problem. This turns it into one, and the
        // break below then keeps -1 from being used as an index.
        if (sr.Ok() && id < 0) sr.Fail(field, "is missing");
        if (!sr.Ok()) break;
        if (out.vehicles[static_cast<std::size_t>(id)].Category != shop.Category) {
          sr.Fail(field, "\"" + Excerpt(out.vehicles[static_cast<std::size_t>(id)].key) +
                             "\" is not of the category of its shop");
        }
        shop.rows.push_back(id);
      }
    }
    if (sr.Ok()) {
      // Find() would accept a missing field and give -1, which the category check below would use
      // as an index.
      if (!sr.Has(o, "FirstVechileId")) {
        sr.Fail("FirstVechileId", "is missing");
      } else {
        shop.FirstVechileId = keys.Find(sr, o, "FirstVechileId", "vehicle");
        if (sr.Ok() &&
            out.vehicles[static_cast<std::size_t>(shop.FirstVechileId)].Category != shop.Category) {
          sr.Fail("FirstVechileId", "is not of the category of its shop");
        }
      }
    }
    out.shops.push_back(std::move(shop));
    r.Absorb(sr);
  }
  if (!r.Ok()) return;
  // A row must match its shop's category, so a vehicle found in a row is sold in the shop of its
  // own category. This catches a category that has vehicles but no shop, as well as a vehicle left
  // out of the rows.
  for (const Vehicles& v : out.vehicles) {
    bool sold = false;
    for (const VehicleShop& shop : out.shops) {
      for (int id : shop.rows) sold = sold || id == v.VehicleID;
    }
    if (!sold) {
      r.Fail("shops", "no shop row offers the vehicle \"" + Excerpt(v.key) + "\"");
      return;
    }
  }
  out.MaxSeconds = r.Int(j, "MaxSeconds", 1, DataLimits::kBoostSeconds);
  out.MaxLimitededSeconds = r.Int(j, "MaxLimitededSeconds", 1, DataLimits::kBoostSeconds);
}

// The stake list may be left out (the table then offers its own); each stake is a bank
// amount. Every card index needs the rank it shows.
void ReadCasino(const json& j, DesignData& d, DataReader& r) {
  // Absent, null and an empty list all leave the stakes empty.
  if (r.Has(j, "eligableBetAmounts")) {
    const json* stakes = r.Array(j, "eligableBetAmounts", 0, DataLimits::kStakes);
    if (!stakes) return;
    for (std::size_t i = 0; i < stakes->size(); ++i) {
      const json& v = (*stakes)[i];
      const std::string field = "eligableBetAmounts[" + std::to_string(i) + "]";
      // A value that is not a number is never converted, since that would throw; the -1 merely
      // stands in for it until the check below.
      const double x = v.is_number() ? v.get<double>() : -1.0;
      // The range is tested on the double, before the value is narrowed to a float for storing.
      if (!v.is_number() || !std::isfinite(x) || x < 0.0 || x > DataLimits::kStake) {
        r.Fail(field, Excerpt(v.dump()) + " must be an amount from 0 to " +
                          json(DataLimits::kStake).dump());
        return;
      }
      d.casino.eligableBetAmounts.push_back(static_cast<float>(x));
    }
  }
  // Exactly 13 entries, written to CardFaces 0 to 12 by position.
  const json* faces = r.Array(j, "CardFaces", 13, 13);
  if (!faces) {
    // Makes sure a null list always ends in a problem; otherwise the load would succeed with blank
    // ranks.
    if (r.Ok()) r.Fail("CardFaces", "is missing");
    return;
  }
  for (std::size_t i = 0; i < faces->size() && r.Ok(); ++i) {
    const std::string field = "CardFaces[" + std::to_string(i) + "]";
    d.casino.CardFaces[i] = r.Text((*faces)[i], field);
    // The rank sits in a card's corner.
    if (r.Ok() && d.casino.CardFaces[i].size() > 4)
      r.Fail(field, Excerpt(d.casino.CardFaces[i]) + " is longer than 4 bytes");
  }
}

// A file's text, or why there is none (an empty error: the file is missing).
using FileSource = std::function<std::optional<std::string>(const std::string&, std::string&)>;

// The heist maps' layouts are checked unless the files are the game's own built-in copy.
DesignDataResult ParseFiles(const FileSource& fileText, bool checkHeistLayouts = true) {
  struct Loader {
    const char* file;
    void (*read)(const json&, DesignData&, DataReader&);
  };
  static const Loader kLoaders[] = {
      {"calendar.json", ReadCalendar},
      {"guide.json", ReadGuide},
      {"player.json", ReadPlayer},
      {"courses.json", ReadCourses},
      {"jobs.json", ReadJobs},
      {"save.json", ReadSave},
      {"avatars.json", ReadAvatars},
      {"names.json", ReadNames},
      {"links.json", ReadLinks},
      {"properties.json", ReadProperties},
      {"businesses.json", ReadBusinesses},
      {"vehicles.json", ReadVehicles},
      {"heists.json",
       [](const json& j, DesignData& d, DataReader& r) { ReadHeistData(j, d.heists, r, false); }},
      {"casino.json", ReadCasino},
  };
  DesignData d;
  for (const auto& l : kLoaders) {
    std::string error;
    const std::optional<std::string> text = fileText(l.file, error);
    if (!error.empty()) return {std::nullopt, error};
    json j = ParseFile(l.file, text, error);
    if (!error.empty()) return {std::nullopt, error};
    DataReader r(std::string("data/") + l.file, "");
    try {
      l.read(j, d, r);
    } catch (const json::exception& e) {
      // The readers check every shape before they take a value; this is the last guard.
      r.Fail("", std::string("cannot be read: ") + e.what());
    }
    // A field no loader asked for is refused as a missing one is: it is most likely a
    // misspelling, and an optional field misspelt would silently take its default.
    r.RefuseUnknownFields(j);
    if (!r.Ok()) return {std::nullopt, r.Error()};
  }
  if (checkHeistLayouts) {
    DataReader r("data/heists.json", "");
    CheckHeistLayouts(d.heists, r);
    if (!r.Ok()) return {std::nullopt, r.Error()};
  }
  return {std::move(d), {}};
}

// Reads one file of a data directory; its size is checked before anything is read.
std::optional<std::string> ReadDataFile(const std::filesystem::path& dir, const std::string& name,
                                        std::string& error) {
  namespace fs = std::filesystem;
  const fs::path path = dir / name;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) return std::nullopt;
  if (!fs::is_regular_file(status)) {
    error = "data/" + name + ": is not a regular file";
    return std::nullopt;
  }
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) {
    error = "data/" + name + ": cannot be read: " + ec.message();
    return std::nullopt;
  }
  if (size > DataLimits::kFileBytes) {
    error = TooLarge(name, size);
    return std::nullopt;
  }
  // Read as the game reads any file: what was put in its place since (a FIFO, a device) is
  // refused rather than waited on, and one that grew past the bound since is caught.
  auto text = ReadRegularFile(path, DataLimits::kFileBytes);
  if (!text) {
    error = "data/" + name + ": cannot be read (" + text.error() + ")";
    return std::nullopt;
  }
  return std::move(text).value();
}

}  // namespace

// The caller's function has no way to report an error, so an empty optional always means that the
// file is missing. Heist layouts are checked here.
DesignDataResult ParseDesignData(
    const std::function<std::optional<std::string>(const std::string&)>& fileText) {
  return ParseFiles([&](const std::string& name, std::string&) { return fileText(name); });
}

// Without a directory the embedded files are used. A given directory is never topped up from them,
// so it must hold the complete set.
DesignDataResult LoadDesignData(const std::optional<std::filesystem::path>& dir) {
  if (!dir) {
    return ParseFiles(
        [](const std::string& name, std::string&) -> std::optional<std::string> {
          for (const auto& f : EmbeddedDataFiles()) {
            if (name == f.name) return std::string(f.bytes);
          }
          return std::nullopt;
        },
        /*checkHeistLayouts=*/false);
  }
  // The lambda refers to dir by reference, which holds because ParseFiles calls it only before
  // returning.
  return ParseFiles(
      [&](const std::string& name, std::string& error) { return ReadDataFile(*dir, name, error); });
}

}  // namespace orv
