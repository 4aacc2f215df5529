/*
 * Moves the save record between the game's fields, memory and MS-NRBF bytes by way of the object
 * graph. Saving visits the fields into a record, then pairs each member, in SaveMembers() order,
 * with a graph type and value. Loading begins from a record of defaults, overwrites the members
 * the file holds, and later visits the same fields to hand them back. The switches on a member's
 * kind must agree on which alternative its value holds, because std::get throws on a mismatch.
 * Records also share one spare block per thread: a dropped record leaves it and the next takes it.
 */
#include "save/SaveData.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "save/SaveCodec.h"
#include "save/SaveFieldVisitors.h"
#include "save/nrbf/Nrbf.h"

namespace orv {

namespace {

using Kind = SaveMember::Kind;

// Sets what a file without the member reads as over a value that holds std::monostate, which
// has nothing to destroy (a record is made for every save and every load).
void SetDefault(const SaveMember& s, SaveData::Value& v) {
  // construct_at runs no destructor on what was there, so calling this over a value that holds an
  // array or string would leak its memory.
  switch (s.kind) {
    case Kind::Int:
    case Kind::Enum:
      std::construct_at(&v, std::in_place_type<int>, s.intDefault);
      return;
    case Kind::Float:
      std::construct_at(&v, std::in_place_type<float>, 0.0f);
      return;
    case Kind::Bool:
      std::construct_at(&v, std::in_place_type<bool>, false);
      return;
    case Kind::String:
      std::construct_at(&v, std::in_place_type<std::string>);
      return;
    case Kind::IntArray:
    case Kind::IntList:
    case Kind::EnumArray:
      std::construct_at(&v, std::in_place_type<SaveData::Ints>);
      return;
    case Kind::FloatArray:
      std::construct_at(&v, std::in_place_type<SaveData::Floats>);
      return;
    case Kind::BoolArray:
      std::construct_at(&v, std::in_place_type<SaveData::Bools>);
      return;
    case Kind::StringArray:
      std::construct_at(&v, std::in_place_type<SaveData::Strings>);
      return;
    case Kind::AlwaysNull:
      std::construct_at(&v, std::in_place_type<std::monostate>);
      return;
  }
}

// Sets the member's default over any value; an array or string of the default's kind is
// emptied in place, keeping its memory.
void ResetKeepingMemory(const SaveMember& s, SaveData::Value& v) {
  // Emptied in place when it holds the default's kind already, else made anew.
  auto set = [&v](auto value) {
    using T = decltype(value);
    if (T* held = std::get_if<T>(&v)) {
      *held = value;
    } else {
      v.emplace<T>(value);
    }
  };
  // The pointer argument carries only the type to look for; it is null and is not read through.
  auto clear = [&v, &s](auto* kind) {
    using T = std::remove_pointer_t<decltype(kind)>;
    if (T* held = std::get_if<T>(&v)) {
      // Clearing a vector leaves its capacity as it was, so the next fill of the same length needs
      // no allocation.
      held->clear();
    } else {
      // The old alternative has to be destroyed first, because SetDefault constructs straight over
      // the value.
      v.emplace<std::monostate>();
      SetDefault(s, v);
    }
  };
  switch (s.kind) {
    case Kind::Int:
    case Kind::Enum:
      set(s.intDefault);
      return;
    case Kind::Float:
      set(0.0f);
      return;
    case Kind::Bool:
      set(false);
      return;
    case Kind::String:
      clear(static_cast<std::string*>(nullptr));
      return;
    case Kind::IntArray:
    case Kind::IntList:
    case Kind::EnumArray:
      clear(static_cast<SaveData::Ints*>(nullptr));
      return;
    case Kind::FloatArray:
      clear(static_cast<SaveData::Floats*>(nullptr));
      return;
    case Kind::BoolArray:
      clear(static_cast<SaveData::Bools*>(nullptr));
      return;
    case Kind::StringArray:
      clear(static_cast<SaveData::Strings*>(nullptr));
      return;
    case Kind::AlwaysNull:
      break;
  }
  // Only AlwaysNull gets here. Whatever a reused value held is destroyed before the default is
  // set.
  v.emplace<std::monostate>();
  SetDefault(s, v);
}

// The type declared for the member in the class's metadata. It has to describe the object ValueOf
// makes for the same kind, so a new kind needs a case in both, as well as in SetDefault,
// ResetKeepingMemory and ReadMember.
nrbf::MemberType TypeOf(const SaveMember& s) {
  using nrbf::PrimitiveType;
  switch (s.kind) {
    case Kind::Int:
      return nrbf::PrimitiveMember(PrimitiveType::Int32);
    case Kind::Float:
      return nrbf::PrimitiveMember(PrimitiveType::Single);
    case Kind::Bool:
      return nrbf::PrimitiveMember(PrimitiveType::Boolean);
    case Kind::String:
      return nrbf::StringMember();
    case Kind::IntArray:
      return nrbf::PrimitiveArrayMember(PrimitiveType::Int32);
    case Kind::FloatArray:
    // A member that is always null still needs a declared type, and it is declared as an array of
    // Single.
    case Kind::AlwaysNull:
      return nrbf::PrimitiveArrayMember(PrimitiveType::Single);
    case Kind::BoolArray:
      return nrbf::PrimitiveArrayMember(PrimitiveType::Boolean);
    case Kind::StringArray:
      return nrbf::StringArrayMember();
    case Kind::IntList:
      return nrbf::SystemClassMember(nrbf::kInt32ListClass);
    case Kind::Enum:
      return nrbf::ClassMember(s.enumClass);
    case Kind::EnumArray:
      // The array type's name is the element's with brackets added: an enumClass of "Grade" gives
      // "Grade[]".
      return nrbf::ClassMember(std::string(s.enumClass) + "[]");
  }
  return {};
}

// Makes the graph object for one value. The value must already hold its kind's alternative: a
// record still unset from SaveData(Unset) would make std::get throw here, except for AlwaysNull.
// `library` matters only to the two enumeration kinds.
nrbf::ObjectRef ValueOf(const SaveMember& s, const SaveData::Value& v, const std::string& library) {
  switch (s.kind) {
    case Kind::Int:
      return nrbf::MakeInt32(std::get<int>(v));
    case Kind::Float:
      return nrbf::MakeSingle(std::get<float>(v));
    case Kind::Bool:
      return nrbf::MakeBoolean(std::get<bool>(v));
    case Kind::String:
      return nrbf::MakeString(std::get<std::string>(v));
    case Kind::IntArray:
      return nrbf::MakeInt32Array(std::get<SaveData::Ints>(v));
    case Kind::FloatArray:
      return nrbf::MakeSingleArray(std::get<SaveData::Floats>(v));
    case Kind::BoolArray:
      return nrbf::MakeBooleanArray(std::get<SaveData::Bools>(v));
    case Kind::StringArray:
      return nrbf::MakeStringArray(std::get<SaveData::Strings>(v));
    case Kind::IntList:
      return nrbf::MakeInt32List(std::get<SaveData::Ints>(v));
    case Kind::Enum:
      return nrbf::MakeEnum(s.enumClass, library, std::get<int>(v));
    case Kind::EnumArray:
      return nrbf::MakeEnumArray(s.enumClass, library, std::get<SaveData::Ints>(v));
    case Kind::AlwaysNull:
      return nrbf::MakeNull();
  }
  return nrbf::MakeNull();
}

// Reading members back. A member may be missing (it keeps its default) or null where an
// array is expected (it reads as empty); anything else of the wrong shape is an error.
bool ReadPrimitive(const nrbf::Object& o, nrbf::PrimitiveType t, nrbf::Primitive& out) {
  // The type must match exactly, with no conversion between number types, because the caller then
  // reads the one field (i, d or b) that goes with it. On false, `out` is left as it was.
  if (o.kind != nrbf::Object::Kind::Primitive || o.primitive.type != t) return false;
  out = o.primitive;
  return true;
}

bool ReadPrimitiveArray(const nrbf::Object& o, nrbf::PrimitiveType t,
                        std::vector<nrbf::Primitive>& out) {
  // Null counts as success with no elements, so callers can't tell it from an empty array.
  if (o.kind == nrbf::Object::Kind::Null) {
    out.clear();
    return true;
  }
  if (o.kind != nrbf::Object::Kind::PrimitiveArray || o.elementType != t) return false;
  out = o.primitives;
  return true;
}

// The Int32 held by an enumeration value.
bool ReadEnumValue(const nrbf::Object& o, int& out) {
  // Two shapes are accepted: a bare Int32, or a class object whose "value__" member is an Int32.
  if (o.kind == nrbf::Object::Kind::Primitive && o.primitive.type == nrbf::PrimitiveType::Int32) {
    out = static_cast<int>(o.primitive.i);
    return true;
  }
  if (o.kind != nrbf::Object::Kind::Class) return false;
  const nrbf::Member* v = o.Find("value__");
  nrbf::Primitive p;
  if (!v || !ReadPrimitive(*v->value, nrbf::PrimitiveType::Int32, p)) return false;
  out = static_cast<int>(p.i);
  return true;
}

// Overwrites one value from its graph object. It uses std::get on `value`, so the value must
// already be of the member's kind, which DecodeSaveDataGeneric ensures by starting from
// SaveData(). After an error an array may be left empty or half filled, and the caller drops the
// whole record.
Status ReadMember(const SaveMember& s, const nrbf::Object& o, SaveData::Value& value) {
  using nrbf::PrimitiveType;
  const Error bad = Fail(std::string("member ") + s.name + " has the wrong type");
  nrbf::Primitive p;
  std::vector<nrbf::Primitive> list;
  switch (s.kind) {
    case Kind::Int:
      if (!ReadPrimitive(o, PrimitiveType::Int32, p)) return bad;
      std::get<int>(value) = static_cast<int>(p.i);
      return {};
    case Kind::Float:
      if (!ReadPrimitive(o, PrimitiveType::Single, p)) return bad;
      std::get<float>(value) = static_cast<float>(p.d);
      return {};
    case Kind::Bool:
      if (!ReadPrimitive(o, PrimitiveType::Boolean, p)) return bad;
      std::get<bool>(value) = p.b;
      return {};
    case Kind::String:
      // A null string reads as empty; unlike the elements of a StringArray, a single string has no
      // way to stay null.
      if (o.kind == nrbf::Object::Kind::Null) {
        std::get<std::string>(value).clear();
        return {};
      }
      if (o.kind != nrbf::Object::Kind::String) return bad;
      std::get<std::string>(value) = o.text;
      return {};
    case Kind::IntArray: {
      if (!ReadPrimitiveArray(o, PrimitiveType::Int32, list)) return bad;
      auto& v = std::get<SaveData::Ints>(value);
      v.clear();
      for (const auto& x : list) v.push_back(static_cast<int>(x.i));
      return {};
    }
    case Kind::FloatArray: {
      if (!ReadPrimitiveArray(o, PrimitiveType::Single, list)) return bad;
      auto& v = std::get<SaveData::Floats>(value);
      v.clear();
      for (const auto& x : list) v.push_back(static_cast<float>(x.d));
      return {};
    }
    case Kind::BoolArray: {
      if (!ReadPrimitiveArray(o, PrimitiveType::Boolean, list)) return bad;
      auto& v = std::get<SaveData::Bools>(value);
      v.clear();
      for (const auto& x : list) v.push_back(x.b);
      return {};
    }
    case Kind::StringArray: {
      auto& v = std::get<SaveData::Strings>(value);
      v.clear();
      if (o.kind == nrbf::Object::Kind::Null) return {};
      // Both array kinds are taken, and since an object array may hold other things than strings,
      // each element's kind is checked below.
      if (o.kind != nrbf::Object::Kind::StringArray && o.kind != nrbf::Object::Kind::ObjectArray) {
        return bad;
      }
      for (const auto& e : o.elements) {
        if (e->kind == nrbf::Object::Kind::Null) {
          // Kept as nullopt, so that a null name stays distinct from an empty one in the record;
          // the two become the same only when copied to the game's fields.
          v.emplace_back(std::nullopt);
        } else if (e->kind == nrbf::Object::Kind::String) {
          v.emplace_back(e->text);
        } else {
          return bad;
        }
      }
      return {};
    }
    case Kind::IntList: {
      auto& v = std::get<SaveData::Ints>(value);
      v.clear();
      if (o.kind == nrbf::Object::Kind::Null) return {};
      if (o.kind != nrbf::Object::Kind::Class) return bad;
      const nrbf::Member* items = o.Find("_items");
      const nrbf::Member* size = o.Find("_size");
      // "_items" may be longer than the list, and "_size" says how many of its elements count.
      // With 4 items, a size of 3 reads the first three, while 5 or -1 is refused. A null "_items"
      // reads as empty and so passes only with size 0. The order matters: `p` and `list` are
      // filled by the calls before the comparisons use them.
      if (!items || !size || !ReadPrimitive(*size->value, PrimitiveType::Int32, p) ||
          !ReadPrimitiveArray(*items->value, PrimitiveType::Int32, list) || p.i < 0 ||
          static_cast<std::size_t>(p.i) > list.size()) {
        return bad;
      }
      for (std::int64_t k = 0; k < p.i; ++k)
        v.push_back(static_cast<int>(list[static_cast<std::size_t>(k)].i));
      return {};
    }
    case Kind::Enum: {
      int raw = 0;
      // The number is taken as it is; whether it names one of the enumeration's values is not
      // checked here.
      if (!ReadEnumValue(o, raw)) return bad;
      std::get<int>(value) = raw;
      return {};
    }
    case Kind::EnumArray: {
      auto& v = std::get<SaveData::Ints>(value);
      v.clear();
      if (o.kind == nrbf::Object::Kind::Null) return {};
      // Unlike a single value, the array must be an object array; a primitive Int32 array is
      // refused.
      if (o.kind != nrbf::Object::Kind::ObjectArray) return bad;
      for (const auto& e : o.elements) {
        int raw = 0;
        if (!ReadEnumValue(*e, raw)) return bad;
        v.push_back(raw);
      }
      return {};
    }
    case Kind::AlwaysNull:
      // Whatever the file holds for this member is ignored, and the value stays std::monostate.
      return {};
  }
  return bad;
}

}  // namespace

namespace {

// The values of one dropped record, kept by each thread for its next: records are made and
// dropped at every save and load, and getting their block and their arrays from the heap, and
// giving them back, is most of what a short record costs. Kept whole, they are destroyed only
// when the next record is not one that sets every value itself.
using Block = std::array<SaveData::Value, kSaveMemberCount>;
// Owns at most one block, and frees it when the thread ends. Blocks are made by placement new on
// ::operator new, so they are ended by an explicit destructor call and ::operator delete, here and
// in the functions below.
struct SpareBlock {
  Block* live = nullptr;
  ~SpareBlock() {
    if (Block* b = std::exchange(live, nullptr)) {
      b->~Block();
      ::operator delete(b);
    }
  }
};
// One per thread, so no lock is needed. A record dropped on another thread than the one that made
// it leaves its block to the thread that drops it.
thread_local SpareBlock spare;

}  // namespace

// The deleter of every record's block. The first block dropped is parked with its values intact; a
// second, dropped while the spare is still there, is destroyed. With records A and B alive,
// dropping A parks its block and dropping B frees its own.
void SaveData::Release::operator()(Values* v) const noexcept {
  if (!spare.live) {
    spare.live = v;
    return;
  }
  v->~Values();
  ::operator delete(v);
}

// Every value std::monostate.
std::unique_ptr<SaveData::Values, SaveData::Release> SaveData::NewValues() {
  // The exchange empties the spare as it takes the block, so two live records can't end up with
  // the same one.
  if (Values* v = std::exchange(spare.live, nullptr)) {
    for (Value& x : *v) x.emplace<std::monostate>();
    return std::unique_ptr<Values, Release>(v);
  }
  // Default construction leaves each variant at its first alternative, std::monostate.
  return std::unique_ptr<Values, Release>(::new (::operator new(sizeof(Values))) Values);
}

std::unique_ptr<SaveData::Values, SaveData::Release> SaveData::NewValues(const Values& from) {
  if (Values* v = std::exchange(spare.live, nullptr)) {
    // Copying strings and arrays can throw, and at this point the block belongs neither to the
    // spare nor to a unique_ptr, so it has to be freed by hand.
    try {
      *v = from;  // the values' memory is reused where the kinds agree
    } catch (...) {
      v->~Values();
      ::operator delete(v);
      throw;
    }
    return std::unique_ptr<Values, Release>(v);
  }
  // Allocation and construction are separate steps, so if the copy throws, the raw block must be
  // given back here.
  void* block = ::operator new(sizeof(Values));
  try {
    return std::unique_ptr<Values, Release>(::new (block) Values(from));
  } catch (...) {
    ::operator delete(block);
    throw;
  }
}

// Nothing is reset: a spare block comes back with the last record's values, a new one with
// std::monostate. The caller must set every value before the record is used.
std::unique_ptr<SaveData::Values, SaveData::Release> SaveData::ReusedValues() {
  if (Values* v = std::exchange(spare.live, nullptr)) return std::unique_ptr<Values, Release>(v);
  return std::unique_ptr<Values, Release>(::new (::operator new(sizeof(Values))) Values);
}

SaveData::SaveData(Reused) : values_(ReusedValues()) {}

SaveData::SaveData(Unset) : values_(NewValues()) {}

// Starting from Unset gives the std::monostate values that SetDefault may construct over.
SaveData::SaveData() : SaveData(Unset{}) {
  const auto members = SaveMembers();
  for (std::size_t i = 0; i < kSaveMemberCount; ++i) SetDefault(members[i], (*values_)[i]);
}

SaveData::SaveData(const SaveData& other) : values_(NewValues(*other.values_)) {}

// A moved-from target has no block and gets one here. The source must have one, since it is read
// through unchecked.
SaveData& SaveData::operator=(const SaveData& other) {
  if (this != &other) {
    if (values_) {
      *values_ = *other.values_;
    } else {
      values_ = NewValues(*other.values_);
    }
  }
  return *this;
}

SaveData::~SaveData() = default;

SaveData::Value SaveData::DefaultOf(std::size_t index) {
  // A new Value holds std::monostate, as SetDefault requires.
  Value v;
  SetDefault(SaveMembers()[index], v);
  return v;
}

// WrongKind does not return, so the index is present when it is read.
std::size_t SaveData::IndexOf(std::string_view member) {
  const auto index = SaveMemberIndex(member);
  if (!index) WrongKind(member);
  return *index;
}

void SaveData::WrongKind(std::string_view member) {
  // A string_view need not end in a zero, so its length is passed along with its pointer.
  std::fprintf(stderr, "save member %.*s: no such member, or not of the field's type\n",
               static_cast<int>(member.size()), member.data());
  std::abort();
}

SaveData SaveData::FromGame(SavedFields& fields) {
  // Every member at its default, as SaveData() makes them, but in the arrays and strings the
  // last record dropped left behind: the build below copies into them without allocating.
  SaveData d(Reused{});
  const auto members = SaveMembers();
  // The values may still be the last record's. Without this, a member that no visited field fills
  // would carry old data into the new save, and SaveBuild's typed lookup could find the wrong
  // alternative.
  for (std::size_t i = 0; i < kSaveMemberCount; ++i) ResetKeepingMemory(members[i], d.At(i));
  SaveBuild build(d);
  fields.Visit(build);
  return d;
}

// Assigns only the fields that have a save member; the visitor passes over the others, which keep
// their present values.
void RestoreSaveData(const SaveData& d, SavedFields& fields) {
  SaveRestore restore(d);
  fields.Visit(restore);
}

// Every member is written, even at its default. The class name set here is the one
// DecodeSaveDataGeneric demands.
std::vector<std::uint8_t> EncodeSaveDataGeneric(const SaveData& d, const std::string& library) {
  nrbf::Object root;
  root.kind = nrbf::Object::Kind::Class;
  root.className = "SaveData";
  root.libraryName = library;
  const auto members = SaveMembers();
  root.members.reserve(members.size());
  for (std::size_t i = 0; i < members.size(); ++i) {
    root.members.push_back(
        {members[i].name, TypeOf(members[i]), ValueOf(members[i], d.At(i), library)});
  }
  return nrbf::Write(root);
}

Result<SaveData> DecodeSaveDataGeneric(std::span<const std::uint8_t> bytes) {
  auto read = nrbf::Read(bytes);
  if (auto* e = std::get_if<nrbf::Error>(&read)) return Fail(e->ToString());
  // `root` refers to an object held by `read`, which therefore has to outlive the loop below.
  const nrbf::Object& root = *std::get<nrbf::ObjectRef>(read);
  if (root.kind != nrbf::Object::Kind::Class || root.className != "SaveData") {
    return Fail("the file does not hold a SaveData record");
  }
  SaveData d;
  const auto members = SaveMembers();
  for (std::size_t i = 0; i < members.size(); ++i) {
    // Looked up by name, so the order of members in the file doesn't matter, and those the record
    // doesn't know are ignored.
    const nrbf::Member* m = root.Find(members[i].name);
    if (!m) continue;  // a member this file does not have keeps its default
    if (Status read = ReadMember(members[i], *m->value, d.At(i)); !read) return Fail(read.error());
  }
  return d;
}

}  // namespace orv
