#include "data/DataReader.h"

#include <cmath>

namespace orv {

void DataReader::Fail(const std::string& field, const std::string& why) {
  if (!error_.empty()) return;
  std::string where = file_;
  if (!record_.empty()) where += ": record " + record_;
  if (!field.empty()) where += (record_.empty() ? ": field " : ", field ") + field;
  error_ = where + ": " + why;
}

const nlohmann::json* DataReader::Member(const nlohmann::json& obj, const std::string& field) {
  if (!obj.is_object()) {
    Fail("", "must be an object");
    return nullptr;
  }
  auto it = obj.find(field);
  if (it == obj.end()) {
    Fail(field, "is missing");
    return nullptr;
  }
  return &*it;
}

int DataReader::Int(const nlohmann::json& obj, const std::string& field, int min, int max) {
  const auto* v = Member(obj, field);
  if (!v) return min;
  if (!v->is_number_integer()) {
    Fail(field, "must be a whole number");
    return min;
  }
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
}

float DataReader::Float(const nlohmann::json& obj, const std::string& field, float min, float max) {
  const auto* v = Member(obj, field);
  if (!v) return min;
  if (!v->is_number()) {
    Fail(field, "must be a number");
    return min;
  }
  const double x = v->get<double>();
  if (!std::isfinite(x) || x < min || x > max) {
    Fail(field, v->dump() + " is outside " + nlohmann::json(min).dump() + " to " +
                    nlohmann::json(max).dump());
    return min;
  }
  return static_cast<float>(x);
}

bool DataReader::Bool(const nlohmann::json& obj, const std::string& field) {
  const auto* v = Member(obj, field);
  if (!v) return false;
  if (!v->is_boolean()) {
    Fail(field, "must be true or false");
    return false;
  }
  return v->get<bool>();
}

std::string DataReader::String(const nlohmann::json& obj, const std::string& field,
                               bool allowEmpty) {
  const auto* v = Member(obj, field);
  if (!v) return {};
  if (!v->is_string()) {
    Fail(field, "must be a text");
    return {};
  }
  auto s = v->get<std::string>();
  if (s.empty() && !allowEmpty) Fail(field, "must not be empty");
  return s;
}

const nlohmann::json* DataReader::Array(const nlohmann::json& obj, const std::string& field,
                                        std::size_t minSize) {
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
  return v;
}

const nlohmann::json* DataReader::Object(const nlohmann::json& obj, const std::string& field) {
  const auto* v = Member(obj, field);
  if (!v) return nullptr;
  if (!v->is_object()) {
    Fail(field, "must be an object");
    return nullptr;
  }
  return v;
}

}  // namespace orv
