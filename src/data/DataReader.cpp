/*
 * Turns members of a parsed JSON document into range-checked C++ values for the loaders. The typed
 * reads look their member up through Member, which notes the question before searching, and Walk
 * later compares those notes with what the document holds. A read that fails records a message and
 * still returns something usable: the minimum, false, an empty text or a null pointer. Callers
 * therefore test Ok() before relying on a value, and call RefuseUnknownFields only after their
 * reads.
 */
#include "data/DataReader.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace orv {

namespace {

using nlohmann::json;

// Runs one read; anything the JSON library throws is reported against the field and the
// fallback is returned, so no value of any shape can end the program.
template <class T, class F>
T Guarded(DataReader& r, const std::string& field, T fallback, F&& read) {
  try {
    return read();
  } catch (const json::exception& e) {
    r.Fail(field, std::string("cannot be read: ") + e.what());
    return fallback;
  }
}

// The shortest text that reads back as the same float: a bound as it is written in code.
std::string FloatText(float v) {
  char buf[32];
  // to_chars writes no terminator, so the length comes from r.ptr. 0.1f gives "0.1", where
  // std::to_string would give "0.100000".
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace

std::string DataReader::Excerpt(std::string_view text, std::size_t kept) {
  // Past this test text[kept] exists, so the loop may look at the first byte dropped. With kept at
  // 160 and a three-byte character in bytes 158 to 160, cut steps back from 160 to 158.
  if (text.size() <= kept) return std::string(text);
  std::size_t cut = kept;
  // Cut before a whole character, not inside one.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "...";
}

void DataReader::Fail(const std::string& field, const std::string& why) {
  // The first problem wins, so errors that follow from a fallback value cannot hide their cause.
  if (!error_.empty()) return;
  std::string where = file_;
  if (!record_.empty()) where += ": record " + record_;
  if (!field.empty()) where += (record_.empty() ? ": field " : ", field ") + field;
  error_ = where + ": " + why;
}

const json* DataReader::Member(const json& obj, const std::string& field) {
  if (!obj.is_object()) {
    Fail("", "must be an object");
    return nullptr;
  }
  // Notes are keyed by the object's address, so the document must stay in place until
  // RefuseUnknownFields has run.
  Ask(obj, field);
  auto it = obj.find(field);
  if (it == obj.end()) {
    Fail(field, "is missing");
    return nullptr;
  }
  return &*it;
}

void DataReader::RefuseUnknownFields(const json& root) {
  if (Ok()) Walk(root, record_);
}

// Builds the path as it descends: "jobs", then "jobs[3]", then "jobs[3].key" for an object or list
// held there.
void DataReader::Walk(const json& value, const std::string& record) {
  if (value.is_array()) {
    for (std::size_t i = 0; i < value.size() && Ok(); ++i) {
      Walk(value[i], record + "[" + std::to_string(i) + "]");
    }
    return;
  }
  if (!value.is_object()) return;
  for (auto it = value.begin(); it != value.end() && Ok(); ++it) {
    if (!WasAsked(value, it.key())) {
      DataReader at = For(record);
      at.Fail(Excerpt(it.key()), "is not a field the game reads");
      Absorb(at);
      return;
    }
    Walk(it.value(), record.empty() ? it.key() : record + "." + it.key());
  }
}

int DataReader::Int(const json& obj, const std::string& field, int min, int max) {
  return Guarded(*this, field, min, [&]() -> int {
    const auto* v = Member(obj, field);
    if (!v) return min;
    // 3.0 is a float to the library and is refused here.
    if (!v->is_number_integer()) {
      Fail(field, "must be a whole number");
      return min;
    }
    // Tested before the signed conversion, which would turn 18446744073709551615 into -1 and let
    // it pass where min is -1.
    if (v->is_number_unsigned() &&
        v->get<unsigned long long>() > static_cast<unsigned long long>(max)) {
      Fail(field, v->dump() + " is outside " + std::to_string(min) + " to " + std::to_string(max));
      return min;
    }
    const auto x = v->get<long long>();
    if (x < min || x > max) {
      Fail(field,
           std::to_string(x) + " is outside " + std::to_string(min) + " to " + std::to_string(max));
      return min;
    }
    return static_cast<int>(x);
  });
}

float DataReader::Float(const json& obj, const std::string& field, float min, float max) {
  return Guarded(*this, field, min, [&]() -> float {
    const auto* v = Member(obj, field);
    if (!v) return min;
    if (!v->is_number()) {
      Fail(field, "must be a number");
      return min;
    }
    // Compared as the float the game keeps: a bound written as 0.1 holds 0.1 as written,
    // though the float nearest 0.1 is a little above the double nearest it.
    const double x = v->get<double>();
    // Converting a double beyond float's range, such as 1e39, is undefined, so the size is tested
    // before the cast.
    const bool fits = std::isfinite(x) && std::fabs(x) <= std::numeric_limits<float>::max();
    const float f = fits ? static_cast<float>(x) : 0.0f;
    if (!fits || f < min || f > max) {
      Fail(field, v->dump() + " is outside " + FloatText(min) + " to " + FloatText(max));
      return min;
    }
    return f;
  });
}

bool DataReader::Bool(const json& obj, const std::string& field) {
  return Guarded(*this, field, false, [&]() -> bool {
    const auto* v = Member(obj, field);
    if (!v) return false;
    // Nothing is converted: 0, 1 and "true" are refused.
    if (!v->is_boolean()) {
      Fail(field, "must be true or false");
      return false;
    }
    return v->get<bool>();
  });
}

std::string DataReader::String(const json& obj, const std::string& field, bool allowEmpty) {
  const auto* v = Member(obj, field);
  if (!v) return {};
  return Text(*v, field, allowEmpty);
}

std::string DataReader::Text(const json& value, const std::string& field, bool allowEmpty) {
  return Guarded(*this, field, std::string(), [&]() -> std::string {
    if (!value.is_string()) {
      Fail(field, "must be a text");
      return {};
    }
    auto s = value.get<std::string>();
    // Needs no return of its own, since s is already the empty text a failed read gives.
    if (s.empty() && !allowEmpty) Fail(field, "must not be empty");
    return s;
  });
}

// Both bounds are inclusive, so 13 and 13 demand exactly 13 entries. The pointer refers into the
// caller's document, and the elements are not checked.
const json* DataReader::Array(const json& obj, const std::string& field, std::size_t minSize,
                              std::size_t maxSize) {
  const auto* v = Member(obj, field);
  if (!v) return nullptr;
  if (!v->is_array()) {
    Fail(field, "must be a list");
    return nullptr;
  }
  if (v->size() < minSize) {
    Fail(field, "needs at least " + std::to_string(minSize) + " entries");
    return nullptr;
  }
  if (v->size() > maxSize) {
    Fail(field, "has " + std::to_string(v->size()) + " entries, more than the " +
                    std::to_string(maxSize) + " allowed");
    return nullptr;
  }
  return v;
}

// Only the member itself is noted as asked for; its inner fields must be read through the returned
// pointer, or Walk refuses them.
const json* DataReader::Object(const json& obj, const std::string& field) {
  const auto* v = Member(obj, field);
  if (!v) return nullptr;
  if (!v->is_object()) {
    Fail(field, "must be an object");
    return nullptr;
  }
  return v;
}

}  // namespace orv
