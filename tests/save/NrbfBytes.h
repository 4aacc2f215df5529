/*
 * Builds serialized object streams byte by byte for tests and compares the object graphs read from
 * them. The builder's append calls return the builder itself, so a whole stream is one chained
 * expression whose order is the byte order, and span() or vec() then gives the bytes to the
 * reader. Nothing is checked on the way, so a malformed stream is as easy to write as a good one.
 * Hex() turns bytes into text for comparing writer output, and Same() walks two graphs in step and
 * names the path of the first difference.
 */
#pragma once

// Helpers of the save codec tests: a builder of hand-written streams and a structural
// comparison of object graphs.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "save/nrbf/Nrbf.h"

namespace orv::nrbf::test {

// Bytes of a stream, written record by record. Mark() remembers the offset reached, for the
// cases that check where an error is reported.
class Bytes {
 public:
  Bytes() = default;
  // Lets Bytes{0x0a} stand for a single byte; empty braces pick the default constructor and give
  // no bytes.
  Bytes(std::initializer_list<int> bytes) { B(bytes); }

  Bytes& B(std::initializer_list<int> bytes) {
    // The list is of int so that hex codes, character literals and computed codes mix freely; just
    // the low eight bits are kept.
    for (int b : bytes) v_.push_back(static_cast<std::uint8_t>(b));
    return *this;
  }
  Bytes& I32(std::int32_t x) {
    // Little-endian. The cast to unsigned comes before the shift, so a negative id is cut up as
    // plain bits: -4 gives fc ff ff ff.
    for (int i = 0; i < 4; ++i)
      v_.push_back(static_cast<std::uint8_t>(std::uint32_t(x) >> (8 * i)));
    return *this;
  }
  Bytes& F32(float f) {
    std::uint32_t bits = 0;
    // Copies the bits rather than converting the number: 2.5f is 0x40200000 and is written 00 00
    // 20 40.
    std::memcpy(&bits, &f, sizeof bits);
    return I32(static_cast<std::int32_t>(bits));
  }
  Bytes& Raw(std::string_view s) {
    v_.insert(v_.end(), s.begin(), s.end());
    return *this;
  }
  // A length-prefixed string (7-bit encoded length).
  Bytes& Str(std::string_view s) {
    std::size_t n = s.size();
    // Seven bits per byte, lowest group first, with the high bit set while more follow: a length
    // of 300 gives ac 02.
    while (n >= 0x80) {
      v_.push_back(static_cast<std::uint8_t>(n | 0x80));
      n >>= 7;
    }
    v_.push_back(static_cast<std::uint8_t>(n));
    return Raw(s);
  }
  Bytes& Add(const Bytes& other) {
    // Takes over the bytes but not the mark of the other builder. It must be a different builder,
    // since a vector cannot insert a range of itself.
    v_.insert(v_.end(), other.v_.begin(), other.v_.end());
    return *this;
  }
  Bytes& Mark() {
    // A later call replaces the earlier mark. An offset of 0 cannot be told from no mark.
    mark_ = v_.size();
    return *this;
  }

  // Records every stream has.
  Bytes& Header(std::int32_t rootId = 1) { return B({0x00}).I32(rootId).I32(-1).I32(1).I32(0); }
  Bytes& Library(std::int32_t id, std::string_view name) { return B({0x0c}).I32(id).Str(name); }
  Bytes& End() { return B({0x0b}); }

  // A view into v_: it ends with the builder and is invalid once more bytes are appended.
  std::span<const std::uint8_t> span() const { return v_; }
  const std::vector<std::uint8_t>& vec() const { return v_; }
  std::size_t size() const { return v_.size(); }
  std::size_t mark() const { return mark_; }

 private:
  std::vector<std::uint8_t> v_;
  std::size_t mark_ = 0;
};

inline std::string Hex(std::span<const std::uint8_t> bytes) {
  static const char* const kDigits = "0123456789abcdef";
  std::string s;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Sixteen bytes to a line, so a mismatch in a long stream can be located.
    if (i) s += (i % 16 == 0) ? '\n' : ' ';
    s += kDigits[bytes[i] >> 4];
    s += kDigits[bytes[i] & 15];
  }
  return s;
}

// Whether two graphs hold the same values. The library id of a member type is the file's
// own number and is not compared; neither is object identity.
inline ::testing::AssertionResult Same(const Object& a, const Object& b,
                                       const std::string& path = "root") {
  auto differ = [&](const std::string& what) {
    return ::testing::AssertionFailure() << path << ": " << what << " differ";
  };
  if (a.kind != b.kind) return differ("kinds");
  switch (a.kind) {
    case Object::Kind::Null:
      return ::testing::AssertionSuccess();
    case Object::Kind::Primitive:
      return a.primitive == b.primitive ? ::testing::AssertionSuccess() : differ("primitives");
    case Object::Kind::String:
      return a.text == b.text ? ::testing::AssertionSuccess()
                              : differ("texts '" + a.text + "' and '" + b.text + "'");
    case Object::Kind::Class: {
      if (a.className != b.className) return differ("class names");
      if (a.libraryName != b.libraryName) return differ("library names");
      if (a.valueType != b.valueType) return differ("value-type flags");
      if (a.members.size() != b.members.size()) return differ("member counts");
      // Members are paired by position, so the same members in another order count as different.
      for (std::size_t i = 0; i < a.members.size(); ++i) {
        const Member& ma = a.members[i];
        const Member& mb = b.members[i];
        if (ma.name != mb.name) return differ("names of member " + std::to_string(i));
        MemberType ta = ma.type, tb = mb.type;
        ta.libraryId = tb.libraryId = 0;
        if (!(ta == tb)) return differ("types of member " + ma.name);
        // A null value is an object of kind Null, so a missing pointer is a failure even when both
        // sides lack it.
        if (!ma.value || !mb.value) return differ("presence of member " + ma.name);
        // The path grows with the descent, for example root.items._items. Nothing stops a cycle,
        // so the graphs must have none.
        auto r = Same(*ma.value, *mb.value, path + "." + ma.name);
        if (!r) return r;
      }
      return ::testing::AssertionSuccess();
    }
    case Object::Kind::PrimitiveArray:
      if (a.elementType != b.elementType) return differ("element types");
      return a.primitives == b.primitives ? ::testing::AssertionSuccess() : differ("elements");
    case Object::Kind::StringArray:
    case Object::Kind::ObjectArray: {
      if (a.elementClass != b.elementClass) return differ("element classes");
      if (a.elementLibrary != b.elementLibrary) return differ("element libraries");
      if (a.elements.size() != b.elements.size()) return differ("lengths");
      for (std::size_t i = 0; i < a.elements.size(); ++i) {
        if (!a.elements[i] || !b.elements[i]) return differ("presence of an element");
        auto r = Same(*a.elements[i], *b.elements[i], path + "[" + std::to_string(i) + "]");
        if (!r) return r;
      }
      return ::testing::AssertionSuccess();
    }
  }
  return differ("kinds");
}

}  // namespace orv::nrbf::test
