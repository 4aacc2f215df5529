/*
 * Writes a life as one JSON line and reads such lines back strictly. The tables of counts and ages
 * drive the writer, the parser and the list of known keys, so these stay in step. The parser hands
 * every field to a Reader, which keeps the first error and lets the later reads run on; the error
 * is looked at once, after the check for unknown keys. ReadLives applies this line by line and
 * gives up at the first line that fails.
 */
#include "batch/LifeJson.h"

#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

namespace orv::batch {

namespace {

using Json = nlohmann::ordered_json;

// The whole-number figures, in the order they are written after the best job.
struct Count {
  const char* key;
  int LifeRecord::*member;
};
// An entry added here is written, required when reading and known as a key, with no other change
// in this file. The order is that of the written line, so moving an entry changes the bytes.
constexpr std::array kCounts = {
    Count{"monthsUnemployed", &LifeRecord::monthsUnemployed},
    Count{"monthsHomeless", &LifeRecord::monthsHomeless},
    Count{"degrees", &LifeRecord::degrees},
    Count{"homesOwned", &LifeRecord::homesOwned},
    Count{"vehiclesOwned", &LifeRecord::vehiclesOwned},
    Count{"businesses", &LifeRecord::businesses},
    Count{"loansTaken", &LifeRecord::loansTaken},
    Count{"loansDefaulted", &LifeRecord::loansDefaulted},
    Count{"friends", &LifeRecord::friends},
    Count{"marriages", &LifeRecord::marriages},
    Count{"divorces", &LifeRecord::divorces},
    Count{"children", &LifeRecord::children},
    Count{"yearsInJail", &LifeRecord::yearsInJail},
    Count{"lifeCoins", &LifeRecord::lifeCoins},
};

struct Age {
  const char* key;
  std::optional<Snapshot> LifeRecord::*member;
};
constexpr std::array kAges = {
    Age{"at25", &LifeRecord::at25},
    Age{"at40", &LifeRecord::at40},
    Age{"at60", &LifeRecord::at60},
};

// A figure that is not a number (none should be) is written as null and read back as NaN.
Json Number(double x) { return std::isfinite(x) ? Json(x) : Json(nullptr); }

// Snap accepts exactly these two keys, so a field added here has to be added there as well.
Json SnapshotJson(const Snapshot& s) {
  Json j = Json::object();
  j["balance"] = Number(s.balance);
  j["netWorth"] = Number(s.netWorth);
  return j;
}

// Reads the fields of one line, remembering the first thing wrong.
class Reader {
 public:
  explicit Reader(const Json& j) : j_(j) {}

  // Counts each key found, which NoOthers relies on: a key must be asked for once only. A missing
  // key records the error and gives null, which the callers take as a sign to leave their output
  // alone.
  const Json* Field(const char* key) {
    auto it = j_.find(key);
    if (it == j_.end()) return Wrong(std::string("\"") + key + "\" is missing");
    ++used_;
    return &*it;
  }
  template <class T>
  void Whole(const char* key, T& out) {
    const Json* f = Field(key);
    if (!f) return;
    // A number written with a fraction, such as 3.0, is refused too, as JSON reads it as a
    // floating-point value.
    if (!f->is_number_integer()) {
      Wrong(std::string("\"") + key + "\" is not a whole number");
      return;
    }
    // The parser stores a number without a minus sign as unsigned and a negative one as signed.
    // Each is read and compared in its own type, so nothing wraps before the check: for a 32-bit
    // unsigned seed both -1 and 4294967296 are out of range.
    const bool isUnsigned = f->is_number_unsigned();
    const auto v = isUnsigned ? 0 : f->get<std::int64_t>();
    const auto u = isUnsigned ? f->get<std::uint64_t>() : 0;
    const bool fits =
        isUnsigned ? u <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                   : v >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                         (v < 0 || static_cast<std::uint64_t>(v) <=
                                       static_cast<std::uint64_t>(std::numeric_limits<T>::max()));
    if (!fits) {
      Wrong(std::string("\"") + key + "\" is out of range");
      return;
    }
    out = isUnsigned ? static_cast<T>(u) : static_cast<T>(v);
  }
  void Real(const Json* f, const std::string& what, double& out) {
    // A null pointer means that Field has already recorded the missing key; a JSON null is a
    // present value and becomes NaN.
    if (!f) return;
    if (f->is_null()) {
      out = std::numeric_limits<double>::quiet_NaN();
    } else if (f->is_number()) {
      out = f->get<double>();
    } else {
      Wrong("\"" + what + "\" is not a number");
    }
  }
  void Real(const char* key, double& out) { Real(Field(key), key, out); }
  void Text(const char* key, std::string& out) {
    const Json* f = Field(key);
    if (!f) return;
    if (!f->is_string()) {
      Wrong(std::string("\"") + key + "\" is not text");
      return;
    }
    out = f->get<std::string>();
  }
  void Snap(const char* key, std::optional<Snapshot>& out, bool optional) {
    const Json* f = Field(key);
    if (!f) return;
    if (f->is_null() && optional) {
      out.reset();
      return;
    }
    // The exact size matters because NoOthers looks at the top level only. The test also has to
    // come before the lookups below, since indexing a constant JSON object needs the key to exist.
    if (!f->is_object() || f->size() != 2 || !f->contains("balance") || !f->contains("netWorth")) {
      Wrong(std::string("\"") + key + "\" is not {\"balance\", \"netWorth\"}");
      return;
    }
    Snapshot s;
    Real(&(*f)["balance"], std::string(key) + ".balance", s.balance);
    Real(&(*f)["netWorth"], std::string(key) + ".netWorth", s.netWorth);
    out = s;
  }
  void Balances(const char* key, std::vector<double>& out) {
    const Json* f = Field(key);
    if (!f) return;
    if (!f->is_array()) {
      Wrong(std::string("\"") + key + "\" is not a list");
      return;
    }
    // Sized first so that each element is read in place; an error then names its position, as in
    // "balanceByAge[3]".
    out.assign(f->size(), 0.0);
    for (std::size_t i = 0; i < f->size(); ++i) {
      Real(&(*f)[i], std::string(key) + "[" + std::to_string(i) + "]", out[i]);
    }
  }
  // Every key was one of the record's.
  void NoOthers() {
    // Without an error every expected key was found and counted once, so equal sizes prove that
    // there are no others. The search through the names only serves to find the one to report.
    if (error_.empty() && used_ != j_.size()) {
      for (auto it = j_.begin(); it != j_.end(); ++it) {
        bool known = false;
        for (const char* k : Keys()) known = known || it.key() == k;
        if (!known) {
          Wrong("unknown key \"" + it.key() + "\"");
          return;
        }
      }
    }
  }
  const std::string& Error() const { return error_; }

 private:
  static std::vector<const char*> Keys() {
    std::vector<const char*> keys = {"index", "seed",       "policy",  "ageAtEnd",    "cause",
                                     "atEnd", "bestSalary", "bestJob", "balanceByAge"};
    for (const auto& a : kAges) keys.push_back(a.key);
    for (const auto& c : kCounts) keys.push_back(c.key);
    return keys;
  }
  // Keeps the first message and drops later ones. The null it returns lets Field report and return
  // in one statement.
  const Json* Wrong(std::string what) {
    if (error_.empty()) error_ = std::move(what);
    return nullptr;
  }

  // Only a reference: the parsed document must outlive the reader.
  const Json& j_;
  std::size_t used_ = 0;
  std::string error_;
};

}  // namespace

std::string LifeJsonLine(const LifeRecord& life) {
  // The ordered JSON type keeps keys in the order of insertion, so the order of these statements
  // is the order on the line.
  Json j = Json::object();
  j["index"] = life.index;
  j["seed"] = life.seed;
  j["policy"] = life.policy;
  j["ageAtEnd"] = life.ageAtEnd;
  j["cause"] = life.cause;
  for (const auto& a : kAges) {
    const auto& s = life.*a.member;
    j[a.key] = s ? SnapshotJson(*s) : Json(nullptr);
  }
  j["atEnd"] = SnapshotJson(life.atEnd);
  j["bestSalary"] = Number(life.bestSalary);
  j["bestJob"] = life.bestJob;
  for (const auto& c : kCounts) j[c.key] = life.*c.member;
  Json balances = Json::array();
  for (double b : life.balanceByAge) balances.push_back(Number(b));
  j["balanceByAge"] = std::move(balances);
  // Text that is not UTF-8 (a name from a designer's file) is replaced, never refused.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Result<LifeRecord> ParseLifeJsonLine(std::string_view line) {
  // With exceptions turned off, bad text gives a discarded value instead of a throw.
  const Json j = Json::parse(line.begin(), line.end(), nullptr, false);
  if (j.is_discarded()) return Fail("not JSON");
  if (!j.is_object()) return Fail("not a JSON object");
  LifeRecord life;
  Reader r(j);
  r.Whole("index", life.index);
  r.Whole("seed", life.seed);
  r.Text("policy", life.policy);
  r.Whole("ageAtEnd", life.ageAtEnd);
  r.Text("cause", life.cause);
  for (const auto& a : kAges) r.Snap(a.key, life.*a.member, true);
  // The end is not optional in the record, so it is read through a temporary, and a null is an
  // error here, unlike at the ages.
  std::optional<Snapshot> end;
  r.Snap("atEnd", end, false);
  if (end) life.atEnd = *end;
  r.Real("bestSalary", life.bestSalary);
  r.Text("bestJob", life.bestJob);
  for (const auto& c : kCounts) r.Whole(c.key, life.*c.member);
  r.Balances("balanceByAge", life.balanceByAge);
  // Must follow every read, as it compares the number of keys read with the number present.
  r.NoOthers();
  if (!r.Error().empty()) return Fail(r.Error());
  if (life.index < 0) return Fail("\"index\" is negative");
  if (life.policy.empty()) return Fail("\"policy\" is empty");
  return life;
}

Result<std::vector<LifeRecord>> ReadLives(std::istream& in, const std::string& name) {
  std::vector<LifeRecord> lives;
  std::string line;
  // Empty lines are skipped but still counted, so the number in an error is the line's place in
  // the file.
  for (long long number = 1; std::getline(in, line); ++number) {
    if (line.empty()) continue;
    auto life = ParseLifeJsonLine(line);
    if (!life) return Fail(name + ":" + std::to_string(number) + ": " + life.error());
    lives.push_back(std::move(*life));
  }
  // Reaching the end of the input also stops the loop; only a real read failure is an error.
  if (in.bad()) return Fail(name + ": cannot be read");
  return lives;
}

}  // namespace orv::batch
