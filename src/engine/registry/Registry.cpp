/*
 * Turns field and operation names given as text into reads, writes and calls on the game state
 * bound to them. Get and Set both pass the name through Resolve, which splits off an element index
 * or a length suffix, then run the accessors stored under the base name. Set also asks the field's
 * accept rule, which Range installs, so a field has to be registered before its range is. Setup
 * mistakes abort the process, while bad names or values at run time come back as a Fail with a
 * message.
 */
#include "engine/registry/Registry.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace orv {

bool FromValue(const Value& v, bool& out) {
  if (v.type != Value::Type::Bool) return false;
  out = v.b;
  return true;
}

// A floating value passes only when it is whole and fits: 3.0 gives 3, 3.5 is refused. NaN fails
// the floor comparison and infinity the range check. On refusal out keeps its old value.
bool FromValue(const Value& v, int& out) {
  if (v.type == Value::Type::Int) {
    if (v.i < std::numeric_limits<int>::min() || v.i > std::numeric_limits<int>::max()) {
      return false;
    }
    out = static_cast<int>(v.i);
    return true;
  }
  if ((v.type == Value::Type::Float || v.type == Value::Type::Double) && std::floor(v.d) == v.d &&
      v.d >= std::numeric_limits<int>::min() && v.d <= std::numeric_limits<int>::max()) {
    out = static_cast<int>(v.d);
    return true;
  }
  return false;
}

bool FromValue(const Value& v, float& out) {
  if (!v.IsNumber()) return false;
  out = static_cast<float>(v.AsDouble());
  return true;
}

bool FromValue(const Value& v, double& out) {
  if (!v.IsNumber()) return false;
  out = v.AsDouble();
  return true;
}

bool FromValue(const Value& v, std::string& out) {
  if (v.type != Value::Type::String) return false;
  out = v.s;
  return true;
}

void Registry::Range(const std::string& name, int min, int max) {
  auto it = index_.find(name);
  if (it == index_.end()) {
    std::fprintf(stderr, "registry fault: %s is not registered\n", name.c_str());
    std::abort();
  }
  // Going through FromValue makes the rule refuse a bool or 2.5 as well as numbers outside the
  // bounds. A later Range on the same name replaces this rule.
  it->second.accept = [min, max](const Value& v) {
    int x = 0;
    return FromValue(v, x) && x >= min && x <= max;
  };
  it->second.acceptText = std::to_string(min) + " to " + std::to_string(max);
}

void Registry::Range(const std::string& name, double off, double min, double max) {
  auto it = index_.find(name);
  if (it == index_.end()) {
    std::fprintf(stderr, "registry fault: %s is not registered\n", name.c_str());
    std::abort();
  }
  it->second.accept = [off, min, max](const Value& v) {
    if (!v.IsNumber()) return false;
    const double x = v.AsDouble();
    // With off -1 and range 0 to 10, -1 and 4.5 pass but -0.5 does not. off is compared exactly,
    // and NaN fails both tests.
    return x == off || (x >= min && x <= max);
  };
  char text[96];
  std::snprintf(text, sizeof text, "%g, or %g to %g", off, min, max);
  it->second.acceptText = text;
}

void Registry::AddField(const std::string& name, Field f) {
  if (index_.count(name)) {
    std::fprintf(stderr, "registry fault: %s registered twice\n", name.c_str());
    std::abort();
  }
  index_[name] = std::move(f);
  // The map sorts by name, so registration order is kept separately for FieldNames.
  order_.push_back(name);
}

namespace {
struct Resolved {
  std::string base;
  enum { Whole, Element, Length } part = Whole;
  std::size_t index = 0;
};

// "X[2]" gives base X, part Element and index 2; "X.length" gives base X and part Length.
// Malformed brackets such as "X[]", "X[-1]" or "X[2x]" give nothing.
std::optional<Resolved> Resolve(const std::string& name) {
  Resolved r;
  if (name.size() > 7 && name.ends_with(".length")) {
    r.base = name.substr(0, name.size() - 7);
    r.part = Resolved::Length;
    return r;
  }
  if (!name.empty() && name.back() == ']') {
    const auto open = name.rfind('[');
    if (open == std::string::npos || open == 0) return std::nullopt;
    const char* first = name.data() + open + 1;
    const char* last = name.data() + name.size() - 1;
    auto [ptr, ec] = std::from_chars(first, last, r.index);
    if (ec != std::errc() || ptr != last || first == last) return std::nullopt;
    r.base = name.substr(0, open);
    r.part = Resolved::Element;
    return r;
  }
  r.base = name;
  return r;
}
}  // namespace

Result<Value> Registry::Get(const std::string& name) const {
  auto r = Resolve(name);
  auto it = r ? index_.find(r->base) : index_.end();
  // The base name is tried first, and the whole name only if that base is not registered.
  if (it == index_.end()) {
    // A field whose own name ends in ".length" or "[...]" is looked up whole first.
    if (auto whole = index_.find(name); whole != index_.end()) return whole->second.get();
    return Fail("unknown field " + name);
  }
  const Field& f = it->second;
  switch (r->part) {
    case Resolved::Whole:
      return f.get();
    case Resolved::Length:
      if (!f.length) break;
      return Value::Of(static_cast<std::int64_t>(f.length()));
    case Resolved::Element:
      if (!f.getAt) break;
      // getAt indexes the container without a check of its own, so the bound has to be tested
      // here.
      if (r->index >= f.length()) {
        return Fail(name + ": index out of range (length " + std::to_string(f.length()) + ")");
      }
      return f.getAt(r->index);
  }
  return Fail(r->base + " is not an array");
}

Status Registry::Set(const std::string& name, const Value& value) {
  auto r = Resolve(name);
  auto it = r ? index_.find(r->base) : index_.end();
  if (it == index_.end() && index_.count(name)) {
    // A field whose own name ends in ".length" or "[...]".
    it = index_.find(name);
    r = Resolved{name};
  }
  if (it == index_.end()) return Fail("unknown field " + name);
  Field& f = it->second;
  // Tested before anything is written, so a refused value leaves the field as it was. A length
  // skips the rule and ends at "cannot be set".
  if (f.accept && r->part != Resolved::Length && !f.accept(value)) {
    return Fail(name + ": " + value.ToString() + " is outside " + f.acceptText);
  }
  bool ok = false;
  if (r->part == Resolved::Whole) {
    if (!f.set) return Fail(name + (f.length ? " is an array: set its elements" : " is read-only"));
    ok = f.set(value);
  } else if (r->part == Resolved::Element && f.setAt) {
    if (r->index >= f.length()) {
      return Fail(name + ": index out of range (length " + std::to_string(f.length()) + ")");
    }
    ok = f.setAt(r->index, value);
  } else {
    return Fail(name + " cannot be set");
  }
  if (!ok) return Fail(name + ": " + value.ToString() + " has the wrong type");
  return {};
}

Result<Value> Registry::Call(const std::string& name, const std::vector<Value>& args) {
  auto it = ops_.find(name);
  if (it == ops_.end()) return Fail("unknown operation " + name);
  // The stored call reads its arguments by position without looking at the vector's size, so the
  // count must match first.
  if (args.size() != it->second.arity) {
    return Fail(name + " takes " + std::to_string(it->second.arity) + " argument(s), got " +
                std::to_string(args.size()));
  }
  Result<Value> v = it->second.call(args);
  if (!v) return Fail(name + ": " + v.error());
  return v;
}

// Names come out in the map's sorted order, not in order of registration.
std::vector<std::string> Registry::OperationNames() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : ops_) out.push_back(k);
  return out;
}

}  // namespace orv
