#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace orv {

// Reads fields out of one JSON record and remembers the first problem, phrased with the
// file, the record and the field, so a designer knows exactly what to mend. No read throws:
// whatever the JSON library raises becomes the reader's problem, naming the field.
//
// Every field asked for, present or not, is remembered by the reader and the readers made from
// it with For(), so that once a file is read RefuseUnknownFields can name any field no loader
// asked for: the design's odd spellings make a well-meant "correction" likely, and a misspelt
// optional field would otherwise be left out without a word.
class DataReader {
 public:
  // The start of a text from the file, for a message: a hostile file can make it as long as
  // itself.
  static std::string Excerpt(std::string_view text, std::size_t kept = 160);

  DataReader(std::string file, std::string record)
      : file_(std::move(file)), record_(std::move(record)), asked_(std::make_shared<Asked>()) {}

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
    Ask(obj, field);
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

  // A reader for one record of the same file; it shares what was asked for.
  DataReader For(const std::string& record) const { return DataReader(file_, record, asked_); }
  // Takes over the first problem of a reader made with For().
  void Absorb(const DataReader& other) {
    if (error_.empty()) error_ = other.error_;
  }

  // Walks the whole document this reader and its records were read from: the first member of
  // any object that no read asked for is a problem, named by its record and field as a missing
  // one is ("record jobs[3], field PreExperience: is not a field the game reads"). Members of
  // an unknown member are not looked into.
  void RefuseUnknownFields(const nlohmann::json& root);

 private:
  using Asked = std::set<std::pair<const nlohmann::json*, std::string>>;
  DataReader(std::string file, std::string record, std::shared_ptr<Asked> asked)
      : file_(std::move(file)), record_(std::move(record)), asked_(std::move(asked)) {}
  void Ask(const nlohmann::json& obj, const std::string& field) const {
    asked_->emplace(&obj, field);
  }
  bool WasAsked(const nlohmann::json& obj, const std::string& field) const {
    return asked_->count({&obj, field}) != 0;
  }
  void Walk(const nlohmann::json& value, const std::string& record);
  const nlohmann::json* Member(const nlohmann::json& obj, const std::string& field);
  std::string file_;
  std::string record_;
  std::string error_;
  // Shared by every reader of one file.
  std::shared_ptr<Asked> asked_;
};

}  // namespace orv
