#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orv {

// A dynamically typed value as the registry, the console and the save tool see it.
struct Value {
  enum class Type { None, Bool, Int, Float, Double, String, Array };

  Type type = Type::None;
  bool b = false;
  std::int64_t i = 0;
  double d = 0.0;  // Float values hold the exact single-precision value
  std::string s;
  std::vector<Value> items;

  static Value None() { return {}; }
  static Value Of(bool v) {
    Value x;
    x.type = Type::Bool;
    x.b = v;
    return x;
  }
  static Value Of(int v) { return OfInt(v); }
  static Value Of(std::int64_t v) { return OfInt(v); }
  static Value Of(float v) {
    Value x;
    x.type = Type::Float;
    x.d = v;
    return x;
  }
  static Value Of(double v) {
    Value x;
    x.type = Type::Double;
    x.d = v;
    return x;
  }
  static Value Of(std::string v) {
    Value x;
    x.type = Type::String;
    x.s = std::move(v);
    return x;
  }
  static Value Of(const char* v) { return Of(std::string(v)); }
  static Value Array(std::vector<Value> items) {
    Value x;
    x.type = Type::Array;
    x.items = std::move(items);
    return x;
  }

  bool IsNumber() const { return type == Type::Int || type == Type::Float || type == Type::Double; }
  double AsDouble() const { return type == Type::Int ? static_cast<double>(i) : d; }

  // Numbers in their shortest exact form (floats as single precision), strings quoted with
  // escapes, arrays as "[a, b]".
  std::string ToString() const;
  // Like ToString, but strings unquoted.
  std::string ToText() const;

 private:
  static Value OfInt(std::int64_t v) {
    Value x;
    x.type = Type::Int;
    x.i = v;
    return x;
  }
};

std::string QuoteString(const std::string& s);
std::string FormatFloat(float v);
std::string FormatDouble(double v);

}  // namespace orv
