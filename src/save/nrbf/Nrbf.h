#pragma once

// A reader and a writer of the MS-NRBF binary serialization format (the format .NET's
// BinaryFormatter writes), for data made of classes, primitives, strings, arrays and the
// generic list. Knows nothing of the game.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orv::nrbf {

enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// BinaryTypeEnum: how a member's type is described in a class record.
enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

// One primitive value. Integers of every width are held in i (or u for UInt64), Single
// and Double in d (a Single holds exactly its float value), Boolean in b. Char, Decimal,
// TimeSpan and DateTime are kept as their raw encoding in raw (a Char its UTF-8 bytes, a
// Decimal its text such as "-12.5", TimeSpan and DateTime their eight bytes).
struct Primitive {
  PrimitiveType type = PrimitiveType::Int32;
  bool b = false;
  std::int64_t i = 0;
  std::uint64_t u = 0;
  double d = 0.0;
  std::string raw;
  friend bool operator==(const Primitive&, const Primitive&) = default;
};

// A member's declared type, as ClassWithMembersAndTypes records it.
struct MemberType {
  BinaryType type = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Int32;  // Primitive and PrimitiveArray
  std::string className;                           // SystemClass and Class
  std::int32_t libraryId = 0;                      // Class (reader only: the file's id)
  bool known = false;  // false when the record carried no type information
  friend bool operator==(const MemberType&, const MemberType&) = default;
};

struct Object;
using ObjectRef = std::shared_ptr<const Object>;

struct Member {
  std::string name;
  MemberType type;
  ObjectRef value;  // never empty: a null member holds an Object of kind Null
};

// A value of the object graph. References in the file are resolved: an object referenced
// from several places is the same ObjectRef.
struct Object {
  enum class Kind { Null, Primitive, String, Class, PrimitiveArray, StringArray, ObjectArray };
  Kind kind = Kind::Null;

  Primitive primitive;  // Primitive: a boxed primitive or a primitive member value

  std::string text;  // String

  // Class
  std::string className;
  std::string libraryName;  // empty for system classes
  bool valueType = false;   // written inline (enums): the writer gives it a negative id
  std::vector<Member> members;

  // PrimitiveArray
  PrimitiveType elementType = PrimitiveType::Int32;
  std::vector<Primitive> primitives;

  // StringArray (elements are String or Null objects) and ObjectArray (any objects).
  // An ObjectArray written as a BinaryArray of class elements names the element class.
  std::vector<ObjectRef> elements;
  std::string elementClass;
  std::string elementLibrary;

  const Member* Find(std::string_view memberName) const;
};

struct Error {
  std::string record;  // the record being read, e.g. "ArraySinglePrimitive"
  std::size_t offset = 0;
  std::string message;
  std::string ToString() const;  // "offset 123, ArraySinglePrimitive: length 99 exceeds ..."
};

// Hard limits of the reader. No input, however made, may take more memory or time than
// these allow.
struct Limits {
  std::size_t maxBytes = 64u << 20;
  int maxDepth = 64;
  std::size_t maxRecords = 1u << 22;
  std::size_t maxObjects = 1u << 22;
  std::size_t maxStringBytes = 1u << 20;
  std::size_t maxArrayLength = 1u << 24;
  // What the decoded graph may take in memory (objects, members, element slots and texts,
  // estimated); bounds what many small records repeating a large class layout may cost.
  std::size_t maxMemory = 512u << 20;
};

// Parses a whole stream (header to MessageEnd) and returns its root object, or the first
// problem found. Never throws, never crashes, never allocates more than the input can hold
// (a run of nulls holds as many elements as it counts: those count against maxObjects).
// The graph must be acyclic (it is held by shared pointers); a cycle is an Error.
std::variant<ObjectRef, Error> Read(std::span<const std::uint8_t> bytes, const Limits& limits = {});

// Writes a stream whose root is the given class, the way BinaryFormatter lays it out:
// header, library, the root class with member types, member values, referenced arrays and
// objects after the root in first-referenced order, MessageEnd.
// A member whose type is not known, or does not fit its value, gets the type of its value.
// Text that is not valid UTF-8 is written with U+FFFD for each bad byte. A string or array
// root is written as that record, a primitive root boxed ("System.Int32" with m_value); a
// null root has no form in the format and gives a stream the reader refuses.
std::vector<std::uint8_t> Write(const Object& root);

// Builders for the writer (and handy in tests).
ObjectRef MakeNull();
ObjectRef MakePrimitive(Primitive p);
ObjectRef MakeInt32(std::int32_t v);
ObjectRef MakeSingle(float v);
ObjectRef MakeBoolean(bool v);
ObjectRef MakeString(std::string v);
ObjectRef MakeInt32Array(const std::vector<std::int32_t>& v);
ObjectRef MakeSingleArray(const std::vector<float>& v);
ObjectRef MakeBooleanArray(const std::vector<bool>& v);
// nullopt elements are nulls.
ObjectRef MakeStringArray(const std::vector<std::optional<std::string>>& v);
// An enumeration value: a value-type class with one Int32 member "value__".
ObjectRef MakeEnum(const std::string& className, const std::string& library, std::int32_t value);
// An array of enumeration values (a BinaryArray of class elements).
ObjectRef MakeEnumArray(const std::string& className, const std::string& library,
                        const std::vector<std::int32_t>& values);
// System.Collections.Generic.List<int> with _items (capacity `capacity`, at least size),
// _size and _version.
// Without a capacity the list has the one growing by Add gives it (0, then 4, 8, 16, ...).
ObjectRef MakeInt32List(const std::vector<std::int32_t>& items, std::int32_t version = 0);
ObjectRef MakeInt32List(const std::vector<std::int32_t>& items, std::int32_t version,
                        std::int32_t capacity);
extern const char* const kInt32ListClass;

// Readers of what the builders make (and the reader returns for the same data).
// The value__ of an enumeration value, nullopt for any other object.
std::optional<std::int32_t> EnumValue(const Object& o);
// The first _size items of a List<int>, nullopt for any other object or a list whose _size
// does not fit its _items.
std::optional<std::vector<std::int32_t>> Int32ListItems(const Object& o);

// Member types for class records the writer produces.
MemberType PrimitiveMember(PrimitiveType t);
MemberType StringMember();
MemberType PrimitiveArrayMember(PrimitiveType t);
MemberType StringArrayMember();
MemberType ClassMember(const std::string& className);  // enums and enum arrays ("X[]")
MemberType SystemClassMember(const std::string& className);

}  // namespace orv::nrbf
