// Builders of the object graph, member types, and the small readers of what they build.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "save/nrbf/Nrbf.h"

namespace orv::nrbf {

// MakeInt32List writes this name and Int32ListItems compares against the whole of it, version and
// key token included. A list of another element type, or one naming another assembly version, is
// therefore not taken for a List<int>.
const char* const kInt32ListClass =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";

// Scans in declaration order and returns the first exact match. The pointer leads into the members
// vector, so it lasts only as long as this object and that vector stay unchanged.
const Member* Object::Find(std::string_view memberName) const {
  for (const Member& m : members) {
    if (m.name == memberName) return &m;
  }
  return nullptr;
}

std::string Error::ToString() const {
  return "offset " + std::to_string(offset) + ", " + record + ": " + message;
}

namespace {

// Returns a pointer to a mutable Object so that a builder can fill it in. Returning it as
// ObjectRef makes it pointer-to-const, and from then on the value can be shared between places in
// the graph.
std::shared_ptr<Object> New(Object::Kind kind) {
  auto o = std::make_shared<Object>();
  o->kind = kind;
  return o;
}

// The type tag says which field holds the value. The other fields keep their defaults, which
// matters because Primitive's operator== compares all of them.
Primitive Int32Value(std::int32_t v) {
  Primitive p;
  p.type = PrimitiveType::Int32;
  p.i = v;
  return p;
}

}  // namespace

// A null is an Object of its own kind, not an empty pointer; this keeps the rule that
// Member::value is never empty.
ObjectRef MakeNull() { return New(Object::Kind::Null); }

// Takes the value as it is: the caller must have set the type and the field that belongs to it.
ObjectRef MakePrimitive(Primitive p) {
  auto o = New(Object::Kind::Primitive);
  o->primitive = std::move(p);
  return o;
}

ObjectRef MakeInt32(std::int32_t v) { return MakePrimitive(Int32Value(v)); }

ObjectRef MakeSingle(float v) {
  Primitive p;
  p.type = PrimitiveType::Single;
  // Widening to double is exact, so 0.1f is held as about 0.10000000149, not as 0.1, and narrowing
  // gives the same float back.
  p.d = v;
  return MakePrimitive(std::move(p));
}

ObjectRef MakeBoolean(bool v) {
  Primitive p;
  p.type = PrimitiveType::Boolean;
  p.b = v;
  return MakePrimitive(std::move(p));
}

ObjectRef MakeString(std::string v) {
  auto o = New(Object::Kind::String);
  o->text = std::move(v);
  return o;
}

ObjectRef MakeInt32Array(const std::vector<std::int32_t>& v) {
  auto o = New(Object::Kind::PrimitiveArray);
  o->elementType = PrimitiveType::Int32;
  o->primitives.reserve(v.size());
  for (std::int32_t x : v) o->primitives.push_back(Int32Value(x));
  return o;
}

ObjectRef MakeSingleArray(const std::vector<float>& v) {
  auto o = New(Object::Kind::PrimitiveArray);
  o->elementType = PrimitiveType::Single;
  // resize fills the array with default Primitives, which are tagged Int32, so the loop has to set
  // each type as well as each value to agree with elementType.
  o->primitives.resize(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    o->primitives[i].type = PrimitiveType::Single;
    o->primitives[i].d = v[i];
  }
  return o;
}

ObjectRef MakeBooleanArray(const std::vector<bool>& v) {
  auto o = New(Object::Kind::PrimitiveArray);
  o->elementType = PrimitiveType::Boolean;
  o->primitives.resize(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    o->primitives[i].type = PrimitiveType::Boolean;
    o->primitives[i].b = v[i];
  }
  return o;
}

ObjectRef MakeStringArray(const std::vector<std::optional<std::string>>& v) {
  auto o = New(Object::Kind::StringArray);
  o->elements.reserve(v.size());
  // One null object serves all the missing elements. An empty string is not missing: {"a",
  // nullopt, ""} becomes String, Null, String.
  const ObjectRef null = MakeNull();
  for (const auto& s : v) o->elements.push_back(s ? MakeString(*s) : null);
  return o;
}

ObjectRef MakeEnum(const std::string& className, const std::string& library, std::int32_t value) {
  auto o = New(Object::Kind::Class);
  o->className = className;
  o->libraryName = library;
  o->valueType = true;
  // EnumValue finds the number again by this member name and the Int32 type, so both must match
  // there.
  o->members.push_back({"value__", PrimitiveMember(PrimitiveType::Int32), MakeInt32(value)});
  return o;
}

// The element class is named on the array itself, so even an empty array still says what it holds.
ObjectRef MakeEnumArray(const std::string& className, const std::string& library,
                        const std::vector<std::int32_t>& values) {
  auto o = New(Object::Kind::ObjectArray);
  o->elementClass = className;
  o->elementLibrary = library;
  o->elements.reserve(values.size());
  for (std::int32_t v : values) o->elements.push_back(MakeEnum(className, library, v));
  return o;
}

ObjectRef MakeInt32List(const std::vector<std::int32_t>& items, std::int32_t version) {
  // Add grows an empty list to 4 and then doubles.
  std::size_t capacity = items.empty() ? 0 : 4;
  while (capacity < items.size()) capacity *= 2;
  return MakeInt32List(items, version, static_cast<std::int32_t>(capacity));
}

ObjectRef MakeInt32List(const std::vector<std::int32_t>& items, std::int32_t version,
                        std::int32_t capacity) {
  std::vector<std::int32_t> padded = items;
  // A capacity of zero, below zero or below the item count is ignored, so items are never cut off.
  // Testing the sign first keeps a negative number from turning into a huge size in the cast.
  if (capacity > 0 && static_cast<std::size_t>(capacity) > padded.size()) {
    padded.resize(static_cast<std::size_t>(capacity), 0);
  }
  auto o = New(Object::Kind::Class);
  o->className = kInt32ListClass;
  o->members.push_back(
      {"_items", PrimitiveArrayMember(PrimitiveType::Int32), MakeInt32Array(padded)});
  // _size counts the real items, not the padding: three items with capacity 4 give four elements
  // in _items and a _size of 3.
  o->members.push_back({"_size", PrimitiveMember(PrimitiveType::Int32),
                        MakeInt32(static_cast<std::int32_t>(items.size()))});
  o->members.push_back({"_version", PrimitiveMember(PrimitiveType::Int32), MakeInt32(version)});
  return o;
}

// Recognises an enumeration by its shape, a class with an Int32 member value__. The class name is
// not compared, and a value__ of another width gives nullopt.
std::optional<std::int32_t> EnumValue(const Object& o) {
  if (o.kind != Object::Kind::Class) return std::nullopt;
  const Member* m = o.Find("value__");
  if (!m || !m->value || m->value->kind != Object::Kind::Primitive ||
      m->value->primitive.type != PrimitiveType::Int32) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(m->value->primitive.i);
}

std::optional<std::vector<std::int32_t>> Int32ListItems(const Object& o) {
  if (o.kind != Object::Kind::Class || o.className != kInt32ListClass) return std::nullopt;
  const Member* items = o.Find("_items");
  const Member* size = o.Find("_size");
  if (!items || !size || !items->value || !size->value) return std::nullopt;
  const Object& array = *items->value;
  const Object& count = *size->value;
  if (count.kind != Object::Kind::Primitive || count.primitive.type != PrimitiveType::Int32) {
    return std::nullopt;
  }
  const std::int64_t n = count.primitive.i;
  // A list whose _items is null is accepted only as an empty one; with any other count it falls
  // through to the refusal below.
  if (array.kind == Object::Kind::Null && n == 0) return std::vector<std::int32_t>{};
  // Bounds the count before the copy reads by it: with four elements in _items, a _size of 3
  // yields the first three, while 5 or -1 yields nullopt.
  if (array.kind != Object::Kind::PrimitiveArray || array.elementType != PrimitiveType::Int32 ||
      n < 0 || static_cast<std::uint64_t>(n) > array.primitives.size()) {
    return std::nullopt;
  }
  std::vector<std::int32_t> out(static_cast<std::size_t>(n));
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = static_cast<std::int32_t>(array.primitives[i].i);
  }
  return out;
}

// Setting known marks the type as declared; a MemberType left at its default counts as unknown,
// and the writer then takes the type from the value.
MemberType PrimitiveMember(PrimitiveType t) {
  MemberType m;
  m.type = BinaryType::Primitive;
  m.primitive = t;
  m.known = true;
  return m;
}

MemberType StringMember() {
  MemberType m;
  m.type = BinaryType::String;
  m.known = true;
  return m;
}

// Here primitive is the type of the elements, not of the member itself.
MemberType PrimitiveArrayMember(PrimitiveType t) {
  MemberType m;
  m.type = BinaryType::PrimitiveArray;
  m.primitive = t;
  m.known = true;
  return m;
}

MemberType StringArrayMember() {
  MemberType m;
  m.type = BinaryType::StringArray;
  m.known = true;
  return m;
}

// libraryId stays 0, because only the reader fills it in; the library's name is carried by the
// object, not by the member type.
MemberType ClassMember(const std::string& className) {
  MemberType m;
  m.type = BinaryType::Class;
  m.className = className;
  m.known = true;
  return m;
}

MemberType SystemClassMember(const std::string& className) {
  MemberType m;
  m.type = BinaryType::SystemClass;
  m.className = className;
  m.known = true;
  return m;
}

}  // namespace orv::nrbf
