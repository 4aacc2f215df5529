/*
 * Exercises the codec's Read and Write with hand-written byte streams and with graphs built in
 * memory. SaveStream() and SaveObject() describe one record twice, as bytes and as objects, and
 * have to be kept in step, because the read tests compare in one direction and the write tests in
 * the other. The read tests check decoded values and object sharing, the write tests exact bytes
 * or a round trip, and the malformed tests what the error says. Small stream builders next to the
 * tests supply the variations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "save/NrbfBytes.h"
#include "save/nrbf/Nrbf.h"

namespace orv::nrbf {
namespace {

using test::Bytes;
using test::Hex;
using test::Same;

// Library name of the root and its enums, both in the stream and in the built graph. Same()
// compares library names as text, so both sides have to use this one constant. At 62 characters it
// also goes past the 15-byte string limit tried in LimitsAreHeld, where it is the first string of
// the stream.
const char* const kLib = "Orvanta, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Reads a stream that has to be good. A failure is recorded without leaving the test, and a null
// object comes back in place of the root, so callers may dereference the result at once. Their own
// checks then fail as well, or an ASSERT on the kind ends the test.
ObjectRef ReadOk(std::span<const std::uint8_t> bytes, const Limits& limits = {}) {
  auto result = Read(bytes, limits);
  if (auto* error = std::get_if<Error>(&result)) {
    ADD_FAILURE() << "unexpected error: " << error->ToString();
    return MakeNull();
  }
  return std::get<ObjectRef>(result);
}

// The counterpart for bad streams: an empty result means that the read succeeded, so callers check
// has_value() before they look into the error.
std::optional<Error> ReadError(std::span<const std::uint8_t> bytes, const Limits& limits = {}) {
  auto result = Read(bytes, limits);
  if (auto* error = std::get_if<Error>(&result)) return *error;
  return std::nullopt;
}

// Finds a member by name and follows its value. The reference points into the graph, so the root
// has to stay alive while it is used; within a single expression a temporary root lives long
// enough.
const Object& At(const Object& o, std::string_view member) {
  const Member* m = o.Find(member);
  if (!m) {
    ADD_FAILURE() << "no member " << member;
    // Static because a reference is returned: a local object would be gone before the caller could
    // look at it.
    static const Object kNull;
    return kNull;
  }
  return *m->value;
}

// Takes the integer field of each element and narrows it to 32 bits, so it suits arrays of Int32
// or of smaller integers. Wider values would be cut.
std::vector<std::int32_t> Ints(const Object& array) {
  std::vector<std::int32_t> out;
  for (const Primitive& p : array.primitives) out.push_back(static_cast<std::int32_t>(p.i));
  return out;
}

// Null elements become empty optionals, so a gap stays visible at its index. An element of some
// other kind does too: this tells strings from the rest and no more.
std::vector<std::optional<std::string>> Texts(const Object& array) {
  std::vector<std::optional<std::string>> out;
  for (const ObjectRef& e : array.elements) {
    if (e->kind == Object::Kind::String) {
      out.push_back(e->text);
    } else {
      out.push_back(std::nullopt);
    }
  }
  return out;
}

std::vector<std::int32_t> EnumValues(const Object& array) {
  std::vector<std::int32_t> out;
  // An element without an enum value becomes -999, a number that no test here expects. The list
  // keeps its length that way, and the mismatch shows at the right index.
  for (const ObjectRef& e : array.elements) out.push_back(EnumValue(*e).value_or(-999));
  return out;
}

// ---------------------------------------------------------------------------------------
// The save record of the notes, by hand: SaveData with an int, a bool, a float, a string, a
// null string, an int array, a string array with nulls, an enum, an enum array, a List<int>
// and the first string again. A Layout gives the forms other writers may choose.

struct Layout {
  // Shown through SCOPED_TRACE when a check on this layout fails.
  const char* name = "as BinaryFormatter writes it";
  // Has to give a different positive number for each id. The sign is put back afterwards, and two
  // equal results would give two records one id, which the reader refuses.
  std::int32_t (*renumber)(std::int32_t) = nullptr;  // maps the writer's ids (positive)
  // Drops the minus sign that the default form puts on the ids of inline enum records.
  bool positiveEnumIds = false;
  bool fullEnumRecords = false;  // a full class record for every enum element
  // Writes the second "Ann" and the second "a" as string records of their own, with ids 20 and 21,
  // in place of references to the first ones.
  bool duplicateStrings = false;
  // Three one-byte null records in place of one run with a count of 3.
  bool separateNulls = false;
  // Reverses the members of the class record; the arrays that follow the record keep their order.
  bool reversedMembers = false;
  // Appends an Int32 member named extra with the value 99.
  bool extraMember = false;
  bool missingMember = false;  // no "nick"
};

Bytes SaveStream(const Layout& l = {}) {
  // Maps an id of the default numbering to the one that is written. The sign is taken off first
  // and put back last, so renumber sees positive ids: with Spread, -6 becomes 6, then 142, then
  // -142, or 142 when positiveEnumIds is set. Definitions and references both have to go through
  // here, or a reference would miss its target.
  auto id = [&](std::int32_t canonical) {
    const std::int32_t k = canonical < 0 ? -canonical : canonical;
    const std::int32_t n = l.renumber ? l.renumber(k) : k;
    return canonical < 0 && !l.positiveEnumIds ? -n : n;
  };
  const std::int32_t lib = id(2);
  // An enum travels as a class with the single Int32 member value__. The record holds the id, the
  // class name, a member count of 1, the member name, the type byte 0 for a primitive with its
  // info 8 for Int32, the library id and last the value.
  auto enumRecord = [&](std::int32_t canonicalId, const char* name, std::int32_t value) {
    return Bytes{0x05}
        .I32(id(canonicalId))
        .Str(name)
        .I32(1)
        .Str("value__")
        .B({0x00, 0x08})
        .I32(lib)
        .I32(value);
  };
  // The parts of one member. The class record stores names, types, type infos and values as
  // separate runs, so keeping a member's parts together lets the list be cut, extended or reversed
  // without the runs falling out of step.
  struct M {
    std::string name;
    int type;
    Bytes info, value;
  };
  // The list order matches the default ids: a value takes its number where it is first mentioned,
  // from 3 for the name up to 8 for the list. The members scores, tags, relations and items hold
  // just a reference here, and the records they name follow after the class.
  std::vector<M> members = {
      {"money", 0, Bytes{0x08}, Bytes().I32(1500)},
      {"alive", 0, Bytes{0x01}, Bytes{0x01}},
      {"speed", 0, Bytes{0x0b}, Bytes().F32(2.5f)},
      {"name", 1, {}, Bytes{0x06}.I32(id(3)).Str("Ann")},
      {"nick", 1, {}, Bytes{0x0a}},
      {"scores", 7, Bytes{0x08}, Bytes{0x09}.I32(id(4))},
      {"tags", 6, {}, Bytes{0x09}.I32(id(5))},
      {"pref", 4, Bytes().Str("PartnerPrefrence").I32(lib), enumRecord(-6, "PartnerPrefrence", 2)},
      {"relations", 4, Bytes().Str("RelationType[]").I32(lib), Bytes{0x09}.I32(id(7))},
      {"items", 3, Bytes().Str(kInt32ListClass), Bytes{0x09}.I32(id(8))},
      {"alias",
       1,
       {},
       l.duplicateStrings ? Bytes{0x06}.I32(id(20)).Str("Ann") : Bytes{0x09}.I32(id(3))},
  };
  // Index 4 is nick, counted from money at 0. This has to happen before the reversal, which would
  // put tags at that index.
  if (l.missingMember) members.erase(members.begin() + 4);
  if (l.extraMember) members.push_back({"extra", 0, Bytes{0x08}, Bytes().I32(99)});
  // With the order reversed, alias comes before name, so its reference is read before the string
  // it names, unless duplicateStrings gives it a string of its own.
  if (l.reversedMembers) std::reverse(members.begin(), members.end());

  Bytes b;
  // The library record comes before the class because the class refers to its id, and the reader
  // accepts a library id only after the library record.
  b.Header(id(1)).Library(lib, kLib);
  // The count is taken from the list, so it follows extraMember and missingMember by itself.
  b.B({0x05}).I32(id(1)).Str("SaveData").I32(static_cast<std::int32_t>(members.size()));
  for (const M& m : members) b.Str(m.name);
  for (const M& m : members) b.B({m.type});
  // Nothing separates the infos. Strings and string arrays add no bytes here, a primitive or a
  // primitive array adds its type code, a class its name and library id, and a system class its
  // name alone.
  for (const M& m : members) b.Add(m.info);
  // The library id of the class itself stands between the type infos and the values.
  b.I32(lib);
  for (const M& m : members) b.Add(m.value);

  // scores
  b.B({0x0f}).I32(id(4)).I32(3).B({0x08}).I32(3).I32(-1).I32(7);
  // tags: "a", three nulls, "b", "a" again
  b.B({0x11}).I32(id(5)).I32(6).B({0x06}).I32(id(9)).Str("a");
  // Both forms fill elements 1 to 3. The length of 6 counts elements and not records: in the short
  // form four records give 1 + 3 + 1 + 1.
  if (l.separateNulls) {
    b.B({0x0a, 0x0a, 0x0a});
  } else {
    b.B({0x0d, 0x03});
  }
  b.B({0x06}).I32(id(10)).Str("b");
  // Element 5 is either a new string record or a reference to the string of element 0, which the
  // reader turns into the same object.
  if (l.duplicateStrings) {
    b.B({0x06}).I32(id(21)).Str("a");
  } else {
    b.B({0x09}).I32(id(9));
  }
  // relations: BinaryArray of RelationType
  b.B({0x07}).I32(id(7)).B({0x00}).I32(1).I32(3).B({0x04}).Str("RelationType").I32(lib);
  // The first element has to be a full record, because the short records below take their member
  // layout from it.
  b.Add(enumRecord(-11, "RelationType", 1));
  if (l.fullEnumRecords) {
    b.Add(enumRecord(-12, "RelationType", 0)).Add(enumRecord(-13, "RelationType", 3));
  } else {
    // A ClassWithId record: its own id, the id of the record that gave the layout, then the bare
    // value. The second id goes through id() as well, so it agrees with the sign under which the
    // first element was written.
    b.B({0x01}).I32(id(-12)).I32(id(-11)).I32(0);
    b.B({0x01}).I32(id(-13)).I32(id(-11)).I32(3);
  }
  // items: List<int> and its _items, capacity 4
  b.B({0x04}).I32(id(8)).Str(kInt32ListClass).I32(3).Str("_items").Str("_size").Str("_version");
  // Type codes, then infos, then values. A system class has no library id between infos and
  // values, unlike the SaveData record. The values are a reference to the array, a size of 3 and a
  // version of 0.
  b.B({0x07, 0x00, 0x00, 0x08, 0x08, 0x08}).B({0x09}).I32(id(14)).I32(3).I32(0);
  // The array has room for 4, so a 0 follows the three items. The end of the list is known from
  // _size and not from the length of this array.
  b.B({0x0f}).I32(id(14)).I32(4).B({0x08}).I32(5).I32(6).I32(7).I32(0);
  return b.End();
}

// The same record built for the writer.
ObjectRef SaveObject() {
  // Has to match SaveStream() member for member and in the same order, because Same() pairs
  // members by position and the write test compares bytes.
  auto root = std::make_shared<Object>();
  root->kind = Object::Kind::Class;
  root->className = "SaveData";
  root->libraryName = kLib;
  // Kept in variables because each is used twice. One shared object makes the writer emit one
  // string record and then a reference; two equal strings would not describe the same graph.
  auto ann = MakeString("Ann");
  auto a = MakeString("a");
  auto tags = std::make_shared<Object>();
  tags->kind = Object::Kind::StringArray;
  // Filled by hand so that elements 0 and 5 are the same object. The three nulls between the
  // strings are separate objects, which the writer still merges into one run.
  tags->elements = {a, MakeNull(), MakeNull(), MakeNull(), MakeString("b"), a};
  root->members = {
      {"money", PrimitiveMember(PrimitiveType::Int32), MakeInt32(1500)},
      {"alive", PrimitiveMember(PrimitiveType::Boolean), MakeBoolean(true)},
      {"speed", PrimitiveMember(PrimitiveType::Single), MakeSingle(2.5f)},
      {"name", StringMember(), ann},
      {"nick", StringMember(), MakeNull()},
      {"scores", PrimitiveArrayMember(PrimitiveType::Int32), MakeInt32Array({3, -1, 7})},
      {"tags", StringArrayMember(), tags},
      {"pref", ClassMember("PartnerPrefrence"), MakeEnum("PartnerPrefrence", kLib, 2)},
      {"relations", ClassMember("RelationType[]"), MakeEnumArray("RelationType", kLib, {1, 0, 3})},
      {"items", SystemClassMember(kInt32ListClass), MakeInt32List({5, 6, 7})},
      {"alias", StringMember(), ann},
  };
  return root;
}

// ---------------------------------------------------------------------------------------
// Reading

TEST(NrbfRead, DecodesTheSaveRecord) {
  // Goes through the graph field by field, so that a failure names the part that is wrong, and
  // compares it as a whole at the end.
  const Bytes stream = SaveStream();
  const ObjectRef root = ReadOk(stream.span());
  // Leaves the test after a failed read, as the checks below would otherwise run on the null
  // object that ReadOk() returns.
  ASSERT_EQ(root->kind, Object::Kind::Class);
  EXPECT_EQ(root->className, "SaveData");
  EXPECT_EQ(root->libraryName, kLib);
  EXPECT_FALSE(root->valueType);
  ASSERT_EQ(root->members.size(), 11u);

  EXPECT_EQ(At(*root, "money").primitive.i, 1500);
  EXPECT_EQ(At(*root, "money").primitive.type, PrimitiveType::Int32);
  EXPECT_TRUE(At(*root, "alive").primitive.b);
  // A Single is held as a double. 2.5 is exact in both, so plain equality is enough.
  EXPECT_EQ(At(*root, "speed").primitive.d, 2.5);
  EXPECT_EQ(At(*root, "name").text, "Ann");
  // A null string is a member whose value is a null object, not a missing member.
  EXPECT_EQ(At(*root, "nick").kind, Object::Kind::Null);
  EXPECT_EQ(Ints(At(*root, "scores")), (std::vector<std::int32_t>{3, -1, 7}));
  EXPECT_EQ(Texts(At(*root, "tags")),
            (std::vector<std::optional<std::string>>{"a", std::nullopt, std::nullopt, std::nullopt,
                                                     "b", "a"}));

  const Object& pref = At(*root, "pref");
  EXPECT_EQ(pref.className, "PartnerPrefrence");
  EXPECT_EQ(pref.libraryName, kLib);
  // Set for a class record that was written inline and is used in one place. The leaf in
  // ResolvesReferencesAndSharesObjects shows the other outcome for an inline record.
  EXPECT_TRUE(pref.valueType);
  EXPECT_EQ(EnumValue(pref), 2);

  const Object& relations = At(*root, "relations");
  // An enum array arrives as an object array. Each element is a class object of its own, although
  // the last two were written in the short form without a class name, so the name has to be
  // carried over from the first.
  EXPECT_EQ(relations.kind, Object::Kind::ObjectArray);
  EXPECT_EQ(relations.elementClass, "RelationType");
  EXPECT_EQ(relations.elementLibrary, kLib);
  EXPECT_EQ(EnumValues(relations), (std::vector<std::int32_t>{1, 0, 3}));
  for (const ObjectRef& e : relations.elements) EXPECT_EQ(e->className, "RelationType");

  const Object& items = At(*root, "items");
  EXPECT_EQ(items.className, kInt32ListClass);
  // The array behind the list also holds a trailing 0, which has to be cut off by _size.
  EXPECT_EQ(Int32ListItems(items), (std::vector<std::int32_t>{5, 6, 7}));
  EXPECT_EQ(At(items, "_items").primitives.size(), 4u);  // the capacity

  // Member types as the record gives them; a class type keeps the file's library id.
  const Member* relationsMember = root->Find("relations");
  EXPECT_EQ(relationsMember->type.type, BinaryType::Class);
  EXPECT_EQ(relationsMember->type.className, "RelationType[]");
  EXPECT_EQ(relationsMember->type.libraryId, 2);
  EXPECT_TRUE(relationsMember->type.known);
  EXPECT_EQ(root->Find("scores")->type.type, BinaryType::PrimitiveArray);
  EXPECT_EQ(root->Find("scores")->type.primitive, PrimitiveType::Int32);
  EXPECT_EQ(root->Find("items")->type.type, BinaryType::SystemClass);

  // A string met again is the same object, the whole graph what the builders make.
  EXPECT_EQ(root->Find("name")->value, root->Find("alias")->value);
  EXPECT_EQ(At(*root, "tags").elements[0], At(*root, "tags").elements[5]);
  EXPECT_TRUE(Same(*root, *SaveObject()));
}

// Different ids give different results, with gaps and a start well above 1: id 1 becomes 107 and
// id 2 becomes 114. A reader that counted ids itself, in place of using those in the stream, would
// fail on this.
std::int32_t Spread(std::int32_t k) { return k * 7 + 100; }

// Compares member by member through Find(), because the order and the number of members vary, and
// Same() on the two roots would refuse both.
TEST(NrbfRead, AcceptsTheFormsOtherWritersChoose) {
  const ObjectRef expected = SaveObject();
  // Fields that are not named keep their defaults, so each entry but the last changes a single
  // thing. The last one combines the changes of form and leaves out extraMember and missingMember,
  // which change the content.
  const std::vector<Layout> layouts = {
      {.name = "other id numbering", .renumber = Spread},
      {.name = "positive ids on enum records", .positiveEnumIds = true},
      {.name = "a full class record per enum element", .fullEnumRecords = true},
      {.name = "strings duplicated instead of shared", .duplicateStrings = true},
      {.name = "three ObjectNull instead of one run", .separateNulls = true},
      {.name = "members in another order", .reversedMembers = true},
      {.name = "an extra member", .extraMember = true},
      {.name = "a missing member", .missingMember = true},
      {.name = "all of these at once",
       .renumber = Spread,
       .positiveEnumIds = true,
       .fullEnumRecords = true,
       .duplicateStrings = true,
       .separateNulls = true,
       .reversedMembers = true},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    // The temporary stream lives until the end of this statement, which is long enough for the
    // read.
    const ObjectRef root = ReadOk(SaveStream(layout).span());
    ASSERT_EQ(root->kind, Object::Kind::Class);
    for (const Member& m : expected->members) {
      const Member* got = root->Find(m.name);
      // A member that the stream lacks has to be reported as missing and not filled in with a
      // null.
      if (layout.missingMember && m.name == "nick") {
        EXPECT_EQ(got, nullptr);
        continue;
      }
      ASSERT_NE(got, nullptr) << m.name;
      MemberType want = m.type;
      MemberType have = got->type;
      // The library id is a number private to one file, 114 under Spread, so it is cleared on both
      // copies before they are compared. The class name in the type still has to agree.
      want.libraryId = have.libraryId = 0;
      EXPECT_EQ(have, want) << m.name;
      // Same() also compares the value-type flag, so an enum record with a positive id still has
      // to come out as a value type. The member name is passed as the start of the path.
      EXPECT_TRUE(Same(*got->value, *m.value, m.name));
    }
    if (layout.extraMember) {
      EXPECT_EQ(At(*root, "extra").primitive.i, 99);
    }
  }
}

// A class record of one member of the given type, holding the given value bytes.
Bytes OneMember(int type, const Bytes& info, const Bytes& value) {
  // The info has to hold what the type calls for: a primitive type code for 0x00, nothing for
  // 0x02. The 2 after it is the library id of the class, and the value bytes follow at once.
  return Bytes()
      .Header()
      .Library(2, "L")
      .B({0x05})
      .I32(1)
      .Str("C")
      .I32(1)
      .Str("v")
      .B({type})
      .Add(info)
      .I32(2)
      .Add(value)
      .End();
}

// Sets the type and leaves the value fields at their defaults, so a comparison also notices a
// value that ended up in the wrong field.
Primitive Prim(PrimitiveType t) {
  Primitive p;
  p.type = t;
  return p;
}

TEST(NrbfRead, DecodesEveryPrimitiveType) {
  struct Case {
    PrimitiveType type;
    Bytes bytes;
    Primitive want;
  };
  // Makes the expected value by letting the caller's lambda fill the one field that the type uses.
  auto with = [](PrimitiveType t, auto set) {
    Primitive p = Prim(t);
    set(p);
    return p;
  };
  // Integers are expected in i, apart from UInt64 in u; Single and Double go to d, while Char,
  // Decimal, TimeSpan and DateTime keep their bytes in raw. Numbers are little-endian: 4000000000
  // is 0xee6b2800 and is written 00 28 6b ee. It also shows that i is wider than 32 bits. A
  // Boolean byte of 2 counts as true, and a Char takes one to three bytes, depending on its first
  // byte.
  const std::vector<Case> cases = {
      {PrimitiveType::Boolean, Bytes{0x00},
       with(PrimitiveType::Boolean, [](Primitive& p) { p.b = false; })},
      {PrimitiveType::Boolean, Bytes{0x02},
       with(PrimitiveType::Boolean, [](Primitive& p) { p.b = true; })},
      {PrimitiveType::Byte, Bytes{0xc8},
       with(PrimitiveType::Byte, [](Primitive& p) { p.i = 200; })},
      {PrimitiveType::SByte, Bytes{0xfb},
       with(PrimitiveType::SByte, [](Primitive& p) { p.i = -5; })},
      {PrimitiveType::Int16, Bytes{0xfe, 0xff},
       with(PrimitiveType::Int16, [](Primitive& p) { p.i = -2; })},
      {PrimitiveType::UInt16, Bytes{0xff, 0xff},
       with(PrimitiveType::UInt16, [](Primitive& p) { p.i = 65535; })},
      {PrimitiveType::Int32, Bytes().I32(-123456),
       with(PrimitiveType::Int32, [](Primitive& p) { p.i = -123456; })},
      {PrimitiveType::UInt32, Bytes{0x00, 0x28, 0x6b, 0xee},
       with(PrimitiveType::UInt32, [](Primitive& p) { p.i = 4000000000; })},
      {PrimitiveType::Int64, Bytes{0, 0, 0, 0, 0, 0, 0, 0x80},
       with(PrimitiveType::Int64,
            [](Primitive& p) { p.i = std::numeric_limits<std::int64_t>::min(); })},
      {PrimitiveType::UInt64, Bytes{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff},
       with(PrimitiveType::UInt64, [](Primitive& p) { p.u = ~0ull; })},
      {PrimitiveType::Single, Bytes().F32(-0.375f),
       with(PrimitiveType::Single, [](Primitive& p) { p.d = -0.375; })},
      {PrimitiveType::Double, Bytes{0, 0, 0, 0, 0, 0, 0xf8, 0x3f},
       with(PrimitiveType::Double, [](Primitive& p) { p.d = 1.5; })},
      {PrimitiveType::Char, Bytes{0x41},
       with(PrimitiveType::Char, [](Primitive& p) { p.raw = "A"; })},
      {PrimitiveType::Char, Bytes{0xc3, 0xa9},
       with(PrimitiveType::Char, [](Primitive& p) { p.raw = "\xc3\xa9"; })},
      {PrimitiveType::Char, Bytes{0xe2, 0x82, 0xac},
       with(PrimitiveType::Char, [](Primitive& p) { p.raw = "\xe2\x82\xac"; })},
      {PrimitiveType::Decimal, Bytes().Str("-12.50"),
       with(PrimitiveType::Decimal, [](Primitive& p) { p.raw = "-12.50"; })},
      {PrimitiveType::TimeSpan, Bytes{1, 2, 3, 4, 5, 6, 7, 8},
       with(PrimitiveType::TimeSpan,
            [](Primitive& p) { p.raw = "\x01\x02\x03\x04\x05\x06\x07\x08"; })},
      {PrimitiveType::DateTime, Bytes{0, 0, 0, 0, 0, 0, 0, 0x40},
       with(PrimitiveType::DateTime, [](Primitive& p) { p.raw = std::string(7, '\0') + "\x40"; })},
  };
  for (const Case& c : cases) {
    // Names the case by its bytes, since the table holds no label.
    SCOPED_TRACE(Hex(c.bytes.span()));
    const int code = static_cast<int>(c.type);
    // As a typed member, as a boxed value in an object member and as an array element.
    const ObjectRef member = ReadOk(OneMember(0x00, Bytes{code}, c.bytes).span());
    EXPECT_EQ(At(*member, "v").primitive, c.want);
    // An object member gives no primitive type in the class record, so the value has to carry its
    // own: 0x08, the type code, then the bytes.
    const ObjectRef boxed = ReadOk(OneMember(0x02, {}, Bytes{0x08, code}.Add(c.bytes)).span());
    EXPECT_EQ(At(*boxed, "v").primitive, c.want);
    const ObjectRef array = ReadOk(
        Bytes().Header().B({0x0f}).I32(1).I32(2).B({code}).Add(c.bytes).Add(c.bytes).End().span());
    ASSERT_EQ(array->primitives.size(), 2u);
    // The value is in the array twice and the second copy is checked. It comes out right only if
    // the first was read with exactly its own length, which is not fixed for Char and Decimal.
    EXPECT_EQ(array->primitives[1], c.want);
    // And back: the writer encodes the same bytes.
    const ObjectRef again = ReadOk(Write(*member));
    EXPECT_EQ(At(*again, "v").primitive, c.want);
  }
}

TEST(NrbfRead, DecodesArraysOfEveryRecordForm) {
  // ArraySingleObject: a boxed primitive, a string, a run of nulls, an inline enum and a
  // reference to an array written later.
  const Bytes objects = Bytes()
                            .Header()
                            .Library(2, "L")
                            .B({0x10})
                            .I32(1)
                            .I32(6)
                            .B({0x08, 0x08})
                            .I32(42)
                            .B({0x06})
                            .I32(3)
                            .Str("s")
                            .B({0x0d, 0x02})
                            .B({0x05})
                            .I32(-4)
                            .Str("E")
                            .I32(1)
                            .Str("value__")
                            .B({0x00, 0x08})
                            .I32(2)
                            .I32(7)
                            .B({0x09})
                            .I32(5)
                            .B({0x0f})
                            .I32(5)
                            .I32(1)
                            .B({0x01, 0x01})
                            .End();
  // The declared length of 6 is made up of the number 42, the string, two nulls from one run, the
  // enum and the reference. The check on the size protects the indexing below.
  const ObjectRef array = ReadOk(objects.span());
  ASSERT_EQ(array->kind, Object::Kind::ObjectArray);
  ASSERT_EQ(array->elements.size(), 6u);
  EXPECT_EQ(array->elements[0]->primitive.i, 42);
  EXPECT_EQ(array->elements[1]->text, "s");
  EXPECT_EQ(array->elements[2]->kind, Object::Kind::Null);
  EXPECT_EQ(array->elements[3]->kind, Object::Kind::Null);
  EXPECT_EQ(EnumValue(*array->elements[4]), 7);
  // The reference was read before its array, so this element could be filled in only after the
  // later record was known. That array holds a single Boolean.
  EXPECT_EQ(array->elements[5]->primitives.at(0).b, true);

  // BinaryArray of primitives, of strings, of arrays (jagged) and of objects.
  const ObjectRef ints = ReadOk(Bytes()
                                    .Header()
                                    .B({0x07})
                                    .I32(1)
                                    .B({0x00})
                                    .I32(1)
                                    .I32(2)
                                    .B({0x00, 0x08})
                                    .I32(4)
                                    .I32(5)
                                    .End()
                                    .span());
  // A BinaryArray of primitives gives the same kind of object as an ArraySinglePrimitive. Its
  // values follow the element type directly, with no record byte in front of them.
  EXPECT_EQ(ints->kind, Object::Kind::PrimitiveArray);
  EXPECT_EQ(Ints(*ints), (std::vector<std::int32_t>{4, 5}));

  // Element type 1 is a string and has no info after it. The elements are a null, a string record
  // that defines id 2, and a reference back to it, so x is expected twice.
  const ObjectRef strings = ReadOk(Bytes()
                                       .Header()
                                       .B({0x07})
                                       .I32(1)
                                       .B({0x00})
                                       .I32(1)
                                       .I32(3)
                                       .B({0x01})
                                       .B({0x0a, 0x06})
                                       .I32(2)
                                       .Str("x")
                                       .B({0x09})
                                       .I32(2)
                                       .End()
                                       .span());
  EXPECT_EQ(strings->kind, Object::Kind::StringArray);
  EXPECT_EQ(Texts(*strings), (std::vector<std::optional<std::string>>{std::nullopt, "x", "x"}));

  // Array type 1 marks an array of arrays. The element type is 7, a primitive array, with Int32 as
  // its info. The first element refers to array 2, whose record stands after this one, and the
  // second element is null.
  const ObjectRef jagged = ReadOk(Bytes()
                                      .Header()
                                      .B({0x07})
                                      .I32(1)
                                      .B({0x01})
                                      .I32(1)
                                      .I32(2)
                                      .B({0x07, 0x08})
                                      .B({0x09})
                                      .I32(2)
                                      .B({0x0a})
                                      .B({0x0f})
                                      .I32(2)
                                      .I32(1)
                                      .B({0x08})
                                      .I32(9)
                                      .End()
                                      .span());
  ASSERT_EQ(jagged->kind, Object::Kind::ObjectArray);
  EXPECT_EQ(Ints(*jagged->elements.at(0)), (std::vector<std::int32_t>{9}));
  EXPECT_EQ(jagged->elements.at(1)->kind, Object::Kind::Null);

  // ArraySingleString with a run longer than 255 nulls.
  const ObjectRef sparse = ReadOk(Bytes()
                                      .Header()
                                      .B({0x11})
                                      .I32(1)
                                      .I32(301)
                                      .B({0x0e})
                                      .I32(300)
                                      .B({0x06})
                                      .I32(2)
                                      .Str("z")
                                      .End()
                                      .span());
  // One record of 300 nulls and one string make 301 elements. The run needs the 0x0e form with its
  // four-byte count, since the one-byte count of 0x0d ends at 255.
  ASSERT_EQ(sparse->elements.size(), 301u);
  EXPECT_EQ(sparse->elements[299]->kind, Object::Kind::Null);
  EXPECT_EQ(sparse->elements[300]->text, "z");
}

// Four references to three ids, 5, 6 and -7, stand before the records they name. The reader has to
// remember the open places and fill them in later, and two places that wait for the same id have
// to get the same object.
TEST(NrbfRead, ResolvesReferencesAndSharesObjects) {
  // Root members: a reference to a class written later, the same again, a reference to a
  // string written later at the top level, and an inline class another member refers to.
  const Bytes stream = Bytes()
                           .Header()
                           .Library(2, "L")
                           .B({0x05})
                           .I32(1)
                           .Str("Root")
                           .I32(4)
                           .Str("a")
                           .Str("b")
                           .Str("s")
                           .Str("c")
                           .B({0x04, 0x04, 0x01, 0x02})
                           .Str("Node")
                           .I32(2)
                           .Str("Node")
                           .I32(2)
                           .I32(2)
                           .B({0x09})
                           .I32(5)
                           .B({0x09})
                           .I32(5)
                           .B({0x09})
                           .I32(6)
                           .B({0x09})
                           .I32(-7)
                           .B({0x05})
                           .I32(5)
                           .Str("Node")
                           .I32(1)
                           .Str("inner")
                           .B({0x02})
                           .I32(2)
                           .B({0x05})
                           .I32(-7)
                           .Str("Leaf")
                           .I32(0)
                           .I32(2)
                           .B({0x06})
                           .I32(6)
                           .Str("later")
                           .End();
  const ObjectRef root = ReadOk(stream.span());
  // Compares addresses: both members have to hold one object, not two equal copies.
  EXPECT_EQ(root->Find("a")->value, root->Find("b")->value);
  EXPECT_EQ(At(*root, "a").className, "Node");
  EXPECT_EQ(At(*root, "s").text, "later");
  const Object& leaf = At(At(*root, "a"), "inner");
  EXPECT_EQ(leaf.className, "Leaf");
  // Id -7 belongs to a record nested inside Node, so an inline record with a negative id can be
  // the target of a reference, even of one read earlier.
  EXPECT_EQ(root->Find("c")->value.get(), &leaf);
  EXPECT_FALSE(leaf.valueType);  // written inline, yet shared: not a value to copy
}

// A ClassWithMembers record gives member names but no types. Its values can be read only when
// there are no members or when an earlier record of the same class gave the types; the malformed
// tests cover the remaining cases.
TEST(NrbfRead, ReadsRecordsWithoutMemberTypesWhenTheTypesAreKnown) {
  // An empty ClassWithMembers and SystemClassWithMembers, and a ClassWithMembers of a class
  // an earlier ClassWithMembersAndTypes typed, in a root object array.
  const Bytes stream = Bytes()
                           .Header()
                           .Library(2, "L")
                           .B({0x10})
                           .I32(1)
                           .I32(4)
                           .B({0x03})
                           .I32(3)
                           .Str("Empty")
                           .I32(0)
                           .I32(2)
                           .B({0x02})
                           .I32(4)
                           .Str("System.Object")
                           .I32(0)
                           .B({0x05})
                           .I32(5)
                           .Str("P")
                           .I32(2)
                           .Str("x")
                           .Str("y")
                           .B({0x00, 0x01, 0x08})
                           .I32(2)
                           .I32(10)
                           .B({0x06})
                           .I32(6)
                           .Str("first")
                           .B({0x03})
                           .I32(7)
                           .Str("P")
                           .I32(2)
                           .Str("y")
                           .Str("x")
                           .I32(2)
                           .B({0x06})
                           .I32(8)
                           .Str("second")
                           .I32(20)
                           .End();
  const ObjectRef array = ReadOk(stream.span());
  ASSERT_EQ(array->elements.size(), 4u);
  EXPECT_EQ(array->elements[0]->className, "Empty");
  EXPECT_EQ(array->elements[0]->libraryName, "L");
  EXPECT_EQ(array->elements[1]->className, "System.Object");
  // A system class record has no library id, so the library name stays empty.
  EXPECT_EQ(array->elements[1]->libraryName, "");
  // Record 7 names y before x, while the typed record had x before y. The types therefore have to
  // be matched by name: matched by position, the string record would be read as an Int32.
  const Object& borrowed = *array->elements[3];
  EXPECT_EQ(At(borrowed, "x").primitive.i, 20);
  EXPECT_EQ(At(borrowed, "y").text, "second");
  EXPECT_FALSE(borrowed.Find("x")->type.known);  // the record itself carried no types
}

// A string or an array can be the root as well. The array here holds two nulls from a single run,
// so it has elements although no string is written.
TEST(NrbfRead, ReadsRootsThatAreNoClass) {
  EXPECT_EQ(ReadOk(Bytes().Header().B({0x06}).I32(1).Str("hi").End().span())->text, "hi");
  const ObjectRef strings =
      ReadOk(Bytes().Header().B({0x11}).I32(1).I32(2).B({0x0d, 0x02}).End().span());
  EXPECT_EQ(strings->kind, Object::Kind::StringArray);
  EXPECT_EQ(strings->elements.size(), 2u);
}

// The library record stands where the value of e is due, but it is not a value itself. The reader
// has to register it and then take the next record as the member.
TEST(NrbfRead, ReadsALibraryWrittenBetweenMemberValues) {
  // An enum of a second library: its BinaryLibrary comes just before the enum record.
  const Bytes stream = Bytes()
                           .Header()
                           .Library(2, "A")
                           .B({0x05})
                           .I32(1)
                           .Str("Root")
                           .I32(2)
                           .Str("n")
                           .Str("e")
                           .B({0x00, 0x02, 0x08})
                           .I32(2)
                           .I32(5)
                           .Library(3, "B")
                           .B({0x05})
                           .I32(-4)
                           .Str("Color")
                           .I32(1)
                           .Str("value__")
                           .B({0x00, 0x08})
                           .I32(3)
                           .I32(1)
                           .End();
  const ObjectRef root = ReadOk(stream.span());
  // The enum refers to library id 3, so this name shows that the library was registered before the
  // enum record was read.
  EXPECT_EQ(At(*root, "e").libraryName, "B");
  EXPECT_EQ(EnumValue(At(*root, "e")), 1);
}

// ---------------------------------------------------------------------------------------
// Writing

TEST(NrbfWrite, LaysOutASmallRecordByteForByte) {
  // Libraries and objects share one id counter: the root is 1, the library 2, the string 3 and the
  // enum 4, negated to -4 because the enum is written inline as a value. The enum has the same
  // library as the root, so a single library record is enough.
  auto pet = std::make_shared<Object>();
  pet->kind = Object::Kind::Class;
  pet->className = "Pet";
  pet->libraryName = "Zoo";
  pet->members = {
      {"age", PrimitiveMember(PrimitiveType::Int32), MakeInt32(3)},
      {"name", StringMember(), MakeString("Rex")},
      {"kind", ClassMember("Breed"), MakeEnum("Breed", "Zoo", 1)},
  };
  // Both class records have the same order: id, name, member count, member names, types, infos,
  // library id, values. In the infos the Int32 member adds 08, the string adds nothing, and the
  // enum adds its class name and library id. The bytes fc ff ff ff are -4.
  const Bytes expected = Bytes{
      0x00, 0x01, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0x01, 0x00, 0x00, 0x00,  // header
      0x00, 0x00, 0x00, 0x00,                                                        //
      0x0c, 0x02, 0x00, 0x00, 0x00, 0x03, 'Z',  'o',  'o',                           // library 2
      0x05, 0x01, 0x00, 0x00, 0x00, 0x03, 'P',  'e',  't',  0x03, 0x00, 0x00, 0x00,  // root 1
      0x03, 'a',  'g',  'e',  0x04, 'n',  'a',  'm',  'e',  0x04, 'k',  'i',  'n',
      'd',  0x00, 0x01, 0x04,                                            // member types
      0x08, 0x05, 'B',  'r',  'e',  'e',  'd',  0x02, 0x00, 0x00, 0x00,  // infos
      0x02, 0x00, 0x00, 0x00,                                            // library id
      0x03, 0x00, 0x00, 0x00,                                            // age
      0x06, 0x03, 0x00, 0x00, 0x00, 0x03, 'R',  'e',  'x',               // name, id 3
      0x05, 0xfc, 0xff, 0xff, 0xff, 0x05, 'B',  'r',  'e',  'e',  'd',   // kind, id -4
      0x01, 0x00, 0x00, 0x00, 0x07, 'v',  'a',  'l',  'u',  'e',  '_',  '_',  0x00,
      0x08, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,  //
      0x0b,
  };
  EXPECT_EQ(Hex(Write(*pet)), Hex(expected.span()));
}

// Also fixes the order in which the writer gives out ids, because SaveStream() has the numbers
// written in. An object is numbered when it is first met, and the content of a referenced array or
// list comes later: scores 4, tags 5, pref -6, relations 7 and items 8, then the strings 9 and 10,
// the enums -11 to -13 and the array of the list 14.
TEST(NrbfWrite, LaysOutTheSaveRecordAsTheNotesDescribe) {
  EXPECT_EQ(Hex(Write(*SaveObject())), Hex(SaveStream().span()));
}

// Everything the writer knows, for the round trips.
// Set field by field: GCC 12 at -O3 misreads a braced MemberType in a long initializer list
// as maybe-uninitialized.
MemberType KnownMember(BinaryType type) {
  // Suits types that need no further info, here Object and ObjectArray. A class type also needs a
  // name and is made with ClassMember().
  MemberType m;
  m.type = type;
  m.known = true;
  return m;
}

// Collects what a round trip could lose: objects used more than once, empty arrays and strings, a
// long run of nulls, a second library, an integer beyond 32 bits and text outside ASCII. It has to
// stay free of cycles, because the reader refuses them.
ObjectRef RichObject() {
  // One string object used in three places: a root member, a member of the child and the object
  // array.
  auto shared = MakeString("shared");
  auto child = std::make_shared<Object>();
  child->kind = Object::Kind::Class;
  child->className = "Child";
  child->libraryName = kLib;
  child->members = {{"label", StringMember(), shared},
                    {"ages", PrimitiveArrayMember(PrimitiveType::Int32), MakeInt32Array({})}};
  auto objects = std::make_shared<Object>();
  objects->kind = Object::Kind::ObjectArray;
  // Mixed elements: a boxed number, a shared string, two nulls that form a run, a class that two
  // root members hold as well, an enum of the second library and a nested array.
  objects->elements = {MakeInt32(5),
                       shared,
                       MakeNull(),
                       MakeNull(),
                       child,
                       MakeEnum("Mood", "Other, Version=2.0.0.0", 3),
                       MakeStringArray({"q"})};
  // Elements 1 to 598 stay null, which makes a run of 598, too long for the one-byte count.
  std::vector<std::optional<std::string>> sparse(600);
  sparse[0] = "first";
  sparse[599] = "last";
  Primitive big;
  big.type = PrimitiveType::Int64;
  // This is -2^40, which does not fit in 32 bits, so a value cut short on either side would be
  // noticed.
  big.i = -(std::int64_t(1) << 40);
  Primitive when;
  when.type = PrimitiveType::DateTime;
  // For this type raw holds the eight bytes as they stand in the stream. They have to come back
  // unchanged, whatever date they mean.
  when.raw = std::string("\x10\x20\x30\x40\x50\x60\x70\x08", 8);

  auto root = std::make_shared<Object>();
  root->kind = Object::Kind::Class;
  root->className = "Rich";
  root->libraryName = kLib;
  // The members child and childAgain hold one object, while noTags, noMoods and emptyList have no
  // items. The list gets version 9, so that a _version reset to 0 would show.
  root->members = {
      {"i", PrimitiveMember(PrimitiveType::Int32), MakeInt32(-7)},
      {"f", PrimitiveMember(PrimitiveType::Single), MakeSingle(-1e-3f)},
      {"b", PrimitiveMember(PrimitiveType::Boolean), MakeBoolean(false)},
      {"big", PrimitiveMember(PrimitiveType::Int64), MakePrimitive(big)},
      {"when", PrimitiveMember(PrimitiveType::DateTime), MakePrimitive(when)},
      {"text", StringMember(), MakeString("h\xc3\xa9llo, \xe4\xb8\x96\xe7\x95\x8c")},
      {"empty", StringMember(), MakeString("")},
      {"shared", StringMember(), shared},
      {"child", ClassMember("Child"), child},
      {"childAgain", ClassMember("Child"), child},
      {"floats", PrimitiveArrayMember(PrimitiveType::Single), MakeSingleArray({0.5f, -2.0f})},
      {"flags", PrimitiveArrayMember(PrimitiveType::Boolean),
       MakeBooleanArray({true, false, true})},
      {"sparse", StringArrayMember(), MakeStringArray(sparse)},
      {"noTags", StringArrayMember(), MakeStringArray({})},
      {"objects", KnownMember(BinaryType::ObjectArray), objects},
      {"mood", ClassMember("Mood"), MakeEnum("Mood", "Other, Version=2.0.0.0", 1)},
      {"moods", ClassMember("Mood[]"), MakeEnumArray("Mood", "Other, Version=2.0.0.0", {0, 1, 2})},
      {"noMoods", ClassMember("Mood[]"), MakeEnumArray("Mood", "Other, Version=2.0.0.0", {})},
      {"list", SystemClassMember(kInt32ListClass), MakeInt32List({1, 2, 3, 4, 5}, 9)},
      {"emptyList", SystemClassMember(kInt32ListClass), MakeInt32List({})},
      {"nothing", KnownMember(BinaryType::Object), MakeNull()},
  };
  return root;
}

TEST(NrbfWrite, RoundTripsARichObject) {
  const ObjectRef rich = RichObject();
  const std::vector<std::uint8_t> bytes = Write(*rich);
  const ObjectRef back = ReadOk(bytes);
  // Compares values only: a shared object that came back as two equal copies would pass here, so
  // the addresses are compared next.
  EXPECT_TRUE(Same(*back, *rich));
  // Sharing survives, and what is read writes the same bytes again.
  EXPECT_EQ(back->Find("child")->value, back->Find("childAgain")->value);
  EXPECT_EQ(back->Find("shared")->value, At(*back, "child").Find("label")->value);
  // Holds only when the order of members, the sharing and the member types all came through the
  // read, since the ids and references depend on them.
  EXPECT_EQ(Hex(Write(*back)), Hex(bytes));
  EXPECT_EQ(Int32ListItems(At(*back, "list")), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(At(At(*back, "list"), "_version").primitive.i, 9);
}

TEST(NrbfWrite, GivesMembersTheTypeOfTheirValueWhenTheDeclaredOneDoesNotFit) {
  // The declared types are absent or do not match their values. The writer has to go by the value,
  // because the type it writes tells the reader how to take the bytes that follow.
  auto root = std::make_shared<Object>();
  root->kind = Object::Kind::Class;
  root->className = "Loose";
  root->libraryName = kLib;
  root->members = {
      {"untyped", MemberType{}, MakeInt32(4)},                              // no type at all
      {"wrongWidth", PrimitiveMember(PrimitiveType::Int64), MakeInt32(5)},  // an Int32 value
      {"nullInt", PrimitiveMember(PrimitiveType::Int32), MakeNull()},
      {"notAString", StringMember(), MakeInt32Array({1})},
      {"list", MemberType{}, MakeInt32List({2})},
      {"enums", MemberType{}, MakeEnumArray("E", kLib, {1})},
  };
  const ObjectRef back = ReadOk(Write(*root));
  // The null under nullInt turns the member into an Object member: a primitive member is stored as
  // bare bytes without a record in front and so cannot express null. For enums, the class name is
  // that of the element with brackets added, E[].
  const std::vector<std::pair<const char*, MemberType>> want = {
      {"untyped", PrimitiveMember(PrimitiveType::Int32)},
      {"wrongWidth", PrimitiveMember(PrimitiveType::Int32)},
      {"nullInt", {BinaryType::Object, PrimitiveType::Int32, "", 0, true}},
      {"notAString", PrimitiveArrayMember(PrimitiveType::Int32)},
      {"list", SystemClassMember(kInt32ListClass)},
      {"enums", ClassMember("E[]")},
  };
  for (const auto& [name, type] : want) {
    MemberType got = back->Find(name)->type;
    // The writer gave out this id, and the expected types do not know it.
    got.libraryId = 0;
    EXPECT_EQ(got, type) << name;
  }
  EXPECT_EQ(At(*back, "wrongWidth").primitive.i, 5);
  EXPECT_EQ(At(*back, "nullInt").kind, Object::Kind::Null);
  EXPECT_EQ(Ints(At(*back, "notAString")), (std::vector<std::int32_t>{1}));
}

TEST(NrbfWrite, ReplacesBytesThatAreNoUtf8) {
  auto root = std::make_shared<Object>();
  root->kind = Object::Kind::Class;
  root->className = "T\xff";
  // The byte c3 opens a two-byte sequence that the bracket does not continue, so c3 is replaced
  // and the bracket kept. The bytes ed a0 80 would encode a surrogate, which UTF-8 does not allow,
  // and each of the three is replaced on its own.
  root->members = {{"s", StringMember(), MakeString("a\xc3(b\xed\xa0\x80")}};
  const ObjectRef back = ReadOk(Write(*root));
  // The bytes ef bf bd are U+FFFD, the replacement character. Class names are repaired like
  // values; otherwise the reader, which refuses invalid UTF-8, could not take the result.
  EXPECT_EQ(back->className, "T\xef\xbf\xbd");
  EXPECT_EQ(At(*back, "s").text, "a\xef\xbf\xbd(b\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd");
}

TEST(NrbfWrite, WritesRunsOfNullsAsOneRecord) {
  struct Case {
    std::size_t nulls;
    Bytes records;
  };
  // The borders between the three record forms: a single null has a record of its own, runs of 2
  // to 255 fit the one-byte count, and 256 is the first length that needs the four-byte count.
  const std::vector<Case> cases = {
      {1, Bytes{0x0a}},
      {2, Bytes{0x0d, 0x02}},
      {255, Bytes{0x0d, 0xff}},
      {256, Bytes{0x0e}.I32(256)},
      {70000, Bytes{0x0e}.I32(70000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nulls);
    // A vector of empty optionals, so the whole array is one run.
    const std::vector<std::optional<std::string>> v(c.nulls);
    // The array length counts the elements, although a single record stands for them all.
    const Bytes expected = Bytes()
                               .Header()
                               .B({0x11})
                               .I32(1)
                               .I32(static_cast<std::int32_t>(c.nulls))
                               .Add(c.records)
                               .End();
    const ObjectRef array = MakeStringArray(v);
    EXPECT_EQ(Hex(Write(*array)), Hex(expected.span()));
    EXPECT_EQ(ReadOk(expected.span())->elements.size(), c.nulls);
  }
}

TEST(NrbfWrite, SizesAListAsAddingItemsWouldGrowIt) {
  struct Case {
    std::size_t size;
    std::size_t capacity;
  };
  // Capacity starts at 4 and doubles: 5 items need 8, 9 need 16, and 1000 need 1024, which is 4
  // doubled eight times. The sizes 4 and 5 lie on the two sides of a step, and an empty list gets
  // no room at all.
  for (const Case& c : std::vector<Case>{{0, 0}, {1, 4}, {4, 4}, {5, 8}, {9, 16}, {1000, 1024}}) {
    const ObjectRef list = MakeInt32List(std::vector<std::int32_t>(c.size, 7));
    EXPECT_EQ(At(*list, "_items").primitives.size(), c.capacity) << c.size;
    // The spare slots of the array must not be counted as items.
    EXPECT_EQ(Int32ListItems(*list)->size(), c.size);
  }
  // The third argument asks for a capacity. 10 is taken as given, while the 1 on the next line is
  // below the two items and is raised to 2.
  EXPECT_EQ(At(*MakeInt32List({1, 2}, 0, 10), "_items").primitives.size(), 10u);
  EXPECT_EQ(At(*MakeInt32List({1, 2}, 0, 1), "_items").primitives.size(), 2u);
}

TEST(NrbfWrite, ReusesClassMetadataAcrossMembersAndArrays) {
  // The enum member's record is the first of its type: the array's elements point to it.
  auto root = std::make_shared<Object>();
  root->kind = Object::Kind::Class;
  root->className = "R";
  root->libraryName = "L";
  root->members = {{"e", ClassMember("E"), MakeEnum("E", "L", 4)},
                   {"es", ClassMember("E[]"), MakeEnumArray("E", "L", {5})}};
  // The ids are root 1, library 2, enum -3, array 4 and its element -5. The element is written as
  // 01, its own id -5, the layout id -3 and the value 5, so the layout id keeps the minus sign of
  // the record it names. The member type of es says E[], while the array record gives the element
  // class E.
  const Bytes expected = Bytes()
                             .Header()
                             .Library(2, "L")
                             .B({0x05})
                             .I32(1)
                             .Str("R")
                             .I32(2)
                             .Str("e")
                             .Str("es")
                             .B({0x04, 0x04})
                             .Str("E")
                             .I32(2)
                             .Str("E[]")
                             .I32(2)
                             .I32(2)
                             .B({0x05})
                             .I32(-3)
                             .Str("E")
                             .I32(1)
                             .Str("value__")
                             .B({0x00, 0x08})
                             .I32(2)
                             .I32(4)
                             .B({0x09})
                             .I32(4)
                             .B({0x07})
                             .I32(4)
                             .B({0x00})
                             .I32(1)
                             .I32(1)
                             .B({0x04})
                             .Str("E")
                             .I32(2)
                             .B({0x01})
                             .I32(-5)
                             .I32(-3)
                             .I32(5)
                             .End();
  EXPECT_EQ(Hex(Write(*root)), Hex(expected.span()));
}

// The string and the array belong to no library, so no library record is written; the root still
// gets id 1, the number the header names.
TEST(NrbfWrite, WritesRootsThatAreNoClass) {
  EXPECT_EQ(Hex(Write(*MakeString("hi"))),
            Hex(Bytes().Header().B({0x06}).I32(1).Str("hi").End().span()));
  EXPECT_EQ(Hex(Write(*MakeInt32Array({1}))),
            Hex(Bytes().Header().B({0x0f}).I32(1).I32(1).B({0x08}).I32(1).End().span()));
  // A bare number has no record of its own at the top level, so it is written as a class
  // System.Int32 with the member m_value and comes back in that form.
  const ObjectRef boxed = ReadOk(Write(*MakeInt32(6)));
  EXPECT_EQ(boxed->className, "System.Int32");
  EXPECT_EQ(At(*boxed, "m_value").primitive.i, 6);
  // A null root has no form: what is written is refused, not misread.
  EXPECT_TRUE(ReadError(Write(*MakeNull())).has_value());
}

// ---------------------------------------------------------------------------------------
// Malformed input

TEST(NrbfMalformed, EveryTruncationIsAnError) {
  // Cuts up three streams: the save record, the writer's output for the rich object, and the save
  // record with full enum records. Between them the cuts fall inside class, array, string and null
  // records.
  for (const std::vector<std::uint8_t>& whole :
       {SaveStream().vec(), Write(*RichObject()), SaveStream({.fullEnumRecords = true}).vec()}) {
    // Stops one short of the full length. The longest prefix lacks just the final MessageEnd byte,
    // and even that has to be an error, as has the empty prefix at 0.
    for (std::size_t n = 0; n < whole.size(); ++n) {
      const auto error = ReadError(std::span(whole).first(n));
      ASSERT_TRUE(error.has_value()) << "prefix of " << n << " bytes";
      // The offset may equal n, the place where the input ran out, but it must not point beyond
      // the input.
      EXPECT_LE(error->offset, n);
      EXPECT_FALSE(error->record.empty());
    }
  }
}

TEST(NrbfMalformed, ChangedBytesNeverCrashAndWhatReadsWritesBack) {
  // Not a check of any one message: every read either fails cleanly or gives a graph the
  // writer writes and the reader takes back unchanged.
  const std::vector<std::uint8_t> whole = SaveStream().vec();
  // Tries five values at each position, one at a time on a fresh copy. Flipping the lowest bit
  // gives a near miss for type codes and counts, while 0x80 and 0xff can turn a length or an id
  // negative. Where a value equals the byte already there, the stream is simply read as it was.
  for (std::size_t at = 0; at < whole.size(); ++at) {
    for (int value : {0x00, 0x05, 0x80, 0xff, whole[at] ^ 0x01}) {
      std::vector<std::uint8_t> changed = whole;
      changed[at] = static_cast<std::uint8_t>(value);
      auto result = Read(changed);
      // A changed stream can still be valid, for instance when the byte belongs to a plain number
      // such as the 1500 of money. The graph then has to survive a write and a read.
      if (auto* root = std::get_if<ObjectRef>(&result)) {
        const std::vector<std::uint8_t> written = Write(**root);
        auto again = Read(written);
        // The message is built only when the check fails. The result holds an Error in that case,
        // so std::get is right there; after a success it would throw.
        ASSERT_TRUE(std::holds_alternative<ObjectRef>(again))
            << "byte " << at << " = " << value << ": " << std::get<Error>(again).ToString();
        // Compared with the first output and not with the changed input, which may use other ids
        // or record forms than the writer does.
        EXPECT_EQ(Hex(Write(*std::get<ObjectRef>(again))), Hex(written));
      }
    }
  }
}

// A class "C" with one member of the given binary type and info, then the value bytes, in a
// stream that may go on with more records before the MessageEnd.
Bytes Member1(int type, const Bytes& info, const Bytes& value, const Bytes& after = {}) {
  // Without info bytes the value starts at offset 42: 17 bytes of header, 7 of library and 18 of
  // class record up to the library id. The records in after stand at the top level, where the
  // value can refer to them.
  return Bytes()
      .Header()
      .Library(2, "L")
      .B({0x05})
      .I32(1)
      .Str("C")
      .I32(1)
      .Str("m")
      .B({type})
      .Add(info)
      .I32(2)
      .Add(value)
      .Add(after)
      .End();
}

// n classes each nested inline in an object member of the one before.
Bytes NestedInline(int n) {
  Bytes b = Bytes().Header().Library(2, "L");
  for (int i = 0; i < n; ++i) {
    // Each record stops after its library id, so the record that follows becomes the value of its
    // one member. The root has id 1 and the nested ones -3, -4 and so on, which leaves out the
    // number 2 of the library.
    b.B({0x05}).I32(i == 0 ? 1 : -(i + 2)).Str("N").I32(1).Str("next").B({0x02}).I32(2);
  }
  // One null fills the innermost member and with it completes the records around it.
  return b.B({0x0a}).End();
}

// n top-level classes each referring to the next.
Bytes ChainedReferences(int n) {
  // The records are numbered from 10 to n + 9, clear of the library id 2, and the header names the
  // first of them as the root.
  Bytes b = Bytes().Header(10).Library(2, "L");
  for (int i = 0; i < n; ++i) {
    // No record lies inside another here: each is complete after its one reference. The depth
    // therefore shows only when the references are followed, not while the records are parsed.
    b.B({0x05}).I32(i + 10).Str("N").I32(1).Str("next").B({0x02}).I32(2);
    if (i + 1 < n) {
      b.B({0x09}).I32(i + 11);
    } else {
      // Ends the chain, since a further reference would name an id that no record defines.
      b.B({0x0a});
    }
  }
  return b.End();
}

TEST(NrbfMalformed, EachMalformedInputGivesItsError) {
  // One bad stream and what its error has to say. The place of the error is given as a number or
  // by a Mark() in the stream; with neither, the offset is not checked.
  struct Case {
    const char* name;
    Bytes bytes;
    // The record that the error names. For a bad value this can be the enclosing record: record
    // type 23 inside a member is reported against the class, while an unknown type at the top
    // level is reported against the stream.
    const char* record;
    // Numbers in it follow from the bytes: 1000 Int32 values need 4000 bytes, while the one value
    // written and the MessageEnd leave 5.
    const char* message;  // a part of the message
    long offset = -1;     // checked when not -1
  };
  const Bytes head = Bytes().Header();
  const Bytes withLib = Bytes().Header().Library(2, "L");
  // A well-formed string record. With a one-letter text it takes 7 bytes, so after the header a
  // second record starts at 24 and has its id at 25.
  auto str = [](std::int32_t id, std::string_view s) { return Bytes{0x06}.I32(id).Str(s); };
  // Takes the length prefix and the text as plain bytes, so that either can be wrong; Str() would
  // write a prefix that fits the text.
  auto rawStr = [](std::int32_t id, std::initializer_list<int> lengthAndBytes) {
    return Bytes{0x06}.I32(id).B(lengthAndBytes);
  };
  // Offsets count from the start of the stream. The header takes 17 bytes, with the root id at 1
  // and the major version at 9. The first record starts at 17, its id at 18, and for a string the
  // length prefix is at 22, so in 02 'a' 80 the stray byte is at 24. Arrays of numbers that claim
  // more than the bytes left have to be refused from the length, before elements are read. Cycles
  // have to be found even among objects that the root does not reach.
  const std::vector<Case> cases = {
      // The header and the end of the stream.
      {"empty input", Bytes(), "SerializationHeader", "end of input", 0},
      {"no header first", Bytes().End(), "SerializationHeader", "starts with record type 11", 0},
      {"version 2.0", Bytes{0x00}.I32(1).I32(-1).I32(2).I32(0).End(), "SerializationHeader",
       "version 2.0", 9},
      {"root id 0", Bytes().Header(0).End(), "SerializationHeader", "root id 0", 1},
      {"root id names no object", Bytes().Header(5).Add(str(1, "x")).End(), "SerializationHeader",
       "root id 5 names no object", 1},
      {"no MessageEnd", Bytes().Header().Add(str(1, "x")).Mark(), "MessageEnd",
       "without a MessageEnd"},
      {"bytes after the MessageEnd", Bytes().Header().Add(str(1, "x")).End().Mark().B({0x00}),
       "MessageEnd", "1 bytes follow"},
      {"a second header", Bytes().Header().Add(str(1, "x")).Header().End(), "SerializationHeader",
       "second"},
      // Record types.
      {"unknown record type", Bytes().Header().Mark().B({0x2a}).End(), "stream",
       "unknown record type 42"},
      {"a method call record", Bytes().Header().B({0x15}).End(), "stream",
       "unknown record type 21"},
      {"a null outside any object", Bytes().Header().B({0x0a}).End(), "ObjectNull", "outside"},
      {"a reference outside any object", Bytes().Header().B({0x09}).I32(1).End(), "MemberReference",
       "outside"},
      {"unknown record type in a member", Member1(0x02, {}, Bytes{0x17}),
       "ClassWithMembersAndTypes", "unknown record type 23"},
      {"MessageEnd as a member value", Member1(0x02, {}, Bytes{0x0b}), "MessageEnd",
       "where a member value was expected"},
      {"a header as an array element", Bytes().Header().B({0x10}).I32(1).I32(1).Header().End(),
       "SerializationHeader", "where an array element was expected"},
      {"a run of nulls as a member value", Member1(0x02, {}, Bytes{0x0d, 0x02}),
       "ObjectNullMultiple256", "outside an array"},
      // Array lengths.
      {"Int32 array of length 2^31-1",
       Bytes().Header().B({0x0f}).I32(1).Mark().I32(0x7fffffff).B({0x08}).End(),
       "ArraySinglePrimitive", "exceeds the limit"},
      {"Int32 array longer than the bytes left",
       Bytes().Header().B({0x0f}).I32(1).Mark().I32(1000).B({0x08}).I32(1).End(),
       "ArraySinglePrimitive", "needs 4000 bytes, 5 left"},
      {"Double array longer than the bytes left",
       Bytes().Header().B({0x0f}).I32(1).I32(2).B({0x06}).I32(1).I32(2).End(),
       "ArraySinglePrimitive", "needs 16 bytes, 9 left"},
      {"negative array length", Bytes().Header().B({0x11}).I32(1).I32(-1).End(),
       "ArraySingleString", "negative"},
      {"string array of a million with nothing behind",
       Bytes().Header().B({0x11}).I32(1).I32(1000000).B({0x0a}), "ArraySingleString",
       "end of input"},
      {"object array far beyond the limit", Bytes().Header().B({0x10}).I32(1).I32(0x40000000).End(),
       "ArraySingleObject", "exceeds the limit"},
      {"BinaryArray longer than the bytes left",
       Bytes().Header().B({0x07}).I32(1).B({0x00}).I32(1).I32(50000).B({0x00, 0x09}).End(),
       "BinaryArray", "needs 400000 bytes"},
      {"more nulls than elements",
       Bytes().Header().B({0x11}).I32(1).I32(3).Mark().B({0x0d, 0x04}).End(),
       "ObjectNullMultiple256", "4 nulls exceed the 3 elements left"},
      {"more nulls than elements after one",
       Bytes().Header().B({0x10}).I32(1).I32(3).B({0x0a, 0x0e}).I32(3).End(), "ObjectNullMultiple",
       "3 nulls exceed the 2"},
      {"a run of no nulls", Bytes().Header().B({0x11}).I32(1).I32(3).B({0x0d, 0x00}).End(),
       "ObjectNullMultiple256", "null count 0"},
      {"a run of negative nulls", Bytes().Header().B({0x11}).I32(1).I32(3).B({0x0e}).I32(-2).End(),
       "ObjectNullMultiple", "null count -2"},
      // String lengths and UTF-8.
      {"length prefix of 6 bytes",
       Bytes().Header().Add(rawStr(1, {0x80, 0x80, 0x80, 0x80, 0x80, 0x01})), "BinaryObjectString",
       "longer than 5 bytes", 22},
      {"length above 2^31-1", Bytes().Header().Add(rawStr(1, {0xff, 0xff, 0xff, 0xff, 0x0f})),
       "BinaryObjectString", "above 2147483647"},
      {"length past the end", Bytes().Header().Add(rawStr(1, {0x05, 'a', 'b'})),
       "BinaryObjectString", "runs past the end (2 left)"},
      {"length prefix cut off", Bytes().Header().Add(rawStr(1, {0x80})), "BinaryObjectString",
       "end of input"},
      {"a lone continuation byte", Bytes().Header().Add(rawStr(1, {0x02, 'a', 0x80})).End(),
       "BinaryObjectString", "not valid UTF-8", 24},
      {"a broken two-byte sequence", Bytes().Header().Add(rawStr(1, {0x02, 0xc3, 0x28})).End(),
       "BinaryObjectString", "not valid UTF-8"},
      {"an overlong form", Bytes().Header().Add(rawStr(1, {0x02, 0xc0, 0x80})).End(),
       "BinaryObjectString", "not valid UTF-8"},
      {"a surrogate", Bytes().Header().Add(rawStr(1, {0x03, 0xed, 0xa0, 0x80})).End(),
       "BinaryObjectString", "not valid UTF-8"},
      {"above U+10FFFF", Bytes().Header().Add(rawStr(1, {0x04, 0xf4, 0x90, 0x80, 0x80})).End(),
       "BinaryObjectString", "not valid UTF-8"},
      {"a sequence cut by the length",
       Bytes().Header().Add(rawStr(1, {0x02, 0xe2, 0x82})).B({0xac}).End(), "BinaryObjectString",
       "not valid UTF-8"},
      {"a class name that is no UTF-8",
       Bytes().Header().Library(2, "L").B({0x05}).I32(1).B({0x01, 0xff}).End(),
       "ClassWithMembersAndTypes", "class name is not valid UTF-8"},
      {"a library name that is no UTF-8", Bytes().Header().B({0x0c}).I32(2).B({0x01, 0xfe}).End(),
       "BinaryLibrary", "not valid UTF-8"},
      {"a Char that is no UTF-8", Member1(0x00, Bytes{0x03}, Bytes{0xe2, 0x28}),
       "ClassWithMembersAndTypes", "not one UTF-8 encoded Char"},
      {"a Char beyond the basic plane", Member1(0x00, Bytes{0x03}, Bytes{0xf0, 0x9f, 0x98, 0x80}),
       "ClassWithMembersAndTypes", "not one UTF-8 encoded Char"},
      {"a Decimal that is no number", Member1(0x00, Bytes{0x05}, Bytes().Str("1e5")),
       "ClassWithMembersAndTypes", "is not a number"},
      // Ids.
      {"object id 0", Bytes().Header().Add(str(0, "x")).End(), "BinaryObjectString", "object id 0"},
      {"two strings of one id", Bytes().Header().Add(str(1, "x")).Add(str(1, "y")).End(),
       "BinaryObjectString", "already used by the BinaryObjectString at offset 17", 25},
      {"a class of a string's id",
       Bytes()
           .Header()
           .Library(2, "L")
           .Add(str(1, "x"))
           .B({0x05})
           .I32(1)
           .Str("C")
           .I32(0)
           .I32(2)
           .End(),
       "ClassWithMembersAndTypes", "already used"},
      {"two libraries of one id", Bytes().Header().Library(2, "A").Library(2, "B").End(),
       "BinaryLibrary", "library id 2 is already used at offset 17", 25},
      {"library id 0", Bytes().Header().Library(0, "A").End(), "BinaryLibrary", "library id 0"},
      {"a negative id on a top-level class",
       Bytes().Header().Library(2, "L").B({0x05}).I32(-1).Str("C").I32(0).I32(2).End(),
       "ClassWithMembersAndTypes", "negative object id -1 on a top-level record"},
      {"a negative id on an inline string", Member1(0x01, {}, str(-3, "x")), "BinaryObjectString",
       "no class"},
      {"a negative id on a top-level array", Bytes().Header().B({0x11}).I32(-1).I32(0).End(),
       "ArraySingleString", "negative object id"},
      {"a reference no record resolves", Member1(0x01, {}, Bytes{0x09}.I32(99)), "MemberReference",
       "reference to id 99, which no record defines", 42},
      {"a reference to id 0", Member1(0x01, {}, Bytes{0x09}.I32(0)), "MemberReference",
       "reference to id 0"},
      {"an object holding itself", Member1(0x02, {}, Bytes{0x09}.I32(1)),
       "ClassWithMembersAndTypes", "cycle"},
      {"two objects holding each other",
       Member1(0x02, {}, Bytes{0x09}.I32(5), Bytes{0x01}.I32(5).I32(1).B({0x09}).I32(1)),
       "ClassWithMembersAndTypes", "cycle"},
      {"a cycle through an array",
       Member1(0x05, {}, Bytes{0x09}.I32(5), Bytes{0x10}.I32(5).I32(1).B({0x09}).I32(1)),
       "ClassWithMembersAndTypes", "cycle"},
      {"a cycle among objects the root does not reach",
       Bytes()
           .Header()
           .Add(str(1, "root"))
           .B({0x10})
           .I32(5)
           .I32(1)
           .B({0x09})
           .I32(6)
           .B({0x10})
           .I32(6)
           .I32(1)
           .B({0x09})
           .I32(5)
           .End(),
       "ArraySingleObject", "cycle"},
      // Metadata.
      {"ClassWithId of an unknown layout", Member1(0x02, {}, Bytes{0x01}.I32(-3).Mark().I32(77)),
       "ClassWithId", "metadata id 77 names no class record read before"},
      {"ClassWithId before its layout",
       Bytes()
           .Header()
           .Library(2, "L")
           .B({0x10})
           .I32(1)
           .I32(2)
           .B({0x01})
           .I32(3)
           .I32(4)
           .B({0x05})
           .I32(4)
           .Str("C")
           .I32(0)
           .I32(2)
           .End(),
       "ClassWithId", "metadata id 4"},
      {"ClassWithMembers with untyped members",
       Bytes()
           .Header()
           .Library(2, "L")
           .Mark()
           .B({0x03})
           .I32(1)
           .Str("C")
           .I32(1)
           .Str("x")
           .I32(2)
           .I32(5)
           .End(),
       "ClassWithMembers", "carry no type information"},
      {"SystemClassWithMembers with untyped members",
       Bytes().Header().B({0x02}).I32(1).Str("S").I32(2).Str("x").Str("y").End(),
       "SystemClassWithMembers", "carry no type information"},
      {"ClassWithMembers naming a member the typed record lacks",
       Bytes()
           .Header()
           .Library(2, "L")
           .B({0x10})
           .I32(1)
           .I32(2)
           .B({0x05})
           .I32(3)
           .Str("P")
           .I32(1)
           .Str("x")
           .B({0x00, 0x08})
           .I32(2)
           .I32(1)
           .B({0x03})
           .I32(4)
           .Str("P")
           .I32(1)
           .Str("z")
           .I32(2)
           .End(),
       "ClassWithMembers", "carry no type information"},
      {"negative member count",
       Bytes().Header().Library(2, "L").B({0x05}).I32(1).Str("C").Mark().I32(-1).End(),
       "ClassWithMembersAndTypes", "member count -1 is negative"},
      {"member count beyond the bytes",
       Bytes().Header().Library(2, "L").B({0x05}).I32(1).Str("C").I32(0x10000000).End(),
       "ClassWithMembersAndTypes", "does not fit"},
      {"binary type 8", Member1(0x08, {}, {}), "ClassWithMembersAndTypes", "not a binary type"},
      {"primitive type 0", Member1(0x00, Bytes{0x00}, {}), "ClassWithMembersAndTypes",
       "not a primitive type with values"},
      {"primitive type 4", Member1(0x00, Bytes{0x04}, {}), "ClassWithMembersAndTypes",
       "primitive type is 4"},
      {"primitive type Null", Member1(0x00, Bytes{0x11}, {}), "ClassWithMembersAndTypes", "is 17"},
      {"primitive type String", Member1(0x07, Bytes{0x12}, {}), "ClassWithMembersAndTypes",
       "is 18"},
      {"primitive type 19", Bytes().Header().B({0x0f}).I32(1).I32(0).B({0x13}).End(),
       "ArraySinglePrimitive", "is 19"},
      {"a boxed String", Member1(0x02, {}, Bytes{0x08, 0x12}.Str("x")), "MemberPrimitiveTyped",
       "is 18"},
      {"an unknown library", Bytes().Header().B({0x05}).I32(1).Str("C").I32(0).Mark().I32(7).End(),
       "ClassWithMembersAndTypes", "library id 7 names no BinaryLibrary read before"},
      {"an unknown library in a member type", Member1(0x04, Bytes().Str("E").I32(9), {}),
       "ClassWithMembersAndTypes", "library id 9"},
      {"a library defined after its use",
       Bytes().Header().B({0x05}).I32(1).Str("C").I32(0).I32(2).Library(2, "L").End(),
       "ClassWithMembersAndTypes", "library id 2 names no BinaryLibrary"},
      // Values against their member and element types.
      {"a string member holding a class",
       Member1(0x01, {}, Bytes{0x05}.I32(-3).Str("X").I32(0).I32(2)), "ClassWithMembersAndTypes",
       "expected a string, found an object of class 'X'"},
      {"a string member referring to an array",
       Member1(0x01, {}, Bytes{0x09}.I32(3), Bytes{0x11}.I32(3).I32(0)), "MemberReference",
       "expected a string, id 3 is a string array"},
      {"an Int32 array member holding Singles",
       Member1(0x07, Bytes{0x08}, Bytes{0x09}.I32(3), Bytes{0x0f}.I32(3).I32(0).B({0x0b})),
       "MemberReference", "expected an array of Int32"},
      {"a string array member holding an object array",
       Member1(0x06, {}, Bytes{0x10}.I32(3).I32(0)), "ClassWithMembersAndTypes",
       "expected a string array"},
      {"a string member holding a boxed Int32", Member1(0x01, {}, Bytes{0x08, 0x08}.I32(1)),
       "MemberPrimitiveTyped", "expected a string, found a primitive"},
      {"a string array holding a class",
       Bytes()
           .Header()
           .Library(2, "L")
           .B({0x11})
           .I32(1)
           .I32(1)
           .B({0x05})
           .I32(-3)
           .Str("X")
           .I32(0)
           .I32(2)
           .End(),
       "ArraySingleString", "expected a string"},
      {"a string array referring to an Int32 array",
       Bytes()
           .Header()
           .B({0x11})
           .I32(1)
           .I32(1)
           .B({0x09})
           .I32(2)
           .B({0x0f})
           .I32(2)
           .I32(0)
           .B({0x08})
           .End(),
       "MemberReference", "expected a string, id 2 is an array of Int32"},
      // BinaryArray shapes.
      {"BinaryArray of rank 2",
       Bytes()
           .Header()
           .B({0x07})
           .I32(1)
           .B({0x02})
           .Mark()
           .I32(2)
           .I32(2)
           .I32(2)
           .B({0x00, 0x08})
           .End(),
       "BinaryArray", "rank 2: only one-dimensional arrays are read"},
      {"BinaryArray of rank 0", Bytes().Header().B({0x07}).I32(1).B({0x00}).I32(0).End(),
       "BinaryArray", "rank 0"},
      {"BinaryArray with lower bounds",
       Bytes()
           .Header()
           .B({0x07})
           .I32(1)
           .B({0x03})
           .I32(1)
           .I32(1)
           .I32(5)
           .B({0x00, 0x08})
           .I32(1)
           .End(),
       "BinaryArray", "lower bounds (SingleOffset)"},
      {"rectangular BinaryArray of rank 1",
       Bytes().Header().B({0x07}).I32(1).B({0x02}).I32(1).I32(1).B({0x00, 0x08}).I32(1).End(),
       "BinaryArray", "rectangular"},
      {"BinaryArray type 6", Bytes().Header().B({0x07}).I32(1).B({0x06}).I32(1).End(),
       "BinaryArray", "array type 6 is unknown"},
      // Nesting.
      {"nesting too deep inline", NestedInline(80), "ClassWithMembersAndTypes",
       "nesting deeper than 64"},
      {"a chain of references too deep", ChainedReferences(80), "ClassWithMembersAndTypes",
       "nesting deeper than 64"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto error = ReadError(c.bytes.span());
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->record, c.record) << error->ToString();
    // Part of the message is enough, so the words around it can change without touching the table.
    EXPECT_NE(error->message.find(c.message), std::string::npos) << error->ToString();
    // A number in the table wins over a mark. A mark of 0 means that none was set, so an error at
    // offset 0 has to be given as a number. When neither exists, the result is -1 and the check
    // below is skipped.
    const long offset = c.offset >= 0 ? c.offset : (c.bytes.mark() ? long(c.bytes.mark()) : -1);
    if (offset >= 0) {
      EXPECT_EQ(long(error->offset), offset) << error->ToString();
    }
  }
}

TEST(NrbfMalformed, NestingUpToTheLimitIsRead) {
  // The root counts as the first level, so 64 records lie exactly on the default limit, while the
  // 80 of the malformed cases go past it. Inline nesting and chains of references are both tried,
  // since they reach the depth in different ways and have to share one limit.
  EXPECT_EQ(ReadOk(NestedInline(64).span())->className, "N");
  EXPECT_EQ(ReadOk(ChainedReferences(64).span())->className, "N");
}

TEST(NrbfMalformed, LimitsAreHeld) {
  struct Case {
    const char* name;
    Limits limits;
    Bytes bytes;
    const char* message;
  };
  const Bytes save = SaveStream();
  // One class of a long member name, then many ClassWithId records repeating it.
  Bytes repeated = Bytes().Header().Library(2, "L").B({0x10}).I32(1).I32(200);
  // The first object gives the layout for the rest: a single Boolean member whose name is 4000
  // bytes long.
  repeated.B({0x05})
      .I32(3)
      .Str("C")
      .I32(1)
      .Str(std::string(4000, 'n'))
      .B({0x00, 0x01})
      .I32(2)
      .B({0x00});
  // Each of these 199 records takes 10 bytes, yet its object has a member list of its own with the
  // long name in it. About 6 KB of input thus grow to 200 times 4000, or 800000 bytes of names,
  // far above the 100000 allowed below. The ids run from 4 to 202.
  for (int i = 0; i < 199; ++i) repeated.B({0x01}).I32(4 + i).I32(3).B({0x01});
  repeated.End();
  // Each case lowers one limit and keeps the defaults for the others. The size limit is one byte
  // short of the input. With an array limit of 3 the scores still pass, but the six tags do not.
  // With a depth of 2 the root and its list fit, but not the array inside the list. A run of 5000
  // nulls takes five bytes, so the number of objects has to be limited apart from the input size.
  const std::vector<Case> cases = {
      {"input size", {.maxBytes = save.size() - 1}, save, "exceed the limit"},
      {"records", {.maxRecords = 10}, save, "more than 10 records"},
      {"objects", {.maxObjects = 20}, save, "more than 20 objects"},
      {"string bytes", {.maxStringBytes = 15}, save, "exceeds the limit of 15"},
      {"array length", {.maxArrayLength = 3}, save, "length 6 exceeds the limit of 3"},
      {"depth", {.maxDepth = 2}, save, "nesting deeper than 2"},
      {"memory", {.maxMemory = 100000}, repeated, "more than 100000 bytes"},
      {"objects in runs of nulls",
       {.maxObjects = 1000},
       Bytes().Header().B({0x11}).I32(1).I32(5000).B({0x0e}).I32(5000).End(),
       "more than 1000 objects"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto error = ReadError(c.bytes.span(), c.limits);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->message.find(c.message), std::string::npos) << error->ToString();
  }
  // The same inputs within the default limits are fine.
  ReadOk(save.span());
  // The result is dropped because ReadOk() reports a failure itself. Reading the same streams here
  // shows that the refusals above came from the lowered limits and not from the bytes.
  ReadOk(repeated.span());
}

TEST(NrbfMalformed, ErrorsNameTheOffsetAndRecord) {
  // The fields are given as record, offset, message, while the text puts the offset first.
  const Error e{"ArraySinglePrimitive", 123, "length 99 exceeds the bytes left"};
  EXPECT_EQ(e.ToString(), "offset 123, ArraySinglePrimitive: length 99 exceeds the bytes left");
}

}  // namespace
}  // namespace orv::nrbf
