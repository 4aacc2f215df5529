/*
 * Turns a Value into text, choosing the format by its type and recursing through arrays. Numbers
 * use to_chars, which gives the shortest text that reads back to the same value and ignores the
 * locale.
 */
#include "engine/registry/Value.h"

#include <charconv>
#include <cmath>

namespace orv {

std::string FormatFloat(float v) {
  if (std::isnan(v)) return "NaN";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminator, so the end pointer sets the length.
  return std::string(buf, r.ptr);
}

std::string FormatDouble(double v) {
  if (std::isnan(v)) return "NaN";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string QuoteString(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out + "\"";
}

// Only a top-level string loses its quotes; strings inside an array keep them.
std::string Value::ToText() const { return type == Type::String ? s : ToString(); }

std::string Value::ToString() const {
  switch (type) {
    case Type::None:
      return "none";
    case Type::Bool:
      return b ? "true" : "false";
    case Type::Int:
      return std::to_string(i);
    case Type::Float:
      // Narrowed back to float first, so 0.1f prints as 0.1 and not 0.10000000149011612.
      return FormatFloat(static_cast<float>(d));
    case Type::Double:
      return FormatDouble(d);
    case Type::String:
      return QuoteString(s);
    case Type::Array: {
      std::string out = "[";
      for (std::size_t k = 0; k < items.size(); ++k) {
        if (k) out += ", ";
        out += items[k].ToString();
      }
      return out + "]";
    }
  }
  return "";
}

}  // namespace orv
