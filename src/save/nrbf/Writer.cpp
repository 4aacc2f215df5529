// The MS-NRBF writer, laying records out the way BinaryFormatter does: the root first, every
// array and reference object queued when first referenced and written after the root in that
// order, enumeration values inline, one id counter for objects, libraries and enum values.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "save/nrbf/Format.h"
#include "save/nrbf/Nrbf.h"

namespace orv::nrbf {
namespace {

using namespace detail;

// How deep value types may nest inline before the writer gives them ids of their own (only
// graphs that hold a value type inside itself get there).
constexpr std::size_t kMaxInline = 32;

// Settles what counts as null throughout the writer: a missing pointer, the Null kind, and a
// primitive or primitive array whose type has no values. Value and Elements test it before
// writing, so what they pass on to Reference can be written.
bool Writable(const Object* v) {
  if (!v) return false;
  switch (v->kind) {
    case Object::Kind::Null:
      return false;
    case Object::Kind::Primitive:
      return HasValues(v->primitive.type);
    case Object::Kind::PrimitiveArray:
      return HasValues(v->elementType);
    default:
      return true;
  }
}

// Whether a declared member type can carry the value.
bool Fits(const MemberType& t, const Object* v) {
  const bool null = !Writable(v);
  switch (t.type) {
    case BinaryType::Primitive:
      // A primitive slot holds bare bytes with no room for a null record, so a null never fits
      // here, unlike in the string and array cases below.
      return !null && v->kind == Object::Kind::Primitive && v->primitive.type == t.primitive;
    case BinaryType::String:
      return null || v->kind == Object::Kind::String;
    case BinaryType::StringArray:
      return null || v->kind == Object::Kind::StringArray;
    case BinaryType::PrimitiveArray:
      return HasValues(t.primitive) &&
             (null || (v->kind == Object::Kind::PrimitiveArray && v->elementType == t.primitive));
    // These slots take any value, nulls and boxed primitives included, because the record written
    // for the value says what it is.
    case BinaryType::Object:
    case BinaryType::SystemClass:
    case BinaryType::Class:
    case BinaryType::ObjectArray:
      return true;
  }
  return false;
}

// Derives a member type from the value alone, for members whose declaration is unknown or does not
// fit. A null gives Object, the type that can hold any record.
MemberType TypeOf(const Object* v) {
  MemberType t;
  t.known = true;
  t.type = BinaryType::Object;
  if (!Writable(v)) return t;
  switch (v->kind) {
    case Object::Kind::Primitive:
      t.type = BinaryType::Primitive;
      t.primitive = v->primitive.type;
      break;
    case Object::Kind::String:
      t.type = BinaryType::String;
      break;
    case Object::Kind::Class:
      t.type = v->libraryName.empty() ? BinaryType::SystemClass : BinaryType::Class;
      t.className = v->className;
      break;
    case Object::Kind::PrimitiveArray:
      t.type = BinaryType::PrimitiveArray;
      t.primitive = v->elementType;
      break;
    case Object::Kind::StringArray:
      t.type = BinaryType::StringArray;
      break;
    case Object::Kind::ObjectArray:
      // An object array with element class `Foo` is named `Foo[]` and takes its kind from the
      // element library; without an element class it is a plain object array.
      if (!v->elementClass.empty()) {
        t.type = v->elementLibrary.empty() ? BinaryType::SystemClass : BinaryType::Class;
        t.className = v->elementClass + "[]";
      } else {
        t.type = BinaryType::ObjectArray;
      }
      break;
    default:
      break;
  }
  return t;
}

// Returns a reference, so the empty result has to be a static string. Empty means that the value
// names no library, and ClassRecord then falls back to the owner's.
const std::string& LibraryOf(const Object* v) {
  static const std::string kNone;
  if (!v) return kNone;
  if (v->kind == Object::Kind::Class) return v->libraryName;
  if (v->kind == Object::Kind::ObjectArray) return v->elementLibrary;
  return kNone;
}

float ToSingle(double d) {
  // Converting a finite double outside the float range is undefined in C++, so 1e39 becomes
  // infinity and -1e39 negative infinity here. NaN and infinities pass through the plain cast.
  if (std::isfinite(d) && std::fabs(d) > FLT_MAX) {
    return std::signbit(d) ? -HUGE_VALF : HUGE_VALF;
  }
  return static_cast<float>(d);
}

// Good for one Run: the buffer is moved out at the end, while ids, libraries and metadata would
// still describe the finished stream.
class StreamWriter {
 public:
  std::vector<std::uint8_t> Run(const Object& root) {
    if (root.kind == Object::Kind::Null) {
      Header(0);
      U8(kMessageEnd);
      return std::move(out_);
    }
    Header(1);
    Object boxed;
    const Object* top = &root;
    // A primitive has no top-level record, so it is wrapped in a system class with one member,
    // `m_value`. An Int32 root becomes `System.Int32`. A type without values is written as Int32.
    if (root.kind == Object::Kind::Primitive) {
      const PrimitiveType t =
          HasValues(root.primitive.type) ? root.primitive.type : PrimitiveType::Int32;
      boxed.kind = Object::Kind::Class;
      boxed.className = std::string("System.") + PrimitiveName(t);
      Primitive p = root.primitive;
      p.type = t;
      boxed.members.push_back({"m_value", PrimitiveMember(t), MakePrimitive(p)});
      top = &boxed;
    }
    // The root takes id 1, matching the header, and is entered before its members are written, so
    // a cycle back to it becomes a reference to 1 and not a second copy.
    ids_[top] = next_++;
    TopLevel(*top, 1);
    // Writing one object may queue more, so the loop runs until nothing new turns up. Each object
    // already has the id that its first reference gave it.
    while (!queue_.empty()) {
      const Object* o = queue_.front();
      queue_.pop_front();
      TopLevel(*o, ids_[o]);
    }
    U8(kMessageEnd);
    return std::move(out_);
  }

 private:
  // ---- bytes

  void U8(std::uint8_t v) { out_.push_back(v); }
  template <typename T>
  void Le(T v) {
    // Shifting puts the low byte first whatever the host's byte order. Callers pass unsigned
    // types, so no sign bits are shifted in.
    for (std::size_t i = 0; i < sizeof(T); ++i)
      out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void I32(std::int32_t v) { Le(static_cast<std::uint32_t>(v)); }
  // Takes its target as a parameter because ClassRecord also builds its layout keys with it.
  static void AppendLps(std::vector<std::uint8_t>& out, std::string_view s) {
    // Declared outside the branch because `s` may end up viewing it. Repair comes before the
    // prefix, as the length must count the bytes really written.
    std::string fixed;
    if (FirstBadUtf8(s) != std::string_view::npos) {
      fixed = ToValidUtf8(s);
      s = fixed;
    }
    LengthPrefix(s.size(), [&out](std::uint8_t b) { out.push_back(b); });
    out.insert(out.end(), s.begin(), s.end());
  }
  void Lps(std::string_view s) { AppendLps(out_, s); }

  void Header(std::int32_t rootId) {
    U8(kSerializationHeader);
    I32(rootId);
    // The header id is -1 and the format version 1.0, major number first.
    I32(-1);
    I32(1);
    I32(0);
  }

  void PrimitiveValue(PrimitiveType t, const Primitive& p) {
    // Writes the value without a type tag, so the caller must have recorded `t` already. The type
    // also picks the field that is read: `b`, `i`, `u`, `d` or `raw`.
    switch (t) {
      case PrimitiveType::Boolean:
        U8(p.b ? 1 : 0);
        break;
      case PrimitiveType::Byte:
      case PrimitiveType::SByte:
        // The cast keeps the low byte, so an SByte of -1 is written as FF; the wider integers
        // below work the same way.
        U8(static_cast<std::uint8_t>(p.i));
        break;
      case PrimitiveType::Int16:
      case PrimitiveType::UInt16:
        Le(static_cast<std::uint16_t>(p.i));
        break;
      case PrimitiveType::Int32:
      case PrimitiveType::UInt32:
        Le(static_cast<std::uint32_t>(p.i));
        break;
      case PrimitiveType::Int64:
        Le(static_cast<std::uint64_t>(p.i));
        break;
      case PrimitiveType::UInt64:
        Le(p.u);
        break;
      case PrimitiveType::Single: {
        const float f = ToSingle(p.d);
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        Le(bits);
        break;
      }
      case PrimitiveType::Double: {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &p.d, sizeof bits);
        Le(bits);
        break;
      }
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime:
        // Exactly eight bytes go out: a shorter `raw` is padded with zeros and a longer one cut,
        // so the fields after it stay aligned.
        for (std::size_t i = 0; i < 8; ++i) {
          U8(i < p.raw.size() ? static_cast<std::uint8_t>(p.raw[i]) : 0);
        }
        break;
      case PrimitiveType::Char: {
        const auto* raw = reinterpret_cast<const unsigned char*>(p.raw.data());
        const std::size_t len = Utf8SequenceLength(raw, p.raw.size());
        // `raw` must be one whole UTF-8 sequence of up to three bytes. A four-byte character needs
        // two UTF-16 units and cannot be a single Char, so it becomes U+FFFD, as does empty or
        // malformed text.
        if (len >= 1 && len <= 3 && len == p.raw.size()) {
          out_.insert(out_.end(), raw, raw + len);
        } else {
          out_.insert(out_.end(), {0xEF, 0xBF, 0xBD});
        }
        break;
      }
      case PrimitiveType::Decimal:
        // Decimals travel as text, and anything that does not read as a decimal is written as 0.
        Lps(IsDecimalText(p.raw) ? std::string_view(p.raw) : "0");
        break;
      default:
        break;  // no values; callers write only types that have them
    }
  }

  // ---- ids, libraries, the queue

  std::int32_t Library(const std::string& name) {
    // A new name writes its library record on the spot, so callers must ask for the id before they
    // start a record of their own.
    const auto it = libraries_.find(name);
    if (it != libraries_.end()) return it->second;
    const std::int32_t id = next_++;
    libraries_.emplace(name, id);
    U8(kBinaryLibrary);
    I32(id);
    Lps(name);
    return id;
  }

  // A MemberReference to an array or reference object, queued when met the first time.
  void Reference(const Object* v) {
    // The 0 is a placeholder until a fresh entry draws its id; a repeated reference uses up no
    // number. The reference may point forward to a record still in the queue, which is also how
    // cycles end.
    auto [it, fresh] = ids_.try_emplace(v, 0);
    if (fresh) {
      it->second = next_++;
      queue_.push_back(v);
    }
    U8(kMemberReference);
    I32(it->second);
  }

  // ---- records

  void TopLevel(const Object& o, std::int32_t id) {
    switch (o.kind) {
      case Object::Kind::Class:
        ClassRecord(o, id);
        break;
      case Object::Kind::String:
        // Only a root string gets here, since Value writes the others in place and never queues
        // them.
        U8(kBinaryObjectString);
        I32(id);
        Lps(o.text);
        break;
      case Object::Kind::PrimitiveArray: {
        // The fallback can matter only for a root array, because Value turns other arrays without
        // a usable element type into nulls.
        const PrimitiveType t = HasValues(o.elementType) ? o.elementType : PrimitiveType::Int32;
        U8(kArraySinglePrimitive);
        I32(id);
        I32(static_cast<std::int32_t>(o.primitives.size()));
        U8(static_cast<std::uint8_t>(t));
        for (const Primitive& p : o.primitives) PrimitiveValue(t, p);
        break;
      }
      case Object::Kind::StringArray:
        U8(kArraySingleString);
        I32(id);
        I32(static_cast<std::int32_t>(o.elements.size()));
        Elements(o.elements, /*strings=*/true);
        break;
      case Object::Kind::ObjectArray:
        if (o.elementClass.empty()) {
          U8(kArraySingleObject);
          I32(id);
          I32(static_cast<std::int32_t>(o.elements.size()));
        } else {
          // Fetched before the array record begins, or a new library record would land in the
          // middle of it.
          const std::int32_t library = o.elementLibrary.empty() ? 0 : Library(o.elementLibrary);
          U8(kBinaryArray);
          I32(id);
          U8(0);  // single
          I32(1);
          I32(static_cast<std::int32_t>(o.elements.size()));
          // Ids start at 1, so 0 is free to mean no library.
          if (library != 0) {
            U8(static_cast<std::uint8_t>(BinaryType::Class));
            Lps(o.elementClass);
            I32(library);
          } else {
            U8(static_cast<std::uint8_t>(BinaryType::SystemClass));
            Lps(o.elementClass);
          }
        }
        Elements(o.elements, /*strings=*/false);
        break;
      default:
        break;  // the root's null and primitive cases are handled in Run
    }
  }

  // A class record: the first of its layout in full, later ones ClassWithId.
  void ClassRecord(const Object& o, std::int32_t id) {
    const bool system = o.libraryName.empty();
    // The class's own library and those of its members are all requested before the record's first
    // byte is written.
    const std::int32_t ownLibrary = system ? 0 : Library(o.libraryName);
    const std::size_t n = o.members.size();
    std::vector<MemberType> types(n);
    std::vector<std::string> libraries(n);
    for (std::size_t i = 0; i < n; ++i) {
      const Member& m = o.members[i];
      const Object* v = m.value.get();
      // A declaration is kept only if the value fits it. A member declared Int32 but holding null
      // becomes Object and is written as a null record.
      const MemberType declared = m.type.known && Fits(m.type, v) ? m.type : TypeOf(v);
      MemberType& t = types[i];
      t.type = declared.type;
      t.known = true;
      // Only the fields that matter to the type are copied, so leftovers in a declaration cannot
      // make two equal layouts differ.
      if (t.type == BinaryType::Primitive || t.type == BinaryType::PrimitiveArray) {
        t.primitive = declared.primitive;
      }
      if (t.type == BinaryType::SystemClass || t.type == BinaryType::Class) {
        t.className = declared.className;
      }
      if (t.type == BinaryType::Class) {
        // A null or a value without a library borrows the owner's. If that is empty too, there is
        // no id to write and the type drops to SystemClass.
        libraries[i] = LibraryOf(v).empty() ? o.libraryName : LibraryOf(v);
        if (libraries[i].empty()) {
          t.type = BinaryType::SystemClass;
        } else {
          t.libraryId = Library(libraries[i]);
        }
      }
    }

    // The layout, with library names for ids, tells which records can share metadata.
    std::vector<std::uint8_t> layout;
    // Length prefixes keep neighbouring strings apart: `ab` then `c` gives a different key from
    // `a` then `bc`.
    AppendLps(layout, o.className);
    AppendLps(layout, o.libraryName);
    for (std::size_t i = 0; i < n; ++i) {
      AppendLps(layout, o.members[i].name);
      layout.push_back(static_cast<std::uint8_t>(types[i].type));
      layout.push_back(static_cast<std::uint8_t>(types[i].primitive));
      AppendLps(layout, types[i].className);
      AppendLps(layout, libraries[i]);
    }
    // Member types are part of the key, so two objects of one class can need separate full
    // records, for instance when an undeclared member is null in one and a string in the other.
    const auto [it, fresh] = metadata_.try_emplace(std::string(layout.begin(), layout.end()), id);
    if (!fresh) {
      U8(kClassWithId);
      I32(id);
      I32(it->second);
    } else {
      U8(system ? kSystemClassWithMembersAndTypes : kClassWithMembersAndTypes);
      I32(id);
      Lps(o.className);
      I32(static_cast<std::int32_t>(n));
      for (const Member& m : o.members) Lps(m.name);
      // All type bytes come first, then the extra details in the same member order; types without
      // details add nothing to the second pass.
      for (const MemberType& t : types) U8(static_cast<std::uint8_t>(t.type));
      for (const MemberType& t : types) {
        switch (t.type) {
          case BinaryType::Primitive:
          case BinaryType::PrimitiveArray:
            U8(static_cast<std::uint8_t>(t.primitive));
            break;
          case BinaryType::SystemClass:
            Lps(t.className);
            break;
          case BinaryType::Class:
            Lps(t.className);
            I32(t.libraryId);
            break;
          default:
            break;
        }
      }
      if (!system) I32(ownLibrary);
    }
    // Values follow in the order of the names above. An inline value type writes its whole record
    // here, its library record included.
    for (std::size_t i = 0; i < n; ++i) {
      const Object* v = o.members[i].value.get();
      // `v` cannot be null here, since Fits and TypeOf give Primitive only for a writable
      // primitive.
      if (types[i].type == BinaryType::Primitive) {
        PrimitiveValue(types[i].primitive, v->primitive);
      } else {
        Value(v);
      }
    }
  }

  // The record of a member value or array element.
  void Value(const Object* v) {
    if (!Writable(v)) {
      U8(kObjectNull);
      return;
    }
    switch (v->kind) {
      case Object::Kind::Primitive:
        // Reached where the slot does not fix the type, as in an object array, so the type byte
        // goes along with the value.
        U8(kMemberPrimitiveTyped);
        U8(static_cast<std::uint8_t>(v->primitive.type));
        PrimitiveValue(v->primitive.type, v->primitive);
        return;
      case Object::Kind::String: {
        // Strings are matched by object, not by text: one shared object is written once and then
        // referenced, while two objects with equal text are both written.
        const auto it = ids_.find(v);
        if (it != ids_.end()) {
          U8(kMemberReference);
          I32(it->second);
          return;
        }
        const std::int32_t id = next_++;
        ids_.emplace(v, id);
        U8(kBinaryObjectString);
        I32(id);
        Lps(v->text);
        return;
      }
      case Object::Kind::Class:
        // Value types are written afresh at each use and never entered in `ids_`. One that
        // contains itself, or sits too deep, goes to Reference instead, which stops the recursion.
        if (v->valueType && inline_.size() < kMaxInline &&
            std::find(inline_.begin(), inline_.end(), v) == inline_.end()) {
          // Inline value types take negative ids from the shared counter: with `next_` at 7 the id
          // is -7 and the next object gets 8.
          const std::int32_t id = -(next_++);
          inline_.push_back(v);
          ClassRecord(*v, id);
          inline_.pop_back();
          return;
        }
        Reference(v);
        return;
      default:
        Reference(v);
        return;
    }
  }

  // Array elements; nulls in runs (and in a string array anything that is no string).
  void Elements(const std::vector<ObjectRef>& elements, bool strings) {
    auto null = [&](const ObjectRef& e) {
      // The kind is read only after Writable has ruled out a null pointer.
      return !Writable(e.get()) || (strings && e->kind != Object::Kind::String);
    };
    std::size_t i = 0;
    while (i < elements.size()) {
      if (!null(elements[i])) {
        Value(elements[i].get());
        ++i;
        continue;
      }
      // The array's length counts nulls too, so the runs must cover each one. For `a`, null, null,
      // `b` this writes a string, one run of 2 and a string.
      std::size_t run = 0;
      while (i < elements.size() && null(elements[i])) ++i, ++run;
      NullRun(
          run, [this](std::uint8_t b) { U8(b); }, [this](std::int32_t v) { I32(v); });
    }
  }

  std::vector<std::uint8_t> out_;
  std::int32_t next_ = 1;
  std::unordered_map<const Object*, std::int32_t> ids_;  // strings, arrays, reference objects
  // Holds borrowed pointers, as `ids_` does, so the graph must stay alive and unchanged until Run
  // returns.
  std::deque<const Object*> queue_;
  std::map<std::string, std::int32_t> libraries_;
  std::map<std::string, std::int32_t> metadata_;  // layout -> id of its first record
  std::vector<const Object*> inline_;             // value types being written
};

}  // namespace

// Each call uses a new writer, so ids start again at 1 and nothing carries over between streams.
std::vector<std::uint8_t> Write(const Object& root) {
  StreamWriter writer;
  return writer.Run(root);
}

}  // namespace orv::nrbf
