#include "flow/LifeHistory.h"

#include "engine/device/Storage.h"

namespace orv {

namespace {

// A record's first field says what it is.
constexpr const char* kLifeTag = "life";
constexpr const char* kNowTag = "now";

using Record = std::vector<std::string>;

// ---- stand-in for the shared record file (replaced by it) ----
std::string Escape(const std::string& s) {
  std::string out;
  for (const char c : s) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  return out;
}

std::optional<std::vector<Record>> ParseRecords(const std::string& text) {
  std::vector<Record> out;
  std::size_t from = 0;
  if (text.rfind("lives 1\n", 0) != 0) return std::nullopt;
  from = 8;
  while (from < text.size()) {
    const std::size_t end = text.find('\n', from);
    if (end == std::string::npos) return std::nullopt;
    Record r(1);
    for (std::size_t i = from; i < end; ++i) {
      const char c = text[i];
      if (c == '\t') {
        r.emplace_back();
      } else if (c == '\\') {
        if (++i >= end) return std::nullopt;
        const char e = text[i];
        r.back() += e == 't' ? '\t' : e == 'n' ? '\n' : e;
      } else {
        r.back() += c;
      }
    }
    out.push_back(std::move(r));
    from = end + 1;
  }
  return out;
}

std::string FormatRecords(const std::vector<Record>& records) {
  std::string out = "lives 1\n";
  for (const auto& r : records) {
    for (std::size_t i = 0; i < r.size(); ++i) {
      if (i) out += '\t';
      out += Escape(r[i]);
    }
    out += '\n';
  }
  return out;
}
// ---- end of stand-in ----

Record Tagged(const char* tag, Record fields) {
  fields.insert(fields.begin(), tag);
  return fields;
}

}  // namespace

void LifeHistory::Load() {
  lives_.clear();
  current_.reset();
  dirty_ = false;
  ++revision_;
  storage_.RemoveStaleTemporaries(kFileName);
  if (!storage_.Occupied(kFileName)) return;
  auto text = storage_.Read(kFileName, 1 << 20);
  std::optional<std::vector<Record>> records;
  if (text) records = ParseRecords(*text);
  bool damaged = !records;
  if (records) {
    for (const Record& r : *records) {
      const Record fields(r.begin() + (r.empty() ? 0 : 1), r.end());
      if (!r.empty() && r[0] == kLifeTag) {
        if (auto s = SummaryFromFields(fields)) {
          lives_.push_back(std::move(*s));
          continue;
        }
      } else if (!r.empty() && r[0] == kNowTag && !current_) {
        if (auto so = SoFarFromFields(fields)) {
          current_ = std::move(*so);
          continue;
        }
      }
      damaged = true;
      break;
    }
  }
  if (!damaged) {
    if (lives_.size() > kMaxLives) lives_.erase(lives_.begin(), lives_.end() - kMaxLives);
    return;
  }
  lives_.clear();
  current_.reset();
  auto kept = storage_.MoveToFreeName(kFileName, std::string(kFileName) + ".damaged");
  notice = kept ? "The list of past lives could not be read; it was kept as " + *kept +
                      " and a new one begun."
                : "The list of past lives could not be read.";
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
  std::vector<Record> records;
  records.reserve(lives_.size() + 1);
  for (const auto& s : lives_) records.push_back(Tagged(kLifeTag, SummaryFields(s)));
  if (current_) records.push_back(Tagged(kNowTag, SoFarFields(*current_)));
  const Status written = storage_.WriteAtomic(kFileName, FormatRecords(records));
  unwritten_ = !written;
  lastError = written.error();
}

}  // namespace orv
