#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

// Reads fields out of one JSON record and remembers the first problem, phrased with the
// file, the record and the field, so a designer knows exactly what to mend. No read throws:
// whatever the JSON library raises becomes the reader's problem, naming the field.
class DataReader {
 public:
  // The start of a text from the file, for a message: a hostile file can make it as long as
  // itself.
  static std::string Excerpt(std::string_view text, std::size_t kept = 160);

  DataReader(std::string file, std::string record)
      : file_(std::move(file)), record_(std::move(record)) {}

  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  void Fail(const std::string& field, const std::string& why);

  int Int(const nlohmann::json& obj, const std::string& field, int min, int max);
  float Float(const nlohmann::json& obj, const std::string& field, float min, float max);
  bool Bool(const nlohmann::json& obj, const std::string& field);
  // Non-empty unless allowEmpty.
  std::string String(const nlohmann::json& obj, const std::string& field, bool allowEmpty = false);
  // The same for a value at hand (a list element), reported as the given field.
  std::string Text(const nlohmann::json& value, const std::string& field, bool allowEmpty = false);
  const nlohmann::json* Array(const nlohmann::json& obj, const std::string& field,
                              std::size_t minSize, std::size_t maxSize = SIZE_MAX);
  const nlohmann::json* Object(const nlohmann::json& obj, const std::string& field);

  bool Has(const nlohmann::json& obj, const std::string& field) const {
    if (!obj.is_object()) return false;
    const auto it = obj.find(field);
    return it != obj.end() && !it->is_null();
  }
  // Optional fields: absent or null gives the fallback.
  int OptInt(const nlohmann::json& obj, const std::string& field, int min, int max, int fallback) {
    return Has(obj, field) ? Int(obj, field, min, max) : fallback;
  }
  bool OptBool(const nlohmann::json& obj, const std::string& field, bool fallback) {
    return Has(obj, field) ? Bool(obj, field) : fallback;
  }

  DataReader For(const std::string& record) const { return DataReader(file_, record); }
  // Takes over the first problem of a reader made with For().
  void Absorb(const DataReader& other) {
    if (error_.empty()) error_ = other.error_;
  }

 private:
  const nlohmann::json* Member(const nlohmann::json& obj, const std::string& field);
  std::string file_;
  std::string record_;
  std::string error_;
};

}  // namespace orv
