/*
 * Keeps a dated log of each life, made of entries handed in directly (messages, pay days, heists)
 * and entries worked out by comparing the managers with a snapshot of how they last stood. Start
 * loads the file. Restored or NewLife then trims it and takes the first snapshot, and EndFrame
 * logs what changed since and flushes. Entries of different lives share one list of six-field
 * records and are told apart by life number, so the readers filter by the life in play. The
 * wording of a pay day is also data, since PayDayBalances parses it back.
 */
#include "log/LifeLog.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/registry/Registry.h"
#include "game/Managers.h"
#include "money/MoneyFormat.h"

namespace orv {

namespace {

// The word is what Add stores in a record and LogKindOfWord looks up again, so changing one makes
// lines already written fail CheckRecord.
struct KindName {
  LogKind kind;
  const char* word;
  const char* caption;
};
constexpr KindName kKinds[] = {
    {LogKind::Message, "message", "Message"},
    {LogKind::Info, "info", "Info"},
    {LogKind::PayDay, "payday", "Pay day"},
    {LogKind::Job, "job", "Job"},
    {LogKind::Course, "course", "Course"},
    {LogKind::Illness, "illness", "Illness"},
    {LogKind::Home, "home", "Home"},
    {LogKind::Vehicle, "vehicle", "Vehicle"},
    {LogKind::Relationship, "relationship", "Relationship"},
    {LogKind::Child, "child", "Child"},
    {LogKind::Heist, "heist", "Heist"},
    {LogKind::Jail, "jail", "Jail"},
};

const KindName& NameOf(LogKind kind) {
  for (const auto& k : kKinds) {
    if (k.kind == kind) return k;
  }
  // A kind without a row falls back to the first one, Message, so that row has to stay at the top.
  return kKinds[0];
}

// The fields of a line: life, year, month, day, kind, text.
constexpr std::size_t kFields = 6;
constexpr int kMaxNumber = 1'000'000;

// Reads a whole number from 0 to kMaxNumber. The end check refuses trailing characters: "2031"
// gives 2031, while "12a" stops at the "a" and gives nullopt, as does an empty text.
std::optional<int> Number(const std::string& text) {
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc{} || end != text.data() + text.size() || n < 0 || n > kMaxNumber) {
    return std::nullopt;
  }
  return n;
}

// Returns the reason a record is refused, or an empty string for a good one. The field count is
// tested first because the later tests index up to r[4]. Dates are checked as numbers only, so a
// month of 13 would pass.
std::string CheckRecord(const Record& r, int /*version*/) {
  if (r.size() != kFields) return "a log line has " + std::to_string(kFields) + " fields";
  for (std::size_t i = 0; i < 4; ++i) {
    if (!Number(r[i])) return "\"" + r[i] + "\" is not a life number or a date";
  }
  if (!LogKindOfWord(r[4])) return "\"" + r[4] + "\" is not a kind of log line";
  return {};
}

// Indexes up to r[5], so it needs a full record, which is what Add builds and CheckRecord demands.
// The value_or defaults only matter for a field that does not parse.
LogEntry EntryOf(const Record& r) {
  return {Number(r[0]).value_or(0),
          Number(r[1]).value_or(0),
          Number(r[2]).value_or(0),
          Number(r[3]).value_or(0),
          LogKindOfWord(r[4]).value_or(LogKind::Message),
          r[5]};
}

RecordFileFormat LogFormat() {
  RecordFileFormat f;
  f.fileName = LifeLog::kFileName;
  f.kind = "OrvantaSim.Log";
  f.version = 1;
  f.maxRecords = LifeLog::kMaxEntries;
  // 4 shifted left by 20 bits is 4,194,304 bytes, or 4 MiB.
  f.maxBytes = 4u << 20;
  f.maxFields = kFields;
  f.maxFieldBytes = 2000;
  f.check = CheckRecord;
  // A month's entries are added to the end, not the whole log written again.
  f.appended = true;
  return f;
}

// Ids added to `now` since `before`, and those gone, each as often as it changed.
void Differences(std::vector<int> before, std::vector<int> now, std::vector<int>& added,
                 std::vector<int>& gone) {
  // set_difference needs both ranges sorted, and the by-value parameters leave the caller's lists
  // in their own order. Repeats count: before {3, 3, 5} and now {3, 5, 7} give added {7} and gone
  // {3}. Results are appended, so a caller that reuses the two output lists clears them first.
  std::sort(before.begin(), before.end());
  std::sort(now.begin(), now.end());
  std::set_difference(now.begin(), now.end(), before.begin(), before.end(),
                      std::back_inserter(added));
  std::set_difference(before.begin(), before.end(), now.begin(), now.end(),
                      std::back_inserter(gone));
}

// The illnesses, in the order Snapshot::illnesses holds them.
struct Illness {
  const char* began;
  const char* ended;
};
constexpr Illness kIllnesses[] = {
    {"Fell ill with a fever", "Recovered from the fever"},
    {"Caught a viral infection", "Recovered from the viral infection"},
    {"Caught a bacterial infection", "Recovered from the bacterial infection"},
    {"Fell into depression", "Came out of depression"},
    {"Became obese", "Is no longer obese"},
};

// The line for a contact who has just come into this relation. A child gives nullopt because
// Compare words a new child itself. The return after the switch covers a stored number that
// matches no enumerator.
std::optional<std::string> RelationText(RelationType to, const std::string& name) {
  switch (to) {
    case RelationType::InRelationShip:
      return "Started dating " + name;
    case RelationType::InOpenRelationShip:
      return "Began an open relationship with " + name;
    case RelationType::Ex:
      return "Broke up with " + name;
    case RelationType::LifePartner:
      return "Married " + name;
    case RelationType::ExLifePartner:
      return "Divorced " + name;
    case RelationType::Friend:
      return "Became friends with " + name;
    case RelationType::Chiild:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

const char* LogKindWord(LogKind kind) { return NameOf(kind).word; }
const char* LogKindCaption(LogKind kind) { return NameOf(kind).caption; }

std::optional<LogKind> LogKindOfWord(const std::string& word) {
  for (const auto& k : kKinds) {
    if (word == k.word) return k.kind;
  }
  return std::nullopt;
}

LifeLog::LifeLog(Managers& m) : m_(m), file_(m.storage, LogFormat()) {}

void LifeLog::Start() {
  file_.Load();
  ++revision_;
  if (auto aside = file_.TakeSetAside()) {
    lastError_ = aside->reason;
    m_.dialogs.ShowMiniDialog(
        aside->keptAs.empty() ? std::string("The life log could not be read and is left as it is")
                              : "The life log could not be read: it was kept as " + aside->keptAs +
                                    " and a new one started");
  }
}

bool LifeLog::Logging() const { return m_.saves.lifeInPlay; }

// Stamps the entry with the life and date at the moment of the call, and drops it when no life is
// in play. The field order has to match EntryOf and CheckRecord. Writing to disk is left to Flush.
void LifeLog::Add(LogKind kind, std::string text) {
  if (!Logging()) return;
  const TimeCode& tc = m_.timeCode;
  file_.Append({std::to_string(m_.player.NumberofLifes), std::to_string(tc.year),
                std::to_string(tc.month), std::to_string(tc.date), LogKindWord(kind),
                std::move(text)});
  ++revision_;
}

// The game sets this log as the dialogs' tap. An absent or empty text leaves no entry.
void LifeLog::ShowLowInfoBox(const std::optional<std::string>& info) {
  if (info && !info->empty()) Add(LogKind::Info, *info);
}

void LifeLog::ShowMiniDialog(const std::string& Msg) {
  if (!Msg.empty()) Add(LogKind::Message, Msg);
}

// A pay day's text ends with the balance after it; PayDayBalances reads it back from there.
constexpr std::string_view kBalanceAfter = ", balance ";

// The balance goes last so that everything after the separator is the amount. It can be read back
// only as exactly as the formatted text states it.
void LifeLog::PayDay(float income, float expense, float balance) {
  Add(LogKind::PayDay, "Income " + MoneyForamt(income) + ", expenses " + MoneyForamt(expense) +
                           std::string(kBalanceAfter) + MoneyForamt(balance));
}

void LifeLog::HeistOver(bool caught, float loot) {
  Add(LogKind::Heist, caught ? std::string("Caught during a heist")
                             : "Got away from a heist with " + MoneyForamt(loot));
}

// The save is what the game goes on from. A program killed between a frame's append to the
// log and the save of that frame (or of a later one) left entries the save knows nothing of:
// they are dated after the saved day (or belong to a life whose first save never landed), and
// the game now plays that time again, logging it anew. They go here, so that a month is not
// logged twice; the next write puts the file back whole and atomically, keeping every entry up
// to the saved day. Entries of the saved day itself stay: a frame's entries are appended
// before its save is written, so the saved day's entries are those of the state saved (up to
// the frames of that day that ran after its last save, which a kill may also have cut).
void LifeLog::Restored() {
  const int life = m_.player.NumberofLifes;
  const TimeCode& tc = m_.timeCode;
  // Compares life, year, month and day in that order, and the first that differs decides. With
  // life 2 saved on day 10 of month 5 in 2031, an entry of day 11 is later, one of day 10 is not,
  // and one of life 1 is not, whatever its year.
  auto later = [&](const LogEntry& e) {
    if (e.life != life) return e.life > life;
    if (e.year != tc.year) return e.year > tc.year;
    if (e.month != tc.month) return e.month > tc.month;
    return e.day > tc.date;
  };
  const auto& records = file_.Records();
  // The list is rebuilt only if something has to go, so an ordinary load leaves the records alone.
  if (std::any_of(records.begin(), records.end(),
                  [&](const Record& r) { return later(EntryOf(r)); })) {
    // The records to keep are copied out before Clear, because the reference above points at the
    // file's own list.
    std::vector<Record> kept;
    for (const auto& r : records) {
      if (!later(EntryOf(r))) kept.push_back(r);
    }
    file_.Clear();
    for (auto& r : kept) file_.Append(std::move(r));
    ++revision_;
  }
  // The loaded state becomes the baseline. Without this, the first EndFrame would compare it with
  // an older snapshot and log restored jobs, homes and contacts as new events.
  seen_ = Take();
}

// Expects NumberofLifes to be raised already and the managers reset. Entries under the new number
// or a higher one are dropped: starting life 4 keeps lives 1 to 3 and removes lines of a life 4
// logged earlier. The snapshot then makes the starting home and contacts the baseline, so they are
// not logged as events.
void LifeLog::NewLife() {
  const int life = m_.player.NumberofLifes;
  std::vector<Record> kept;
  for (const auto& r : file_.Records()) {
    if (EntryOf(r).life < life) kept.push_back(r);
  }
  if (kept.size() != file_.Records().size()) {
    file_.Clear();
    for (auto& r : kept) file_.Append(std::move(r));
    ++revision_;
  }
  seen_ = Take();
}

LifeLog::Snapshot LifeLog::Take() const {
  Snapshot s;
  s.jobs = m_.jobs.ActiveJobs;
  s.courses = m_.education.ActiveCourse;
  s.graduated = m_.education.itsGraduated;
  const Player& p = m_.player;
  // The order is relied on by kIllnesses, whose texts Compare picks by index, and by the ill[0] to
  // ill[4] tests in Unchanged.
  s.illnesses = {p.Fever, p.Viral, p.Bacterial, p.depression, p.Obesity};
  s.home = m_.property.myProperty;
  s.homeLevel = m_.property.Level;
  s.rented = m_.property.itsRented;
  s.vehicles = m_.vehicles.MyVehicleList;
  const CharacterHolder& c = m_.characters;
  for (std::size_t i = 0; i < c.ContactID.size(); ++i) {
    Contact contact;
    contact.name = i < c.CharacterNames.size() ? c.CharacterNames[i] : "someone";
    contact.relation = i < c.relationType.size() ? static_cast<int>(c.relationType[i]) : 0;
    contact.out = i < c.OutOfContacts.size() && c.OutOfContacts[i];
    s.contacts[c.ContactID[i]] = std::move(contact);
  }
  s.jailed = m_.crime.JailedTime;
  return s;
}

// Tests the live managers against the snapshot without copying them, which spares a quiet frame
// the cost of Take. A field added to Snapshot has to be compared here too, otherwise a change in
// it alone would not reach Compare.
bool LifeLog::Unchanged(const Snapshot& s) const {
  const Player& p = m_.player;
  const std::vector<bool>& ill = s.illnesses;
  if (s.jobs != m_.jobs.ActiveJobs || s.courses != m_.education.ActiveCourse ||
      s.graduated != m_.education.itsGraduated || ill.size() != 5 || ill[0] != p.Fever ||
      ill[1] != p.Viral || ill[2] != p.Bacterial || ill[3] != p.depression || ill[4] != p.Obesity ||
      s.home != m_.property.myProperty || s.homeLevel != m_.property.Level ||
      s.rented != m_.property.itsRented || s.vehicles != m_.vehicles.MyVehicleList ||
      s.jailed != m_.crime.JailedTime) {
    return false;
  }
  const CharacterHolder& c = m_.characters;
  // A roster naming one id twice is left to the full comparison.
  if (c.ContactID.size() != s.contacts.size()) return false;
  for (std::size_t i = 0; i < c.ContactID.size(); ++i) {
    const auto it = s.contacts.find(c.ContactID[i]);
    if (it == s.contacts.end()) return false;
    const Contact& was = it->second;
    const std::string_view name =
        i < c.CharacterNames.size() ? std::string_view(c.CharacterNames[i]) : "someone";
    const int relation = i < c.relationType.size() ? static_cast<int>(c.relationType[i]) : 0;
    const bool out = i < c.OutOfContacts.size() && c.OutOfContacts[i];
    if (was.name != name || was.relation != relation || was.out != out) return false;
  }
  return true;
}

// Turns the differences between two snapshots into entries. Only the two end states count, so
// something changed and changed back between them leaves no line.
void LifeLog::Compare(const Snapshot& before, const Snapshot& now) {
  std::vector<int> added, gone;
  Differences(before.jobs, now.jobs, added, gone);
  // Departures are logged before arrivals, so a change of job reads as leaving one and then
  // starting the other.
  for (int id : gone) Add(LogKind::Job, "Left the job as " + m_.jobs.JobAt(id).JobTitle);
  for (int id : added) Add(LogKind::Job, "Started work as " + m_.jobs.JobAt(id).JobTitle);

  const EducationHolder& eh = m_.education;
  // An id beyond the end of the list counts as not graduated, which lets snapshots with lists of
  // different lengths be compared.
  auto graduated = [](const Snapshot& s, int id) {
    return id >= 0 && static_cast<std::size_t>(id) < s.graduated.size() &&
           s.graduated[static_cast<std::size_t>(id)];
  };
  added.clear();
  gone.clear();
  Differences(before.courses, now.courses, added, gone);
  for (int id : added) Add(LogKind::Course, "Began " + eh.CourseAt(id).CourseTitle);
  for (std::size_t id = 0; id < now.graduated.size(); ++id) {
    const int course = static_cast<int>(id);
    if (graduated(now, course) && !graduated(before, course)) {
      Add(LogKind::Course, "Completed " + eh.CourseAt(course).CourseTitle);
    }
  }
  // A course can leave the active list because it was completed. That case already has its
  // "Completed" line, so only courses without a graduation are logged as quit.
  for (int id : gone) {
    if (!graduated(now, id)) Add(LogKind::Course, "Quit " + eh.CourseAt(id).CourseTitle);
  }

  for (std::size_t i = 0; i < now.illnesses.size() && i < before.illnesses.size(); ++i) {
    if (now.illnesses[i] != before.illnesses[i]) {
      Add(LogKind::Illness, now.illnesses[i] ? kIllnesses[i].began : kIllnesses[i].ended);
    }
  }

  const PropertyHolder& ph = m_.property;
  if (now.home != before.home || now.homeLevel != before.homeLevel || now.rented != before.rented) {
    const Property* was = ph.At(before.home);
    const Property* is = ph.At(now.home);
    // A line for the old home needs the home itself to differ. Buying the place already rented, or
    // upgrading it, does not count as leaving it.
    if (was && (!is || now.home != before.home)) {
      Add(LogKind::Home, (before.rented ? "Moved out of " : "Sold ") + was->PropertyName);
    }
    if (is && now.home != before.home) {
      // These branches give at most one line. A new home is rented or bought, the same home going
      // from rented to owned is bought, and a higher level is an upgrade only if the home is
      // owned. A level that changes along with a move or purchase gets no line of its own.
      Add(LogKind::Home, (now.rented ? "Rented " : "Bought ") + is->PropertyName);
    } else if (is && before.rented && !now.rented) {
      Add(LogKind::Home, "Bought " + is->PropertyName);
    } else if (is && now.homeLevel > before.homeLevel && !now.rented) {
      Add(LogKind::Home, "Upgraded " + is->PropertyName);
    }
  }

  added.clear();
  gone.clear();
  Differences(before.vehicles, now.vehicles, added, gone);
  const VehicleHolder& vh = m_.vehicles;
  auto vehicle = [&vh](int id) {
    return vh.Known(id) ? vh.VehicleAt(id).VehicleName : "a vehicle";
  };
  for (int id : gone) Add(LogKind::Vehicle, "Sold " + vehicle(id));
  for (int id : added) Add(LogKind::Vehicle, "Bought " + vehicle(id));

  // Walks the present contacts, so one that has vanished from the roster altogether gives no line.
  for (const auto& [id, c] : now.contacts) {
    const auto was = before.contacts.find(id);
    const auto to = static_cast<RelationType>(c.relation);
    if (was == before.contacts.end()) {
      if (to == RelationType::Chiild) {
        Add(LogKind::Child, "Welcomed a child, " + c.name);
      } else if (auto text = RelationText(to, c.name)) {
        // A friend new to the roster was "Met", while "Became friends with" is kept for a known
        // contact whose relation turns into friendship.
        Add(LogKind::Relationship, to == RelationType::Friend ? "Met " + c.name : *text);
      }
      continue;
    }
    if (c.relation != was->second.relation) {
      if (auto text = RelationText(to, c.name)) Add(LogKind::Relationship, *text);
    }
    // Tested apart from the relation, so a divorce that also ends contact gives two lines.
    if (c.out && !was->second.out) Add(LogKind::Relationship, "Lost touch with " + c.name);
  }

  // JailedTime is compared as a running total: going from 2 to 5 logs "Served 3 years in jail",
  // and a lower figure logs nothing.
  if (now.jailed > before.jailed) {
    const int years = now.jailed - before.jailed;
    Add(LogKind::Jail,
        "Served " + std::to_string(years) + (years == 1 ? " year" : " years") + " in jail");
  }
}

// Also runs as the hook before a save is written, so it may be called more than once in a frame.
// The snapshot moves forward each time, so a change is not logged twice. With no snapshot yet, the
// present state is only taken as the baseline.
void LifeLog::EndFrame() {
  if (Logging() && !(seen_ && Unchanged(*seen_))) {
    Snapshot now = Take();
    if (seen_) Compare(*seen_, now);
    seen_ = std::move(now);
  }
  Flush();
}

void LifeLog::Flush() {
  if (!file_.Dirty()) return;
  Status written = file_.Flush();
  if (written) {
    lastError_.clear();
    failing_ = false;
    return;
  }
  lastError_ = written.error();
  // The player is told once per run of failures. failing_ mutes the following ones until a write
  // succeeds, while lastError_ keeps the latest reason.
  if (!failing_) m_.dialogs.ShowMiniDialog("The life log could not be saved");
  failing_ = true;
}

std::vector<LogEntry> LifeLog::Entries() const {
  std::vector<LogEntry> out;
  out.reserve(file_.Records().size());
  for (const auto& r : file_.Records()) out.push_back(EntryOf(r));
  return out;
}

std::vector<LogEntry> LifeLog::CurrentLife() const {
  std::vector<LogEntry> out;
  const int life = m_.player.NumberofLifes;
  for (const auto& r : file_.Records()) {
    if (LogEntry e = EntryOf(r); e.life == life) out.push_back(std::move(e));
  }
  return out;
}

// Walks back from the newest entry so it can stop after count balances, then reverses them to run
// oldest first. Pay days of 10, 20 and 30 with a count of 2 collect 30 and 20, and return 20 and
// 30. An entry whose balance cannot be read is skipped and does not use up the count.
std::vector<float> LifeLog::PayDayBalances(std::size_t count) const {
  std::vector<float> out;
  const int life = m_.player.NumberofLifes;
  const auto& records = file_.Records();
  for (auto it = records.rbegin(); it != records.rend() && out.size() < count; ++it) {
    const LogEntry e = EntryOf(*it);
    if (e.life != life || e.kind != LogKind::PayDay) continue;
    const std::size_t at = e.text.rfind(kBalanceAfter);
    if (at == std::string::npos) continue;
    if (auto balance = MoneyValue(std::string_view(e.text).substr(at + kBalanceAfter.size()))) {
      out.push_back(*balance);
    }
  }
  std::reverse(out.begin(), out.end());
  return out;
}

void LifeLog::Register(Registry& r) {
  r.Computed("LifeLog.Count", [this] { return Value::Of(static_cast<int>(CurrentLife().size())); });
  r.Computed("LifeLog.Newest", [this] {
    const auto entries = CurrentLife();
    return Value::Of(entries.empty() ? std::string() : entries.back().text);
  });
  r.Op("LifeLog.Flush", [this] { Flush(); });
}

}  // namespace orv
