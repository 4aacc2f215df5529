// The MS-NRBF reader: one pass over the records building the object graph, then the
// references resolved and the graph checked for cycles and depth. Every problem is reported
// as an Error; nothing throws and no count read from the input is trusted before it is
// checked against the bytes left and the limits.

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "save/nrbf/Format.h"
#include "save/nrbf/Nrbf.h"

namespace orv::nrbf {
namespace {

using namespace detail;

// A class layout as a class record gives it, kept for the ClassWithId records reusing it.
struct ClassMeta {
  // Together, name and library identify the class. ReadClassInfo builds the pair into the key
  // under which a typed layout is remembered, so same-named classes from two libraries stay apart.
  std::string name;
  std::string library;  // empty for system classes
  // Runs parallel to types: both are resized to the member count, and index i in each describes
  // the same member. ReadClass relies on this when it copies them into an object.
  std::vector<std::string> names;
  std::vector<MemberType> types;  // every member's, known or borrowed
};

// What a value record must turn out to be, for the member and element types that say it.
struct Expect {
  // Any puts no demand on the record. The other three each name a single kind of object, and a
  // null satisfies them too.
  enum What : std::uint8_t { Any, String, StringArray, PrimitiveArray } what = Any;
  // Only meaningful when what is PrimitiveArray; the other cases carry a value here that Meets
  // does not look at.
  PrimitiveType element = PrimitiveType::Int32;
};

// Turns a declared type into the check its value must pass. Class types fall to the default and
// get Any, so the declared class name is not compared with the one found. Primitive types land
// there too, but ReadClass and ReadBinaryArray read those inline before a value record would be
// expected.
Expect ExpectFor(const MemberType& t) {
  switch (t.type) {
    case BinaryType::String:
      return {Expect::String, {}};
    case BinaryType::StringArray:
      return {Expect::StringArray, {}};
    case BinaryType::PrimitiveArray:
      return {Expect::PrimitiveArray, t.primitive};
    default:
      return {};
  }
}

// Used twice for the same rule: by ReadValue on an object read in place, and by Resolve on the
// target of a reference, which may not have been read yet when the reference was met.
bool Meets(const Expect& e, const Object& o) {
  if (o.kind == Object::Kind::Null) return true;
  switch (e.what) {
    case Expect::Any:
      return true;
    case Expect::String:
      return o.kind == Object::Kind::String;
    case Expect::StringArray:
      return o.kind == Object::Kind::StringArray;
    case Expect::PrimitiveArray:
      // The element type has to agree as well: an Int32 array does not meet an expected Byte
      // array, although both are primitive arrays.
      return o.kind == Object::Kind::PrimitiveArray && o.elementType == e.element;
  }
  return false;
}

std::string Describe(const Expect& e) {
  switch (e.what) {
    case Expect::String:
      return "a string";
    case Expect::StringArray:
      return "a string array";
    case Expect::PrimitiveArray:
      return std::string("an array of ") + PrimitiveName(e.element);
    default:
      return "a value";
  }
}

std::string Describe(const Object& o) {
  switch (o.kind) {
    case Object::Kind::Null:
      return "null";
    case Object::Kind::Primitive:
      return std::string("a ") + PrimitiveName(o.primitive.type);
    case Object::Kind::String:
      return "a string";
    case Object::Kind::Class:
      return "an object of class '" + o.className + "'";
    case Object::Kind::PrimitiveArray:
      return std::string("an array of ") + PrimitiveName(o.elementType);
    case Object::Kind::StringArray:
      return "a string array";
    case Object::Kind::ObjectArray:
      return "an object array";
  }
  return "a value";
}

// Limits how much input text an error message repeats. A name of 41 bytes shows its first 40
// followed by three dots; one of exactly 40 is shown whole.
std::string Quote(std::string_view s) {
  constexpr std::size_t kShown = 40;
  std::string q = "'";
  q += s.substr(0, kShown);
  if (s.size() > kShown) q += "...";
  return q + "'";
}

// What is being read, for messages; put into words only when reading fails.
struct Label {
  Label(const char* text) : text(text) {}  // a plain text is a label
  // Keeps a pointer to the name, not a copy, so building a label costs nothing on the path where
  // reading succeeds. The string must outlive the label.
  Label(const char* text, const std::string& name) : text(text), name(&name) {}
  // Returns a copy with the suffix replaced, not appended. "the element type" with "'s class name"
  // reads as "the element type's class name".
  Label With(const char* more) const {
    Label l = *this;
    l.suffix = more;
    return l;
  }
  std::string str() const {
    std::string s = text;
    if (name) s += " " + Quote(*name);
    return s + suffix;
  }

  const char* text;
  const std::string* name = nullptr;
  const char* suffix = "";
};

// One value record as a member or element reads it.
struct Value {
  std::shared_ptr<Object> object;  // the value, when not a reference or a run of nulls
  bool reference = false;
  // The referenced object id; meaningful only when reference is set.
  std::int32_t id = 0;
  std::int64_t nulls = 0;  // ObjectNullMultiple256 and ObjectNullMultiple
  // Offset and record name of the value record itself. They are kept because errors about a
  // reference or a run of nulls can be found after the Scope naming that record has ended.
  std::size_t offset = 0;
  const char* record = "";
};

// A single-use reader: the position, budgets and tables build up during Run and are not reset.
// Records are read by recursive descent through ReadObjectRecord, ReadClass and ReadValue. Objects
// go into defined_ under their ids, and references wait in fixups_ until the whole stream has been
// read.
class Parser {
 public:
  // Holds a view of the bytes and a reference to the limits, so both must stay alive until Run has
  // returned.
  Parser(std::span<const std::uint8_t> in, const Limits& limits) : in_(in), limits_(limits) {
    null_->kind = Object::Kind::Null;
  }

  // The three steps must run in this order: Resolve needs every id filed by Parse, and CheckGraph
  // needs the links that Resolve puts in. Reading error_ at the end is valid because each step
  // that returns false has gone through FailAt, which sets it.
  std::variant<ObjectRef, Error> Run() {
    std::shared_ptr<Object> root;
    if (Parse() && Resolve(root) && CheckGraph()) return ObjectRef(std::move(root));
    // Has to come before the parser is destroyed, while containers_ still holds the objects; after
    // a failed Resolve or CheckGraph they may form a cycle.
    BreakLinks();
    return *error_;
  }

 private:
  struct Defined {
    std::shared_ptr<Object> object;
    std::size_t offset;
    const char* record;
    bool nestedClass;  // a class record inside a value: a value type unless referenced
  };
  struct Fixup {
    // A raw pointer is enough: the owners are classes and record arrays, which NewObject also puts
    // in containers_, and that keeps them alive until the parser goes.
    Object* owner;
    bool member;  // into owner->members, else owner->elements
    // A position, not a pointer to the slot, because an array's elements vector can still grow and
    // move its storage after the fixup is made.
    std::size_t index;
    std::int32_t id;
    std::size_t offset;
    // The demand of the slot, carried along so that Resolve can test the target once it is known.
    Expect expect;
  };
  struct Container {  // objects that hold other objects, for the graph checks
    std::shared_ptr<Object> object;
    std::size_t offset;
    const char* record;
  };
  // Names the record being read in errors for as long as it lives.
  class Scope {
   public:
    // Takes the slot by reference and remembers the old name, so scopes nest as records do. After
    // a string inside a class has been read, errors name the class record again.
    Scope(const char*& slot, const char* name) : slot_(slot), saved_(slot) { slot = name; }
    ~Scope() { slot_ = saved_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    const char*& slot_;
    const char* saved_;
  };

  // ---- errors and bytes

  bool FailAt(const char* record, std::size_t at, std::string message) {
    // The first error is the one kept; a later failure while the calls unwind does not replace it.
    // Returning false lets callers fail and return in one statement.
    if (!error_) error_ = Error{record, at, std::move(message)};
    return false;
  }
  bool Fail(std::size_t at, std::string message) { return FailAt(record_, at, std::move(message)); }

  // Does not wrap as long as pos_ stays within the input, so pos_ must be advanced only after Need
  // or a comparison with Left has shown that the bytes are there.
  std::size_t Left() const { return in_.size() - pos_; }

  // Compares n with what is left and does not add it to pos_, so a huge n cannot overflow the sum
  // and pass.
  bool Need(std::size_t n, const Label& what) {
    if (n <= Left()) return true;
    return Fail(pos_, "unexpected end of input: " + what.str() + " needs " + std::to_string(n) +
                          " bytes, " + std::to_string(Left()) + " left");
  }

  // Reads an unsigned integer in little-endian order whatever the byte order of the host: 2C 01 00
  // 00 gives 0x2C + (0x01 << 8) = 300. On short input neither v nor pos_ changes.
  template <typename T>
  bool Le(T& v, const Label& what) {
    if (!Need(sizeof(T), what)) return false;
    v = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) v |= static_cast<T>(T(in_[pos_ + i]) << (8 * i));
    pos_ += sizeof(T);
    return true;
  }
  bool U8(std::uint8_t& v, const Label& what) { return Le(v, what); }
  // Read as unsigned and then converted, so that the shifts work on unsigned values. FF FF FF FF
  // becomes -1, which is why callers test ids, counts and lengths for negative values.
  bool I32(std::int32_t& v, const Label& what) {
    std::uint32_t u = 0;
    if (!Le(u, what)) return false;
    v = static_cast<std::int32_t>(u);
    return true;
  }

  // LengthPrefixedString: a 7-bit encoded length of at most 5 bytes, then UTF-8.
  bool Lps(std::string& out, const Label& what) {
    // Start of the length prefix, kept for the errors about the length, since pos_ moves past the
    // prefix while it is decoded.
    const std::size_t at = pos_;
    std::uint32_t length = 0;
    // Each byte gives 7 bits, lowest first, and its top bit says that another follows. The bytes
    // AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300.
    for (int i = 0;; ++i) {
      if (Left() == 0)
        return Fail(pos_,
                    "unexpected end of input: " + what.str() + "'s length needs 1 bytes, 0 left");
      const std::uint8_t b = in_[pos_++];
      // The fifth byte supplies bits 28 and up. A set top bit would mean a sixth byte, and a value
      // above 7 would reach bit 31, beyond a signed 32-bit length; 7 with four full bytes before
      // it gives exactly 2147483647.
      if (i == 4) {
        if (b & 0x80) return Fail(at, what.str() + ": length prefix longer than 5 bytes");
        if (b > 0x07) return Fail(at, what.str() + ": length above 2147483647");
        length |= std::uint32_t(b) << 28;
        break;
      }
      length |= std::uint32_t(b & 0x7F) << (7 * i);
      if (!(b & 0x80)) break;
    }
    // Both tests come before any byte of the text is looked at or copied, so a false length costs
    // no memory.
    if (length > limits_.maxStringBytes) {
      return Fail(at, what.str() + " of " + std::to_string(length) +
                          " bytes exceeds the limit of " + std::to_string(limits_.maxStringBytes));
    }
    if (length > Left()) {
      return Fail(at, what.str() + " of " + std::to_string(length) + " bytes runs past the end (" +
                          std::to_string(Left()) + " left)");
    }
    const std::string_view text(reinterpret_cast<const char*>(in_.data() + pos_), length);
    // pos_ still stands at the start of the text here, so pos_ + bad is the offset of the
    // offending byte in the whole input.
    if (const std::size_t bad = FirstBadUtf8(text); bad != std::string_view::npos) {
      return Fail(pos_ + bad, what.str() + " is not valid UTF-8");
    }
    out.assign(text);
    pos_ += length;
    return true;
  }

  // ---- budgets

  bool Charge(std::size_t bytes, std::size_t at) {
    // A running total of estimated sizes that is only added to. Callers charge before resizing a
    // vector wherever a few input bytes could ask for a lot of room.
    memory_ += bytes;
    if (memory_ <= limits_.maxMemory) return true;
    return Fail(at,
                "the objects would take more than " + std::to_string(limits_.maxMemory) + " bytes");
  }
  bool CountObjects(std::size_t n, std::size_t at) {
    // Counts more than allocated objects: ReadRecordElements also adds one for each array slot. An
    // element that holds a new object is therefore counted once here by NewObject and once for its
    // slot.
    objects_ += n;
    if (objects_ <= limits_.maxObjects) return true;
    return Fail(at, "more than " + std::to_string(limits_.maxObjects) + " objects");
  }
  bool CountRecord(std::size_t at) {
    if (++records_ <= limits_.maxRecords) return true;
    return Fail(at, "more than " + std::to_string(limits_.maxRecords) + " records");
  }

  // The common way to make an object for the graph: both budgets are charged before the
  // allocation, and null is returned with the error set when either runs out. The caller still has
  // to file it with Define if the record carries an id.
  std::shared_ptr<Object> NewObject(Object::Kind kind, std::size_t at) {
    if (!CountObjects(1, at) || !Charge(sizeof(Object), at)) return nullptr;
    auto o = std::make_shared<Object>();
    o->kind = kind;
    // Only these kinds have members or elements that point to other objects. Missing one here
    // would hide its links from CheckGraph and BreakLinks and leave the owner of its fixups
    // without this hold on its life.
    if (kind == Object::Kind::Class || kind == Object::Kind::StringArray ||
        kind == Object::Kind::ObjectArray) {
      containers_.push_back({o, at, record_});
    }
    return o;
  }

  // Checks an object id and files the object under it.
  bool Define(std::int32_t id, std::size_t at, std::size_t recordAt,
              const std::shared_ptr<Object>& o, bool nested, bool negativeAllowed) {
    // Id 0 names nothing, whatever the record. Negative ids pass only for class records nested in
    // a value, which is what ReadClass asks for with negativeAllowed.
    if (id == 0) return Fail(at, "object id 0");
    if (id < 0 && !negativeAllowed) {
      return Fail(at, "negative object id " + std::to_string(id) +
                          (nested ? " on a record that is no class" : " on a top-level record"));
    }
    // Filed before the members or elements are read, so an object nested inside this one cannot
    // take the same id. try_emplace leaves the first definition in place, and the message can then
    // point to it.
    const auto [it, fresh] = defined_.try_emplace(id, Defined{o, recordAt, record_, nested});
    if (!fresh) {
      return Fail(at, "object id " + std::to_string(id) + " is already used by the " +
                          it->second.record + " at offset " + std::to_string(it->second.offset));
    }
    return true;
  }

  // ---- the stream

  bool Parse() {
    // Tested before the first byte is read, so input over the limit costs no work.
    if (in_.size() > limits_.maxBytes) {
      return FailAt("input", 0,
                    std::to_string(in_.size()) + " bytes exceed the limit of " +
                        std::to_string(limits_.maxBytes));
    }
    // The header is read on its own and not counted as a record; a second one in the loop below is
    // an error.
    if (!ReadHeader()) return false;
    for (;;) {
      const std::size_t at = pos_;
      // Running out of bytes between records is an error: the loop succeeds only through a
      // MessageEnd that is the last byte of the input.
      if (Left() == 0) return FailAt("MessageEnd", at, "the stream ends without a MessageEnd");
      std::uint8_t type = 0;
      if (!U8(type, "a record") || !CountRecord(at)) return false;
      switch (type) {
        case kMessageEnd:
          if (Left() != 0) {
            return FailAt("MessageEnd", pos_,
                          std::to_string(Left()) + " bytes follow the MessageEnd");
          }
          return true;
        case kBinaryLibrary:
          if (!ReadLibrary()) return false;
          break;
        case kClassWithId:
        case kSystemClassWithMembers:
        case kClassWithMembers:
        case kSystemClassWithMembersAndTypes:
        case kClassWithMembersAndTypes:
        case kBinaryObjectString:
        case kBinaryArray:
        case kArraySinglePrimitive:
        case kArraySingleObject:
        case kArraySingleString:
          // Top-level objects have depth 1, and each level of members or elements adds one. With
          // maxDepth 2, a class in a member of a top-level class is read, and a class inside that
          // one is refused.
          if (!ReadObjectRecord(type, at, /*nested=*/false, /*depth=*/1)) return false;
          break;
        case kSerializationHeader:
          return FailAt("SerializationHeader", at, "a second SerializationHeader");
        default:
          // A type with a name is known but has no place at the top level; one without a name is
          // unknown, and then only its number can be reported.
          if (const char* name = RecordName(type)) {
            return FailAt(name, at, "a value record outside any object");
          }
          return Fail(at, "unknown record type " + std::to_string(type));
      }
    }
  }

  bool ReadHeader() {
    Scope scope(record_, "SerializationHeader");
    std::uint8_t type = 0;
    if (!U8(type, "the record type")) return false;
    if (type != kSerializationHeader) {
      return Fail(0, "the stream starts with record type " + std::to_string(type) +
                         ", not a SerializationHeader");
    }
    std::int32_t headerId = 0, major = 0, minor = 0;
    if (!I32(rootId_, "the root id") || !I32(headerId, "the header id") ||
        !I32(major, "the major version") || !I32(minor, "the minor version")) {
      return false;
    }
    if (major != 1 || minor != 0) {
      // The header has fixed offsets: type at 0, root id at 1 to 4, header id at 5 to 8, major
      // version at 9 and minor at 13. An error about the version points at 9 and one about the
      // root id at 1.
      return Fail(9, "version " + std::to_string(major) + "." + std::to_string(minor) +
                         ", only 1.0 is known");
    }
    // Only the range is checked here. Whether the id names an object is settled in Resolve,
    // because no object has been read yet.
    if (rootId_ <= 0) return Fail(1, "root id " + std::to_string(rootId_) + " is no object id");
    return true;
  }

  bool ReadLibrary() {
    Scope scope(record_, "BinaryLibrary");
    const std::size_t idAt = pos_;
    std::int32_t id = 0;
    std::string name;
    if (!I32(id, "the library id") || !Lps(name, "the library name")) return false;
    if (id == 0) return Fail(idAt, "library id 0");
    if (!Charge(name.size(), idAt)) return false;
    // The record type byte stands just before the id, so idAt - 1 is where the record starts; a
    // later duplicate is reported against that offset.
    const auto [it, fresh] = libraries_.try_emplace(id, Library{std::move(name), idAt - 1});
    if (!fresh) {
      return Fail(idAt, "library id " + std::to_string(id) + " is already used at offset " +
                            std::to_string(it->second.offset));
    }
    return true;
  }

  // Looks only at libraries already read, so a BinaryLibrary must come before the first record
  // that uses its id. ReadValue accepts one in front of a value for that reason.
  bool LibraryName(std::int32_t id, std::size_t at, std::string& name) {
    const auto it = libraries_.find(id);
    if (it == libraries_.end()) {
      return Fail(at, "library id " + std::to_string(id) + " names no BinaryLibrary read before");
    }
    name = it->second.name;
    return true;
  }

  // A record that defines an object, at the top level or nested in a value.
  std::shared_ptr<Object> ReadObjectRecord(std::uint8_t type, std::size_t at, bool nested,
                                           int depth) {
    // From here to the return, errors carry this record's name, and NewObject and Define store the
    // same name for later messages.
    Scope scope(record_, RecordName(type));
    switch (type) {
      case kBinaryObjectString:
        return ReadString(at, nested);
      case kBinaryArray:
        return ReadBinaryArray(at, nested, depth);
      case kArraySinglePrimitive:
        return ReadArraySinglePrimitive(at, nested);
      case kArraySingleObject:
      case kArraySingleString:
        return ReadArraySingle(type, at, nested, depth);
      default:
        return ReadClass(type, at, nested, depth);
    }
  }

  std::shared_ptr<Object> ReadString(std::size_t at, bool nested) {
    const std::size_t idAt = pos_;
    std::int32_t id = 0;
    std::string text;
    if (!I32(id, "the object id") || !Lps(text, "the string")) return nullptr;
    auto o = NewObject(Object::Kind::String, at);
    // The object is filed only after its text has been read and charged, which is possible because
    // a string holds no other records that could clash with its id.
    if (!o || !Charge(text.size(), at) || !Define(id, idAt, at, o, nested, false)) return nullptr;
    o->text = std::move(text);
    return o;
  }

  // ---- classes

  bool ReadBinaryType(MemberType& t, const Label& what) {
    const std::size_t at = pos_;
    std::uint8_t code = 0;
    if (!U8(code, what)) return false;
    // The range is checked before the cast, so that t.type holds one of the codes 0 to 7 when the
    // switches look at it.
    if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
      return Fail(at, what.str() + " is " + std::to_string(code) + ", not a binary type (0 to 7)");
    }
    t.type = static_cast<BinaryType>(code);
    // Marks the type as stated by this record. BorrowTypes clears the flag on the types it copies.
    t.known = true;
    return true;
  }

  bool ReadPrimitiveType(PrimitiveType& t, const Label& what) {
    const std::size_t at = pos_;
    std::uint8_t code = 0;
    if (!U8(code, what)) return false;
    // Refuses the codes that stand for no readable value, so that ReadPrimitive and the division
    // by MinSize get only types with values.
    if (!HasValues(code)) {
      return Fail(
          at, what.str() + " is " + std::to_string(code) + ", not a primitive type with values");
    }
    t = static_cast<PrimitiveType>(code);
    return true;
  }

  // The additional information of a binary type; for Class, `library` gets the library name.
  bool ReadAdditionalInfo(MemberType& t, const Label& what, std::string* library) {
    // How many bytes follow depends on the type: a primitive code, a class name, a class name and
    // a library id, or nothing. ReadBinaryType must have filled t.type first, or the position
    // would drift from the stream.
    switch (t.type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        return ReadPrimitiveType(t.primitive, what.With("'s primitive type"));
      case BinaryType::SystemClass:
        return Lps(t.className, what.With("'s class name"));
      case BinaryType::Class: {
        if (!Lps(t.className, what.With("'s class name"))) return false;
        const std::size_t libAt = pos_;
        std::string name;
        if (!I32(t.libraryId, what.With("'s library id")) ||
            !LibraryName(t.libraryId, libAt, name)) {
          return false;
        }
        if (library) *library = std::move(name);
        return true;
      }
      default:
        return true;
    }
  }

  std::shared_ptr<const ClassMeta> ReadClassInfo(std::uint8_t type, std::size_t at) {
    // The record type settles two separate questions: whether member types follow the names, and
    // whether a library id closes the layout. System classes have no library id, and their library
    // stays empty.
    const bool typed = type == kSystemClassWithMembersAndTypes || type == kClassWithMembersAndTypes;
    const bool system = type == kSystemClassWithMembers || type == kSystemClassWithMembersAndTypes;
    auto meta = std::make_shared<ClassMeta>();
    if (!Lps(meta->name, "the class name")) return nullptr;
    const std::size_t countAt = pos_;
    std::int32_t count = 0;
    if (!I32(count, "the member count")) return nullptr;
    if (count < 0) {
      Fail(countAt, "member count " + std::to_string(count) + " is negative");
      return nullptr;
    }
    const std::size_t n = static_cast<std::size_t>(count);
    // Every member takes a byte for its name at least, and another for its type.
    if (n > Left() / (typed ? 2 : 1)) {
      Fail(countAt, "member count " + std::to_string(count) + " does not fit the " +
                        std::to_string(Left()) + " bytes left");
      return nullptr;
    }
    // Charged before the two resizes, because a member of one or two input bytes takes far more
    // room in memory than in the stream.
    if (!Charge(n * (sizeof(std::string) + sizeof(MemberType)) + meta->name.size(), countAt)) {
      return nullptr;
    }
    meta->names.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      if (!Lps(meta->names[i], "a member name")) return nullptr;
      if (!Charge(meta->names[i].size(), countAt)) return nullptr;
    }
    meta->types.resize(n);
    if (typed) {
      // Two passes, as the stream has it: first the type codes of all members, then the additional
      // information in the same order. Merging the loops would read the second member's code as
      // the first one's details.
      for (std::size_t i = 0; i < n; ++i) {
        if (!ReadBinaryType(meta->types[i], Label("the type of member", meta->names[i]))) {
          return nullptr;
        }
      }
      for (std::size_t i = 0; i < n; ++i) {
        if (!ReadAdditionalInfo(meta->types[i], Label("member", meta->names[i]), nullptr)) {
          return nullptr;
        }
      }
    }
    if (!system) {
      const std::size_t libAt = pos_;
      std::int32_t libraryId = 0;
      if (!I32(libraryId, "the library id") || !LibraryName(libraryId, libAt, meta->library)) {
        return nullptr;
      }
    }
    const auto key = std::make_pair(meta->name, meta->library);
    if (typed) {
      // The first typed layout of a class is the one kept for borrowing. A later typed record
      // still uses its own layout for its own object but does not replace this one.
      typedClasses_.try_emplace(key, meta);
    } else if (n > 0 && !BorrowTypes(*meta, key)) {
      Fail(at, "the " + std::to_string(n) + " members of class " + Quote(meta->name) +
                   " carry no type information, and no earlier record of the class gave it");
      return nullptr;
    }
    return meta;
  }

  // A record without member types is readable when an earlier record of the same class
  // typed every member it names.
  bool BorrowTypes(ClassMeta& meta, const std::pair<std::string, std::string>& key) {
    const auto it = typedClasses_.find(key);
    if (it == typedClasses_.end()) return false;
    const ClassMeta& typed = *it->second;
    for (std::size_t i = 0; i < meta.names.size(); ++i) {
      // Matched by name and not by position, so an untyped record may list the members in another
      // order or only some of them. One name that the typed layout lacks makes the whole record
      // unreadable.
      const auto found = std::find(typed.names.begin(), typed.names.end(), meta.names[i]);
      if (found == typed.names.end()) return false;
      meta.types[i] = typed.types[static_cast<std::size_t>(found - typed.names.begin())];
      // The object will show that this type came from another record and was not stated by its
      // own.
      meta.types[i].known = false;
    }
    return true;
  }

  std::shared_ptr<Object> ReadClass(std::uint8_t type, std::size_t at, bool nested, int depth) {
    // ReadClass and ReadValue call each other through ReadObjectRecord. This test, with the one in
    // ReadRecordElements, bounds that recursion and so the stack it uses.
    if (depth > limits_.maxDepth) {
      Fail(at, "nesting deeper than " + std::to_string(limits_.maxDepth));
      return nullptr;
    }
    const std::size_t idAt = pos_;
    std::int32_t id = 0;
    if (!I32(id, "the object id")) return nullptr;
    std::shared_ptr<const ClassMeta> meta;
    if (type == kClassWithId) {
      const std::size_t metaAt = pos_;
      std::int32_t metaId = 0;
      if (!I32(metaId, "the metadata id")) return nullptr;
      // The metadata id is the object id of an earlier class record. It may itself be a
      // ClassWithId, since each class record files its layout below under its own id.
      const auto it = metas_.find(metaId);
      if (it == metas_.end()) {
        Fail(metaAt,
             "metadata id " + std::to_string(metaId) + " names no class record read before");
        return nullptr;
      }
      meta = it->second;
    } else {
      meta = ReadClassInfo(type, at);
      if (!meta) return nullptr;
    }
    auto o = NewObject(Object::Kind::Class, at);
    // Passing nested twice sets both the nested flag and the permission for a negative id, which a
    // class has only inside a value.
    if (!o || !Define(id, idAt, at, o, nested, nested)) return nullptr;
    // Stored before the members are read, so that an object nested in this one can already reuse
    // the layout. Define has just accepted the id as new, so the entry cannot exist yet.
    metas_.emplace(id, meta);
    o->className = meta->name;
    o->libraryName = meta->library;
    // Provisional: an object written in place may be a value type. Resolve clears the flag as soon
    // as a reference to its id turns up.
    o->valueType = nested;
    const std::size_t n = meta->names.size();
    // A ClassWithId takes nine bytes, its type and two ids, yet may ask for a copy of a long
    // member list. The whole cost is therefore added up and charged before the resize.
    std::size_t bytes = o->className.size() + o->libraryName.size() + n * sizeof(Member);
    for (std::size_t i = 0; i < n; ++i)
      bytes += meta->names[i].size() + meta->types[i].className.size();
    if (!Charge(bytes, at)) return nullptr;
    o->members.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      Member& m = o->members[i];
      m.name = meta->names[i];
      m.type = meta->types[i];
      // Slots hold the shared null until their value arrives, so they are not left as empty
      // pointers.
      m.value = null_;
      // A member declared primitive has its bare value in the stream, with no record type byte
      // before it. Going through ReadValue would take the first byte of the value for a record
      // type.
      if (m.type.type == BinaryType::Primitive) {
        auto p = NewObject(Object::Kind::Primitive, pos_);
        if (!p || !ReadPrimitive(m.type.primitive, p->primitive, Label("member", m.name))) {
          return nullptr;
        }
        m.value = std::move(p);
        continue;
      }
      Value v;
      if (!ReadValue(ExpectFor(m.type), depth + 1, /*inArray=*/false, v)) return nullptr;
      Store(*o, i, v);
    }
    return o;
  }

  // ---- values

  bool ReadPrimitive(PrimitiveType t, Primitive& p, const Label& what) {
    // Starts from a fresh value. Then only the field that fits the type is filled: b for Boolean,
    // i for integers up to Int64, u for UInt64, d for Single and Double, raw for the types kept as
    // bytes or text.
    p = Primitive{};
    p.type = t;
    switch (t) {
      case PrimitiveType::Boolean: {
        std::uint8_t v = 0;
        if (!U8(v, what)) return false;
        p.b = v != 0;
        return true;
      }
      case PrimitiveType::Byte: {
        std::uint8_t v = 0;
        if (!U8(v, what)) return false;
        p.i = v;
        return true;
      }
      case PrimitiveType::SByte: {
        std::uint8_t v = 0;
        if (!U8(v, what)) return false;
        // Goes through int8_t so that the sign carries over: the byte FF becomes -1 here, while
        // the Byte case above gives 255.
        p.i = static_cast<std::int8_t>(v);
        return true;
      }
      case PrimitiveType::Int16:
      case PrimitiveType::UInt16: {
        std::uint16_t v = 0;
        if (!Le(v, what)) return false;
        p.i = t == PrimitiveType::Int16 ? std::int64_t(static_cast<std::int16_t>(v)) : v;
        return true;
      }
      case PrimitiveType::Int32:
      case PrimitiveType::UInt32: {
        std::uint32_t v = 0;
        if (!Le(v, what)) return false;
        p.i = t == PrimitiveType::Int32 ? std::int64_t(static_cast<std::int32_t>(v)) : v;
        return true;
      }
      case PrimitiveType::Int64: {
        std::uint64_t v = 0;
        if (!Le(v, what)) return false;
        p.i = static_cast<std::int64_t>(v);
        return true;
      }
      case PrimitiveType::UInt64:
        return Le(p.u, what);
      case PrimitiveType::Single: {
        std::uint32_t bits = 0;
        if (!Le(bits, what)) return false;
        float f = 0;
        // Copies the bit pattern; a cast would convert the integer's value to a float instead.
        std::memcpy(&f, &bits, sizeof f);
        p.d = f;
        return true;
      }
      case PrimitiveType::Double: {
        std::uint64_t bits = 0;
        if (!Le(bits, what)) return false;
        std::memcpy(&p.d, &bits, sizeof p.d);
        return true;
      }
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime:
        if (!Need(8, what)) return false;
        // Kept as the eight bytes of the stream, in their order, without interpreting them.
        p.raw.assign(reinterpret_cast<const char*>(in_.data() + pos_), 8);
        pos_ += 8;
        return true;
      case PrimitiveType::Char: {
        if (!Need(1, what)) return false;
        const std::size_t len = Utf8SequenceLength(in_.data() + pos_, Left());
        // A Char is a single UTF-16 unit. UTF-8 sequences of four bytes stand for code points
        // above U+FFFF, which need two units, so three bytes is the longest accepted.
        if (len == 0 || len > 3) {
          return Fail(pos_, what.str() + ": not one UTF-8 encoded Char");
        }
        p.raw.assign(reinterpret_cast<const char*>(in_.data() + pos_), len);
        pos_ += len;
        return true;
      }
      case PrimitiveType::Decimal: {
        const std::size_t at = pos_;
        // Decimal is stored as text with a length prefix, so its size varies and the text is
        // charged on its own.
        if (!Lps(p.raw, what)) return false;
        if (!IsDecimalText(p.raw)) {
          return Fail(at, what.str() + ": Decimal " + Quote(p.raw) + " is not a number");
        }
        return Charge(p.raw.size(), at);
      }
      default:
        return Fail(pos_, what.str() + ": primitive type " + std::to_string(static_cast<int>(t)) +
                              " has no values");
    }
  }

  // One value record of a member or an array element, with any BinaryLibrary before it.
  bool ReadValue(const Expect& expect, int depth, bool inArray, Value& out) {
    const Label what(inArray ? "an array element" : "a member value");
    // Loops only for libraries: each one is read and filed, and the next record is tried. The loop
    // ends because every turn consumes at least one byte and counts against maxRecords.
    for (;;) {
      const std::size_t at = pos_;
      std::uint8_t type = 0;
      if (!U8(type, what) || !CountRecord(at)) return false;
      const char* name = RecordName(type);
      out.offset = at;
      out.record = name ? name : "";
      switch (type) {
        case kBinaryLibrary:
          if (!ReadLibrary()) return false;
          continue;
        case kClassWithId:
        case kSystemClassWithMembers:
        case kClassWithMembers:
        case kSystemClassWithMembersAndTypes:
        case kClassWithMembersAndTypes:
        case kBinaryObjectString:
        case kBinaryArray:
        case kArraySinglePrimitive:
        case kArraySingleObject:
        case kArraySingleString: {
          auto o = ReadObjectRecord(type, at, /*nested=*/true, depth);
          if (!o) return false;
          // Checked after the whole object has been read, since the record type alone does not
          // give the element type of an array or, for a BinaryArray, its kind.
          if (!Meets(expect, *o)) {
            return Fail(at, "expected " + Describe(expect) + ", found " + Describe(*o));
          }
          out.object = std::move(o);
          return true;
        }
        case kMemberPrimitiveTyped: {
          Scope scope(record_, name);
          if (expect.what != Expect::Any) {
            return Fail(at, "expected " + Describe(expect) + ", found a primitive value");
          }
          PrimitiveType t{};
          if (!ReadPrimitiveType(t, "the primitive type")) return false;
          auto p = NewObject(Object::Kind::Primitive, at);
          if (!p || !ReadPrimitive(t, p->primitive, "the value")) return false;
          out.object = std::move(p);
          return true;
        }
        case kMemberReference: {
          Scope scope(record_, name);
          if (!I32(out.id, "the referenced id")) return false;
          if (out.id == 0) return Fail(at, "reference to id 0");
          out.reference = true;
          return true;
        }
        case kObjectNull:
          // All nulls share one object, so nothing is counted or charged for it here.
          out.object = null_;
          return true;
        case kObjectNullMultiple256:
        case kObjectNullMultiple: {
          Scope scope(record_, name);
          // A member is exactly one slot, so only an array can take a run.
          if (!inArray) return Fail(at, "a run of nulls outside an array");
          if (type == kObjectNullMultiple256) {
            std::uint8_t n = 0;
            if (!U8(n, "the null count")) return false;
            out.nulls = n;
          } else {
            std::int32_t n = 0;
            if (!I32(n, "the null count")) return false;
            out.nulls = n;
          }
          // A run of zero would leave out.nulls at 0, which ReadRecordElements takes to mean a
          // single ordinary value, so it has to be refused here.
          if (out.nulls <= 0) return Fail(at, "null count " + std::to_string(out.nulls));
          return true;
        }
        default:
          if (name)
            return FailAt(name, at,
                          std::string("a ") + name + " where " + what.str() + " was expected");
          return Fail(at, "unknown record type " + std::to_string(type) + " where " + what.str() +
                              " was expected");
      }
    }
  }

  // Puts a value into a member slot, or leaves a placeholder and a fixup.
  void Store(Object& owner, std::size_t index, const Value& v) {
    Member& m = owner.members[index];
    if (v.reference) {
      // The id may belong to an object further on in the stream, so the lookup waits for Resolve
      // even when the object has already been read.
      fixups_.push_back({&owner, true, index, v.id, v.offset, ExpectFor(m.type)});
      m.value = null_;
    } else {
      m.value = v.object;
    }
  }

  // ---- arrays

  bool ReadLength(std::int32_t& length) {
    const std::size_t at = pos_;
    if (!I32(length, "the length")) return false;
    if (length < 0) return Fail(at, "length " + std::to_string(length) + " is negative");
    // length is known not to be negative at this point; the cast would turn a negative one into a
    // huge number.
    if (static_cast<std::size_t>(length) > limits_.maxArrayLength) {
      return Fail(at, "length " + std::to_string(length) + " exceeds the limit of " +
                          std::to_string(limits_.maxArrayLength));
    }
    return true;
  }

  bool ReadPrimitiveElements(Object& o, std::int32_t length, std::size_t lengthAt) {
    const std::size_t n = static_cast<std::size_t>(length);
    const std::size_t size = MinSize(o.elementType);
    // Refuses a length that the input cannot hold before any room is made for it. With a MinSize
    // of 4 and 10 bytes left, 10 / 4 = 2, so a length of 3 fails and the message says it needs 12
    // bytes.
    if (n > Left() / size) {
      return Fail(lengthAt, "length " + std::to_string(length) + " of " +
                                PrimitiveName(o.elementType) + " elements needs " +
                                std::to_string(std::uint64_t(n) * size) + " bytes, " +
                                std::to_string(Left()) + " left");
    }
    if (!Charge(n * sizeof(Primitive), lengthAt)) return false;
    o.primitives.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      if (!ReadPrimitive(o.elementType, o.primitives[i], "an element")) return false;
    }
    return true;
  }

  // Elements that are records. A run of nulls stands for many elements in a few bytes, so
  // the length is trusted for no more room than the bytes left could fill; the slots the
  // runs add count as objects.
  bool ReadRecordElements(Object& o, std::int32_t length, const Expect& expect, int depth,
                          std::size_t at) {
    if (depth > limits_.maxDepth) {
      return Fail(at, "nesting deeper than " + std::to_string(limits_.maxDepth));
    }
    const std::size_t n = static_cast<std::size_t>(length);
    // Room up front for what the bytes left could hold, and no more than a little; the vector
    // grows with the elements read, which are charged.
    constexpr std::size_t kReserveAtMost = 1u << 16;
    o.elements.reserve(std::min({n, Left(), kReserveAtMost}));
    // Runs until the slots are filled, not for a fixed number of records, since a single record
    // can fill many slots. A length of 0 reads nothing.
    while (o.elements.size() < n) {
      Value v;
      if (!ReadValue(expect, depth + 1, /*inArray=*/true, v)) return false;
      // A count of zero nulls means that the record was an object, a null or a reference, and it
      // fills one slot.
      const std::size_t count = v.nulls > 0 ? static_cast<std::size_t>(v.nulls) : 1;
      const std::size_t room = n - o.elements.size();
      // With a length of 5 and 3 slots filled, room is 2, so a run of 4 is refused. The test comes
      // before the insert so that the vector cannot grow past n.
      if (count > room) {
        return FailAt(v.record, v.offset,
                      std::to_string(count) + " nulls exceed the " + std::to_string(room) +
                          " elements left of the array");
      }
      if (!CountObjects(count, v.offset) || !Charge(count * sizeof(ObjectRef), v.offset)) {
        return false;
      }
      if (v.nulls > 0) {
        o.elements.insert(o.elements.end(), count, null_);
      } else {
        // The fixup must be made before the push: the current size is then the index of the slot
        // about to be added.
        if (v.reference) fixups_.push_back({&o, false, o.elements.size(), v.id, v.offset, expect});
        o.elements.push_back(v.reference ? ObjectRef(null_) : ObjectRef(v.object));
      }
    }
    return true;
  }

  std::shared_ptr<Object> ReadArraySinglePrimitive(std::size_t at, bool nested) {
    const std::size_t idAt = pos_;
    std::int32_t id = 0, length = 0;
    if (!I32(id, "the object id")) return nullptr;
    // Kept for ReadPrimitiveElements, which can judge the length only after the element type
    // behind it has been read.
    const std::size_t lengthAt = pos_;
    PrimitiveType element{};
    if (!ReadLength(length) || !ReadPrimitiveType(element, "the element type")) return nullptr;
    auto o = NewObject(Object::Kind::PrimitiveArray, at);
    if (!o || !Define(id, idAt, at, o, nested, false)) return nullptr;
    o->elementType = element;
    if (!ReadPrimitiveElements(*o, length, lengthAt)) return nullptr;
    return o;
  }

  std::shared_ptr<Object> ReadArraySingle(std::uint8_t type, std::size_t at, bool nested,
                                          int depth) {
    const std::size_t idAt = pos_;
    std::int32_t id = 0, length = 0;
    if (!I32(id, "the object id") || !ReadLength(length)) return nullptr;
    const bool strings = type == kArraySingleString;
    auto o = NewObject(strings ? Object::Kind::StringArray : Object::Kind::ObjectArray, at);
    if (!o || !Define(id, idAt, at, o, nested, false)) return nullptr;
    // String arrays demand a string or null in every slot; object arrays take any value record.
    const Expect expect = strings ? Expect{Expect::String, {}} : Expect{};
    if (!ReadRecordElements(*o, length, expect, depth, at)) return nullptr;
    return o;
  }

  std::shared_ptr<Object> ReadBinaryArray(std::size_t at, bool nested, int depth) {
    static const char* const kArrayTypes[] = {"Single",       "Jagged",       "Rectangular",
                                              "SingleOffset", "JaggedOffset", "RectangularOffset"};
    const std::size_t idAt = pos_;
    std::int32_t id = 0;
    if (!I32(id, "the object id")) return nullptr;
    const std::size_t typeAt = pos_;
    std::uint8_t arrayType = 0;
    if (!U8(arrayType, "the array type")) return nullptr;
    // Tested first, because arrayType later serves as an index into the six names above.
    if (arrayType > 5) {
      Fail(typeAt, "array type " + std::to_string(arrayType) + " is unknown");
      return nullptr;
    }
    const std::size_t rankAt = pos_;
    std::int32_t rank = 0;
    if (!I32(rank, "the rank")) return nullptr;
    if (rank != 1) {
      Fail(rankAt, "rank " + std::to_string(rank) + ": only one-dimensional arrays are read");
      return nullptr;
    }
    // Refused before the length is read: these types carry lower bounds after the lengths, which
    // the code below would misread as the element type. A single-dimension or jagged array goes
    // on, and both are read the same way.
    if (arrayType >= 3) {
      Fail(typeAt,
           std::string("arrays with lower bounds (") + kArrayTypes[arrayType] + ") are not read");
      return nullptr;
    }
    if (arrayType == 2) {
      Fail(typeAt, "rectangular arrays are not read");
      return nullptr;
    }
    const std::size_t lengthAt = pos_;
    std::int32_t length = 0;
    if (!ReadLength(length)) return nullptr;
    MemberType element;
    std::string library;
    if (!ReadBinaryType(element, "the element type") ||
        !ReadAdditionalInfo(element, "the element type", &library)) {
      return nullptr;
    }
    // Primitive elements are stored as bare values one after another, so they take the route of
    // ArraySinglePrimitive; the others are read as value records.
    if (element.type == BinaryType::Primitive) {
      auto o = NewObject(Object::Kind::PrimitiveArray, at);
      if (!o || !Define(id, idAt, at, o, nested, false)) return nullptr;
      o->elementType = element.primitive;
      if (!ReadPrimitiveElements(*o, length, lengthAt)) return nullptr;
      return o;
    }
    const bool strings = element.type == BinaryType::String;
    auto o = NewObject(strings ? Object::Kind::StringArray : Object::Kind::ObjectArray, at);
    if (!o || !Define(id, idAt, at, o, nested, false)) return nullptr;
    if (element.type == BinaryType::Class || element.type == BinaryType::SystemClass) {
      // Charged before the names move into the object; only class element types have them.
      if (!Charge(element.className.size() + library.size(), at)) return nullptr;
      o->elementClass = std::move(element.className);
      o->elementLibrary = std::move(library);
    }
    if (!ReadRecordElements(*o, length, ExpectFor(element), depth, at)) return nullptr;
    return o;
  }

  // ---- after the last record

  bool Resolve(std::shared_ptr<Object>& root) {
    // Runs after the last record, so a reference may point forward as well as back. A dangling one
    // fails even if its owner cannot be reached from the root.
    for (const Fixup& f : fixups_) {
      const auto it = defined_.find(f.id);
      if (it == defined_.end()) {
        return FailAt("MemberReference", f.offset,
                      "reference to id " + std::to_string(f.id) + ", which no record defines");
      }
      Defined& target = it->second;
      // The same demand that ReadValue makes of values read in place, so a reference cannot bring
      // an object of the wrong kind into a typed slot.
      if (!Meets(f.expect, *target.object)) {
        return FailAt("MemberReference", f.offset,
                      "expected " + Describe(f.expect) + ", id " + std::to_string(f.id) + " is " +
                          Describe(*target.object));
      }
      // An object referenced from elsewhere is shared, whatever record it came in.
      if (target.nestedClass) target.object->valueType = false;
      // Replaces the shared null left as a placeholder. The index is still right because members
      // and elements keep their positions once stored.
      ObjectRef& slot = f.member ? f.owner->members[f.index].value : f.owner->elements[f.index];
      slot = target.object;
    }
    const auto it = defined_.find(rootId_);
    if (it == defined_.end()) {
      return FailAt("SerializationHeader", 1,
                    "root id " + std::to_string(rootId_) + " names no object");
    }
    root = it->second.object;
    return true;
  }

  // Classes keep their links in members and the record arrays in elements. The walk calls this
  // only for objects in containers_.
  static std::size_t ChildCount(const Object& o) {
    return o.kind == Object::Kind::Class ? o.members.size() : o.elements.size();
  }
  static const Object* Child(const Object& o, std::size_t i) {
    return (o.kind == Object::Kind::Class ? o.members[i].value : o.elements[i]).get();
  }

  // No cycles (the graph is held by shared pointers) and no path deeper than maxDepth
  // objects that hold others; an iterative walk, so no input can exhaust the stack here.
  bool CheckGraph() {
    const std::size_t n = containers_.size();
    // Finds the container behind a child pointer. Strings, primitives, primitive arrays and the
    // shared null are missing from it, and the walk skips them as leaves.
    std::unordered_map<const Object*, std::size_t> index;
    index.reserve(n);
    for (std::size_t i = 0; i < n; ++i) index.emplace(containers_[i].object.get(), i);
    // kOpen means on the path now being walked, kDone means fully walked with its height known.
    // Telling them apart is what separates a cycle from an object that is merely shared.
    enum : std::uint8_t { kNew, kOpen, kDone };
    std::vector<std::uint8_t> state(n, kNew);
    std::vector<int> height(n, 0);
    struct Frame {
      std::size_t node, next;
      // Containers on the longest path downwards from this node, itself included, as far as its
      // children have been walked; it starts at 1.
      int height;
    };
    std::vector<Frame> stack;
    const std::size_t maxDepth = static_cast<std::size_t>(std::max(limits_.maxDepth, 0));
    // Starts from each container and not only from the root, so a cycle among objects that the
    // root does not reach is found too.
    for (std::size_t start = 0; start < n; ++start) {
      if (state[start] != kNew) continue;
      state[start] = kOpen;
      stack.push_back({start, 0, 1});
      while (!stack.empty()) {
        Frame& f = stack.back();
        const Object& o = *containers_[f.node].object;
        if (f.next < ChildCount(o)) {
          // next moves on before the child is entered, so the frame continues with the following
          // child when it is on top again.
          const auto it = index.find(Child(o, f.next++));
          if (it == index.end()) continue;  // holds nothing
          const std::size_t c = it->second;
          // An open child is an ancestor of this node or the node itself, so following the link
          // would lead round for ever.
          if (state[c] == kOpen) {
            return FailAt(containers_[c].record, containers_[c].offset,
                          "reference cycle back to this object");
          }
          if (state[c] == kDone) {
            // A shared container is not walked again; its stored height is used. This keeps the
            // work in line with the number of links, even when many paths lead to the same object.
            f.height = std::max(f.height, height[c] + 1);
            continue;
          }
          // stack.size() is the number of containers on the path, and the child would be one more.
          // With maxDepth 3 and three frames on the stack, a fourth is refused.
          if (stack.size() >= maxDepth) {
            return FailAt(containers_[c].record, containers_[c].offset,
                          "nesting deeper than " + std::to_string(limits_.maxDepth));
          }
          state[c] = kOpen;
          stack.push_back({c, 0, 1});  // f is not used after this
        } else {
          // Copied, because pop_back ends the life of the frame that f refers to.
          const Frame done = f;
          stack.pop_back();
          state[done.node] = kDone;
          height[done.node] = done.height;
          // Catches depth that came through a finished child, where the stack stayed short. With
          // maxDepth 3, a node above a finished child of height 3 gets height 4 and fails here,
          // although the path walked held only that node.
          if (static_cast<std::size_t>(done.height) > maxDepth) {
            return FailAt(containers_[done.node].record, containers_[done.node].offset,
                          "nesting deeper than " + std::to_string(limits_.maxDepth));
          }
          if (!stack.empty()) stack.back().height = std::max(stack.back().height, done.height + 1);
        }
      }
    }
    return true;
  }

  // After an error: unlink every object, so that neither a cycle nor a long chain remains
  // when the parser's references go.
  void BreakLinks() {
    // containers_ still owns each object while the links are cleared, so dropping a link does not
    // set off a chain of destructors. Afterwards the objects go one by one with the vector.
    for (Container& c : containers_) {
      c.object->members.clear();
      c.object->elements.clear();
    }
  }

  struct Library {
    std::string name;
    std::size_t offset;
  };

  std::span<const std::uint8_t> in_;
  // A reference to the caller's limits, not a copy.
  const Limits& limits_;
  std::size_t pos_ = 0;
  // The name used for errors outside any Scope, such as an unknown record type at the top level.
  const char* record_ = "stream";
  std::optional<Error> error_;

  std::int32_t rootId_ = 0;
  // One null object shared by the null slots and by the placeholders of unresolved references. It
  // must not be changed after construction, or all of those slots would change with it.
  std::shared_ptr<Object> null_ = std::make_shared<Object>();
  std::map<std::int32_t, Defined> defined_;
  std::map<std::int32_t, Library> libraries_;
  // Keyed by the object id of the class record. The layouts are shared by pointer, so many
  // ClassWithId records can use one without copying it.
  std::map<std::int32_t, std::shared_ptr<const ClassMeta>> metas_;
  // Keyed by class name and library name; only layouts whose record stated the member types are
  // entered.
  std::map<std::pair<std::string, std::string>, std::shared_ptr<const ClassMeta>> typedClasses_;
  std::vector<Fixup> fixups_;
  // Holds each class, string array and object array in the order they were made, whether or not
  // the root reaches them.
  std::vector<Container> containers_;

  std::size_t records_ = 0;
  std::size_t objects_ = 0;
  std::size_t memory_ = 0;
};

}  // namespace

// Returns either the root object or the first error, not a partial graph. The parser lives only
// for this call, and a returned root keeps the objects it reaches alive.
std::variant<ObjectRef, Error> Read(std::span<const std::uint8_t> bytes, const Limits& limits) {
  Parser parser(bytes, limits);
  return parser.Run();
}

}  // namespace orv::nrbf
