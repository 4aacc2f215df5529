#pragma once

// What the reader and the writer share about the byte layout: record type codes, the size of
// primitive values and UTF-8 checks. Private to src/save/nrbf.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "save/nrbf/Nrbf.h"

namespace orv::nrbf::detail {

enum RecordType : std::uint8_t {
  kSerializationHeader = 0,
  kClassWithId = 1,
  kSystemClassWithMembers = 2,
  kClassWithMembers = 3,
  kSystemClassWithMembersAndTypes = 4,
  kClassWithMembersAndTypes = 5,
  kBinaryObjectString = 6,
  kBinaryArray = 7,
  kMemberPrimitiveTyped = 8,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kBinaryLibrary = 12,
  kObjectNullMultiple256 = 13,
  kObjectNullMultiple = 14,
  kArraySinglePrimitive = 15,
  kArraySingleObject = 16,
  kArraySingleString = 17,
};

// A run of nulls inside an array, in the shortest record the format has for it; u8 and i32
// append a byte and a little-endian 32-bit integer.
template <class U8, class I32>
void NullRun(std::size_t run, U8 u8, I32 i32) {
  if (run == 1) {
    u8(kObjectNull);
  } else if (run <= 255) {
    u8(kObjectNullMultiple256);
    u8(static_cast<std::uint8_t>(run));
  } else {
    u8(kObjectNullMultiple);
    i32(static_cast<std::int32_t>(run));
  }
}

// A string's length as the format prefixes it: seven bits a byte, low bits first, the top
// bit set on every byte but the last; u8 appends a byte.
template <class U8>
void LengthPrefix(std::size_t n, U8 u8) {
  while (n >= 0x80) {
    u8(static_cast<std::uint8_t>(n | 0x80));
    n >>= 7;
  }
  u8(static_cast<std::uint8_t>(n));
}

// The record's name, or nullptr for a byte that is no record type.
inline const char* RecordName(std::uint8_t type) {
  static const char* const kNames[] = {
      "SerializationHeader",
      "ClassWithId",
      "SystemClassWithMembers",
      "ClassWithMembers",
      "SystemClassWithMembersAndTypes",
      "ClassWithMembersAndTypes",
      "BinaryObjectString",
      "BinaryArray",
      "MemberPrimitiveTyped",
      "MemberReference",
      "ObjectNull",
      "MessageEnd",
      "BinaryLibrary",
      "ObjectNullMultiple256",
      "ObjectNullMultiple",
      "ArraySinglePrimitive",
      "ArraySingleObject",
      "ArraySingleString",
  };
  return type < sizeof(kNames) / sizeof(kNames[0]) ? kNames[type] : nullptr;
}

// A primitive type that has values in the stream (every code from 1 to 16 but the unused 4;
// Null and String are codes of the enumeration but no values of their own).
inline bool HasValues(std::uint8_t code) { return code >= 1 && code <= 16 && code != 4; }
inline bool HasValues(PrimitiveType t) { return HasValues(static_cast<std::uint8_t>(t)); }

// The bytes one value takes; for Char (1 to 3 bytes of UTF-8) and Decimal (a length-prefixed
// string) the least it can take.
inline std::size_t MinSize(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    default:
      return 1;
  }
}

inline const char* PrimitiveName(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Boolean:
      return "Boolean";
    case PrimitiveType::Byte:
      return "Byte";
    case PrimitiveType::Char:
      return "Char";
    case PrimitiveType::Decimal:
      return "Decimal";
    case PrimitiveType::Double:
      return "Double";
    case PrimitiveType::Int16:
      return "Int16";
    case PrimitiveType::Int32:
      return "Int32";
    case PrimitiveType::Int64:
      return "Int64";
    case PrimitiveType::SByte:
      return "SByte";
    case PrimitiveType::Single:
      return "Single";
    case PrimitiveType::TimeSpan:
      return "TimeSpan";
    case PrimitiveType::DateTime:
      return "DateTime";
    case PrimitiveType::UInt16:
      return "UInt16";
    case PrimitiveType::UInt32:
      return "UInt32";
    case PrimitiveType::UInt64:
      return "UInt64";
    case PrimitiveType::Null:
      return "Null";
    case PrimitiveType::String:
      return "String";
  }
  return "unknown";
}

// The length of the well-formed UTF-8 sequence at the start of p[0..n), or 0 when there is
// none (overlong forms, surrogates and code points above U+10FFFF are not well formed).
inline std::size_t Utf8SequenceLength(const unsigned char* p, std::size_t n) {
  if (n == 0) return 0;
  const unsigned c = p[0];
  if (c < 0x80) return 1;
  auto cont = [&](std::size_t i, unsigned lo, unsigned hi) {
    return i < n && p[i] >= lo && p[i] <= hi;
  };
  if (c < 0xC2) return 0;
  if (c < 0xE0) return cont(1, 0x80, 0xBF) ? 2 : 0;
  if (c < 0xF0) {
    const unsigned lo = c == 0xE0 ? 0xA0 : 0x80;
    const unsigned hi = c == 0xED ? 0x9F : 0xBF;
    return cont(1, lo, hi) && cont(2, 0x80, 0xBF) ? 3 : 0;
  }
  if (c < 0xF5) {
    const unsigned lo = c == 0xF0 ? 0x90 : 0x80;
    const unsigned hi = c == 0xF4 ? 0x8F : 0xBF;
    return cont(1, lo, hi) && cont(2, 0x80, 0xBF) && cont(3, 0x80, 0xBF) ? 4 : 0;
  }
  return 0;
}

// The offset of the first byte that does not start a well-formed sequence, or npos.
inline std::size_t FirstBadUtf8(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t len = Utf8SequenceLength(p + i, s.size() - i);
    if (len == 0) return i;
    i += len;
  }
  return std::string_view::npos;
}

// s with every byte that starts no well-formed sequence replaced by U+FFFD.
inline std::string ToValidUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t len = Utf8SequenceLength(p + i, s.size() - i);
    if (len == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(s.substr(i, len));
      i += len;
    }
  }
  return out;
}

// The text of a Decimal value: an optional minus, digits, and optionally a point and digits.
inline bool IsDecimalText(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && s[i] == '-') ++i;
  const std::size_t intStart = i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  if (i == intStart) return false;
  if (i == s.size()) return true;
  if (s[i] != '.') return false;
  const std::size_t fracStart = ++i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  return i > fracStart && i == s.size();
}

}  // namespace orv::nrbf::detail
