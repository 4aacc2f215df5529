#include "flow/LifeHistory.h"

namespace orv {

namespace {

// A record's first field says what it is.
constexpr const char* kLifeTag = "life";
constexpr const char* kNowTag = "now";

Record Tagged(const char* tag, Record fields) {
  fields.insert(fields.begin(), tag);
  return fields;
}

Record Untagged(const Record& r) { return Record(r.begin() + (r.empty() ? 0 : 1), r.end()); }

std::string CheckRecord(const Record& r, int version) {
  if (!r.empty() && r[0] == kLifeTag && SummaryFromFields(Untagged(r))) return {};
  if (!r.empty() && r[0] == kNowTag && SoFarFromFields(Untagged(r), version)) return {};
  return "not a record of a life";
}

}  // namespace

RecordFileFormat LifeHistory::Format() {
  RecordFileFormat f;
  f.fileName = kFileName;
  f.kind = "OrvantaLives";
  // 2: the life so far keeps what the life was born with.
  f.version = kSoFarVersion;
  f.maxRecords = kMaxLives + 1;  // and the life in play
  f.maxBytes = 1 << 20;
  // The tag, eleven figures and the degrees' titles; the life so far's nine and its homes.
  f.maxFields = 80;
  f.maxFieldBytes = 1000;
  f.check = CheckRecord;
  return f;
}

void LifeHistory::Load() {
  file_.Load();
  lives_.clear();
  current_.reset();
  dirty_ = false;
  ++revision_;
  // The records were checked as they were read.
  for (const Record& r : file_.Records()) {
    if (r[0] == kLifeTag) {
      lives_.push_back(*SummaryFromFields(Untagged(r)));
    } else {
      current_ = SoFarFromFields(Untagged(r), file_.LoadedVersion());
    }
  }
  if (lives_.size() > kMaxLives) lives_.erase(lives_.begin(), lives_.end() - kMaxLives);
  if (auto aside = file_.TakeSetAside()) {
    lastError = aside->reason;
    notice = aside->keptAs.empty()
                 ? "The list of past lives could not be read, and no copy of it could be made: "
                   "it was left in place as " +
                       std::string(kFileName) + " and is not written over."
                 : "The list of past lives could not be read. A copy was kept as " + aside->keptAs +
                       ", and a new list begun.";
  }
}

void LifeHistory::NewLife(int life, const std::string& name, const LifeNow& now) {
  current_ = BeginLife(life, name, now);
  dirty_ = true;
}

void LifeHistory::Follow(int life, const std::string& name, const LifeNow& now) {
  if (!Names(life, name)) {
    NewLife(life, name, now);
    return;
  }
  if (Observe(*current_, now)) dirty_ = true;
}

const LifeSummary& LifeHistory::EndLife(int life, const std::string& name,
                                        const LifeSummary& summary) {
  // An ended life's row is the newest: the next life begins a new record.
  if (Names(life, name) && current_->ended && !lives_.empty()) return lives_.back();
  if (!Names(life, name)) {
    current_ = LifeSoFar{};
    current_->life = life;
    current_->name = name;
  }
  current_->ended = true;
  lives_.push_back(summary);
  if (lives_.size() > kMaxLives) lives_.erase(lives_.begin());
  ++revision_;
  dirty_ = true;
  return lives_.back();
}

void LifeHistory::Flush(bool closing) {
  if (!dirty_ && !(closing && unwritten_)) return;
  dirty_ = false;
  file_.Clear();
  for (const auto& s : lives_) file_.Append(Tagged(kLifeTag, SummaryFields(s)));
  if (current_) file_.Append(Tagged(kNowTag, SoFarFields(*current_)));
  const Status written = file_.Flush();
  // A failed write is tried again at the next change, or when the game closes.
  unwritten_ = !written;
  lastError = written.error();
}

}  // namespace orv
