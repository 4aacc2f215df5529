// The direct codec of the save record. The encoder lays the record out exactly as the generic
// writer does (root class, its library, enumeration values inline, arrays and lists after the
// root in the order they are first referenced, one id counter), with the root's class record
// built once for the whole program. The decoder reads the records in one pass into a flat
// table of ids and resolves references at the end; anything it does not cover, and every
// problem, sends the file to the generic reader, which accepts it or names the problem, so
// both ways answer alike.

#include "save/SaveCodec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstring>
#include <memory>
#include <string_view>

#include "save/nrbf/Format.h"
#include "save/nrbf/Nrbf.h"

namespace orv {

namespace {

using Kind = SaveMember::Kind;
using namespace nrbf::detail;

constexpr std::int32_t kLibraryId = 2;  // the root takes 1, its library the next id
constexpr std::uint8_t kPrimitive = 0, kString = 1, kSystemClass = 3, kClass = 4, kStringArray = 6,
                       kPrimitiveArray = 7;
constexpr std::uint8_t kBool = 1, kInt32 = 8, kSingle = 11;

// A member's declared type as the game writes it.
struct Declared {
  std::uint8_t type = 0;
  std::uint8_t primitive = 0;  // Primitive and PrimitiveArray
  std::string className;       // SystemClass and Class
};

Declared DeclaredOf(const SaveMember& s) {
  switch (s.kind) {
    case Kind::Int:
      return {kPrimitive, kInt32, {}};
    case Kind::Float:
      return {kPrimitive, kSingle, {}};
    case Kind::Bool:
      return {kPrimitive, kBool, {}};
    case Kind::String:
      return {kString, 0, {}};
    case Kind::IntArray:
      return {kPrimitiveArray, kInt32, {}};
    case Kind::FloatArray:
    case Kind::AlwaysNull:
      return {kPrimitiveArray, kSingle, {}};
    case Kind::BoolArray:
      return {kPrimitiveArray, kBool, {}};
    case Kind::StringArray:
      return {kStringArray, 0, {}};
    case Kind::IntList:
      return {kSystemClass, 0, nrbf::kInt32ListClass};
    case Kind::Enum:
      return {kClass, 0, s.enumClass};
    case Kind::EnumArray:
      return {kClass, 0, std::string(s.enumClass) + "[]"};
  }
  return {};
}

void PutLps(std::vector<std::uint8_t>& out, std::string_view s) {
  LengthPrefix(s.size(), [&out](std::uint8_t b) { out.push_back(b); });
  out.insert(out.end(), s.begin(), s.end());
}

void PutI32(std::vector<std::uint8_t>& out, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

// What every file shares: the declared types, and the root's class record from its id to its
// library id.
struct Layout {
  std::array<Declared, kSaveMemberCount> declared;
  std::vector<std::uint8_t> rootRecord;
  // From each member, the run of Int, Float and Bool members that follows in wire order: where
  // it ends (the member itself when it is none of them) and the bytes its values take.
  std::array<std::uint16_t, kSaveMemberCount> scalarsEnd{}, scalarsBytes{};
};

// The bytes a member's value takes in the root when it is a fixed-size number, else 0.
std::size_t ScalarBytes(Kind k) {
  return k == Kind::Int || k == Kind::Float ? 4 : k == Kind::Bool ? 1 : 0;
}

const Layout& TheLayout() {
  static const Layout layout = [] {
    Layout l;
    const auto members = SaveMembers();
    for (std::size_t i = 0; i < members.size(); ++i) l.declared[i] = DeclaredOf(members[i]);
    for (std::size_t i = members.size(); i-- > 0;) {
      const std::size_t bytes = ScalarBytes(members[i].kind);
      const bool next = bytes && i + 1 < members.size();
      l.scalarsEnd[i] = static_cast<std::uint16_t>(!bytes ? i : next ? l.scalarsEnd[i + 1] : i + 1);
      l.scalarsBytes[i] = static_cast<std::uint16_t>(bytes + (next ? l.scalarsBytes[i + 1] : 0));
    }
    auto& r = l.rootRecord;
    r.push_back(kClassWithMembersAndTypes);
    PutI32(r, 1);
    PutLps(r, "SaveData");
    PutI32(r, static_cast<std::int32_t>(members.size()));
    for (const SaveMember& m : members) PutLps(r, m.name);
    for (const Declared& d : l.declared) r.push_back(d.type);
    for (const Declared& d : l.declared) {
      if (d.type == kPrimitive || d.type == kPrimitiveArray) r.push_back(d.primitive);
      if (d.type == kSystemClass || d.type == kClass) PutLps(r, d.className);
      if (d.type == kClass) PutI32(r, kLibraryId);
    }
    PutI32(r, kLibraryId);
    return l;
  }();
  return layout;
}

// The bits the generic path writes for a float, which holds it as a double on the way.
std::uint32_t SingleBits(float f) {
  const double d = f;
  const float back = static_cast<float>(d);
  std::uint32_t bits = 0;
  std::memcpy(&bits, &back, sizeof bits);
  return bits;
}

// Whether text is well-formed UTF-8, eight ASCII bytes at a time until the first that is not.
bool ValidUtf8(std::string_view s) {
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, s.data() + i, sizeof word);
    if (word & 0x8080808080808080ull) break;
  }
  while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  return i == s.size() || FirstBadUtf8(s.substr(i)) == std::string_view::npos;
}

// ---------------------------------------------------------------- encoder

class Encoder {
 public:
  Encoder(const SaveData& d, const std::string& library) : d_(d), library_(library) {}

  std::vector<std::uint8_t> Run() {
    const Layout& layout = TheLayout();
    const auto members = SaveMembers();
    // Written into a buffer kept between saves and left as the last one left it: zeroing the
    // bound first cost more than writing the file.
    Scratch& scratch = TheScratch();
    const std::size_t bound = Bound(layout);
    if (scratch.size < bound) {
      scratch.bytes.reset();
      scratch.bytes = std::make_unique_for_overwrite<std::uint8_t[]>(bound);
      scratch.size = bound;
    }
    std::uint8_t* const start = scratch.bytes.get();
    p_ = start;
    // SerializationHeader: root 1, header -1, version 1.0.
    static constexpr std::uint8_t kHeader[] = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,
                                               1, 0, 0, 0, 0, 0,    0,    0};
    Raw(kHeader, sizeof kHeader);
    U8(kBinaryLibrary);
    I32(kLibraryId);
    Lps(library_);
    next_ = 3;
    Raw(layout.rootRecord.data(), layout.rootRecord.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
      const SaveMember& s = members[i];
      const SaveData::Value& v = d_.At(i);
      switch (s.kind) {
        case Kind::Int:
          I32(std::get<int>(v));
          break;
        case Kind::Float:
          U32(SingleBits(std::get<float>(v)));
          break;
        case Kind::Bool:
          U8(std::get<bool>(v) ? 1 : 0);
          break;
        case Kind::String:
          String(std::get<std::string>(v));
          break;
        case Kind::Enum:
          Enum(s.enumClass, std::get<int>(v));
          break;
        case Kind::AlwaysNull:
          U8(kObjectNull);
          break;
        default:  // arrays and lists: referenced now, written after the root
          U8(kMemberReference);
          queue_.push_back({i, false, next_});
          I32(next_++);
          break;
      }
    }
    for (std::size_t q = 0; q < queue_.size(); ++q) Deferred(queue_[q]);
    U8(kMessageEnd);
    return std::vector<std::uint8_t>(start, p_);
  }

 private:
  struct Queued {
    std::size_t member;
    bool listItems;  // the _items array of a list member, else the member's own record
    std::int32_t id;
  };

  // At least what the file takes: a bad UTF-8 byte becomes three.
  std::size_t Bound(const Layout& layout) const {
    std::size_t n = 64 + layout.rootRecord.size() + 3 * library_.size();
    const auto members = SaveMembers();
    auto text = [](const std::string& s) { return 16 + 3 * s.size(); };
    for (std::size_t i = 0; i < members.size(); ++i) {
      const SaveData::Value& v = d_.At(i);
      n += 32;
      switch (members[i].kind) {
        case Kind::String:
          n += text(std::get<std::string>(v));
          break;
        case Kind::IntArray:
          n += 4 * std::get<SaveData::Ints>(v).size();
          break;
        case Kind::IntList:
          n += 256 + 8 * std::get<SaveData::Ints>(v).size() + 16;
          break;
        case Kind::Enum:
          n += 64 + std::strlen(members[i].enumClass);
          break;
        case Kind::EnumArray:
          n +=
              128 + 2 * std::strlen(members[i].enumClass) + 16 * std::get<SaveData::Ints>(v).size();
          break;
        case Kind::FloatArray:
          n += 4 * std::get<SaveData::Floats>(v).size();
          break;
        case Kind::BoolArray:
          n += std::get<SaveData::Bools>(v).size();
          break;
        case Kind::StringArray:
          for (const auto& s : std::get<SaveData::Strings>(v)) n += s ? text(*s) : 1;
          break;
        default:
          break;
      }
    }
    return n;
  }

  void U8(std::uint8_t v) { *p_++ = v; }
  void U32(std::uint32_t u) {
    p_[0] = static_cast<std::uint8_t>(u);
    p_[1] = static_cast<std::uint8_t>(u >> 8);
    p_[2] = static_cast<std::uint8_t>(u >> 16);
    p_[3] = static_cast<std::uint8_t>(u >> 24);
    p_ += 4;
  }
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  void Raw(const void* data, std::size_t n) {
    if (n) std::memcpy(p_, data, n);
    p_ += n;
  }
  void Lps(std::string_view s) {
    std::string fixed;
    if (!ValidUtf8(s)) {
      fixed = ToValidUtf8(s);
      s = fixed;
    }
    LengthPrefix(s.size(), [this](std::uint8_t b) { U8(b); });
    Raw(s.data(), s.size());
  }

  void String(const std::string& s) {
    U8(kBinaryObjectString);
    I32(next_++);
    Lps(s);
  }

  // An enumeration value inline: its class record the first time, ClassWithId after.
  void Enum(const char* className, std::int32_t value) {
    const std::int32_t id = -(next_++);
    std::int32_t meta = 0;
    if (className == lastEnum_) {
      meta = lastMeta_;
    } else {
      for (const auto& e : enums_) {
        if (std::strcmp(e.first, className) == 0) meta = e.second;
      }
    }
    if (meta != 0) {
      U8(kClassWithId);
      I32(id);
      I32(meta);
    } else {
      meta = id;
      enums_.emplace_back(className, id);
      U8(kClassWithMembersAndTypes);
      I32(id);
      Lps(className);
      I32(1);
      Lps("value__");
      U8(kPrimitive);
      U8(kInt32);
      I32(kLibraryId);
    }
    lastEnum_ = className;
    lastMeta_ = meta;
    I32(value);
  }

  void IntArrayRecord(std::int32_t id, const int* data, std::size_t n, std::size_t capacity) {
    U8(kArraySinglePrimitive);
    I32(id);
    I32(static_cast<std::int32_t>(capacity));
    U8(kInt32);
    if constexpr (std::endian::native == std::endian::little) {
      Raw(data, n * sizeof(int));
    } else {
      for (std::size_t k = 0; k < n; ++k) I32(data[k]);
    }
    const std::size_t pad = (capacity - n) * sizeof(int);
    std::memset(p_, 0, pad);
    p_ += pad;
  }

  void Deferred(const Queued& q) {
    const SaveMember& s = SaveMembers()[q.member];
    const SaveData::Value& v = d_.At(q.member);
    switch (s.kind) {
      case Kind::IntArray: {
        const auto& a = std::get<SaveData::Ints>(v);
        IntArrayRecord(q.id, a.data(), a.size(), a.size());
        break;
      }
      case Kind::FloatArray: {
        const auto& a = std::get<SaveData::Floats>(v);
        U8(kArraySinglePrimitive);
        I32(q.id);
        I32(static_cast<std::int32_t>(a.size()));
        U8(kSingle);
        for (float f : a) U32(SingleBits(f));
        break;
      }
      case Kind::BoolArray: {
        const auto& a = std::get<SaveData::Bools>(v);
        U8(kArraySinglePrimitive);
        I32(q.id);
        I32(static_cast<std::int32_t>(a.size()));
        U8(kBool);
        for (bool b : a) U8(b ? 1 : 0);
        break;
      }
      case Kind::StringArray: {
        const auto& a = std::get<SaveData::Strings>(v);
        U8(kArraySingleString);
        I32(q.id);
        I32(static_cast<std::int32_t>(a.size()));
        std::size_t k = 0;
        while (k < a.size()) {
          if (a[k]) {
            String(*a[k++]);
            continue;
          }
          std::size_t run = 0;
          while (k < a.size() && !a[k]) ++k, ++run;
          NullRun(
              run, [this](std::uint8_t b) { U8(b); }, [this](std::int32_t v) { I32(v); });
        }
        break;
      }
      case Kind::IntList: {
        const auto& a = std::get<SaveData::Ints>(v);
        if (q.listItems) {
          // The capacity adding one by one gives: 0, then 4, doubling.
          std::size_t capacity = a.empty() ? 0 : 4;
          while (capacity < a.size()) capacity *= 2;
          IntArrayRecord(q.id, a.data(), a.size(), capacity);
          break;
        }
        if (listMeta_ != 0) {
          U8(kClassWithId);
          I32(q.id);
          I32(listMeta_);
        } else {
          listMeta_ = q.id;
          U8(kSystemClassWithMembersAndTypes);
          I32(q.id);
          Lps(nrbf::kInt32ListClass);
          I32(3);
          Lps("_items");
          Lps("_size");
          Lps("_version");
          static constexpr std::uint8_t kTypes[] = {kPrimitiveArray, kPrimitive, kPrimitive,
                                                    kInt32,          kInt32,     kInt32};
          Raw(kTypes, sizeof kTypes);
        }
        U8(kMemberReference);
        queue_.push_back({q.member, true, next_});
        I32(next_++);
        I32(static_cast<std::int32_t>(a.size()));
        I32(0);  // _version
        break;
      }
      case Kind::EnumArray: {
        const auto& a = std::get<SaveData::Ints>(v);
        U8(kBinaryArray);
        I32(q.id);
        U8(0);  // single
        I32(1);
        I32(static_cast<std::int32_t>(a.size()));
        U8(kClass);
        Lps(s.enumClass);
        I32(kLibraryId);
        for (int x : a) Enum(s.enumClass, x);
        break;
      }
      default:
        break;
    }
  }

  struct Scratch {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t size = 0;
  };
  static Scratch& TheScratch() {
    thread_local Scratch scratch;
    return scratch;
  }

  const SaveData& d_;
  const std::string& library_;
  std::uint8_t* p_ = nullptr;
  std::int32_t next_ = 1;
  std::vector<Queued> queue_;
  std::vector<std::pair<const char*, std::int32_t>> enums_;  // class -> first record id
  const char* lastEnum_ = nullptr;
  std::int32_t lastMeta_ = 0;
  std::int32_t listMeta_ = 0;
};

// ---------------------------------------------------------------- decoder

class Decoder {
 public:
  explicit Decoder(std::span<const std::uint8_t> in)
      : in_(in.data()),
        n_(in.size()),
        scratch_(TheScratch()),
        slots_(scratch_.slots),
        libraries_(scratch_.libraries),
        order_(scratch_.order),
        elements_(scratch_.elements),
        enumValues_(scratch_.enumValues) {
    libraries_.clear();
    order_.clear();
    elements_.clear();
    enumValues_.clear();
  }

  // Sets every value of d, which may hold those of an earlier record; false when the file is
  // left to the generic reader (d is then partly set).
  bool Run(SaveData& d) {
    out_ = &d;
    if (n_ > kDirectMaxBytes) return false;
    bound_ = n_ / 4 + 16;
    // The tables of the last decode on this thread are reused: only the ids it filed are
    // cleared, so a decode neither allocates them nor wipes them whole.
    positive_ = &scratch_.positive;
    negative_ = &scratch_.negative;
    if (positive_->size() < bound_ + 1) {
      positive_->resize(bound_ + 1, 0);
      negative_->resize(bound_ + 1, 0);
    }
    slots_.clear();
    slots_.push_back({});         // index 0: no object
    slots_.push_back({K::Enum});  // index 1: every enumeration value, which holds nothing
    const bool ok = Header() && Records() && Resolve(d);
    std::fill_n(positive_->begin(), highest_ + 1, 0);
    std::fill_n(negative_->begin(), lowest_ + 1, 0);
    return ok;
  }

 private:
  enum class K : std::uint8_t { None, String, Primitives, Strings, List, Enums, Enum, Root };
  // An object read, by its index in slots_; a and b by kind: String offset and length,
  // Primitives offset and count (elem the type), Strings and Enums start and count in
  // elements_ / enumValues_, List the _items reference (0 for null) and _size.
  struct Slot {
    K kind = K::None;
    std::uint8_t elem = 0;
    std::uint32_t a = 0, b = 0;
  };
  // A string array element or a root member value before references are resolved.
  struct Ref {
    // Set: a number, already made in the record as it was read.
    enum What : std::uint8_t { Absent, Null, Inline, Id, Set } what = Absent;
    std::uint32_t a = 0, b = 0;  // Inline: string offset and length, or the int value; Id: a
    std::int32_t id = 0;
  };

  // ---- bytes

  std::size_t Left() const { return n_ - pos_; }
  bool U8(std::uint8_t& v) {
    if (pos_ >= n_) return false;
    v = in_[pos_++];
    return true;
  }
  bool U32(std::uint32_t& v) {
    if (Left() < 4) return false;
    v = std::uint32_t(in_[pos_]) | std::uint32_t(in_[pos_ + 1]) << 8 |
        std::uint32_t(in_[pos_ + 2]) << 16 | std::uint32_t(in_[pos_ + 3]) << 24;
    pos_ += 4;
    return true;
  }
  bool I32(std::int32_t& v) {
    std::uint32_t u = 0;
    if (!U32(u)) return false;
    v = static_cast<std::int32_t>(u);
    return true;
  }
  bool Expect(std::uint8_t want) {
    std::uint8_t b = 0;
    return U8(b) && b == want;
  }
  // A length-prefixed string, checked once for UTF-8; gives its place in the input.
  bool Lps(std::uint32_t& at, std::uint32_t& length) {
    length = 0;
    for (int i = 0;; ++i) {
      std::uint8_t b = 0;
      if (!U8(b)) return false;
      if (i == 4) {
        if (b > 0x07) return false;
        length |= std::uint32_t(b) << 28;
        break;
      }
      length |= std::uint32_t(b & 0x7F) << (7 * i);
      if (!(b & 0x80)) break;
    }
    if (length > nrbf::Limits{}.maxStringBytes || length > Left()) return false;
    const std::string_view text(reinterpret_cast<const char*>(in_ + pos_), length);
    if (!ValidUtf8(text)) return false;
    at = static_cast<std::uint32_t>(pos_);
    pos_ += length;
    return true;
  }
  bool LpsEquals(std::string_view want) {
    std::uint32_t at = 0, length = 0;
    return Lps(at, length) && Text(at, length) == want;
  }
  std::string_view Text(std::uint32_t at, std::uint32_t length) const {
    return {reinterpret_cast<const char*>(in_ + at), length};
  }

  // ---- ids

  std::uint32_t* IdSlot(std::int32_t id) {
    if (id > 0 && static_cast<std::size_t>(id) <= bound_)
      return &(*positive_)[static_cast<std::size_t>(id)];
    if (id < 0 && id != INT32_MIN && static_cast<std::size_t>(-id) <= bound_)
      return &(*negative_)[static_cast<std::size_t>(-id)];
    return nullptr;
  }
  // Files a new object under its id; a used id, 0, or one out of the table fails.
  bool Define(std::int32_t id, bool negativeAllowed, Slot s) {
    if (!File(id, negativeAllowed, static_cast<std::uint32_t>(slots_.size()))) return false;
    slots_.push_back(s);
    return true;
  }
  bool File(std::int32_t id, bool negativeAllowed, std::uint32_t slot) {
    if (id < 0 && !negativeAllowed) return false;
    std::uint32_t* at = IdSlot(id);
    if (!at || *at != 0) return false;
    *at = slot;
    if (id > 0) {
      highest_ = std::max(highest_, static_cast<std::size_t>(id));
    } else {
      lowest_ = std::max(lowest_, static_cast<std::size_t>(-id));
    }
    return true;
  }
  const Slot* Find(std::int32_t id) const {
    const std::uint32_t* at = const_cast<Decoder*>(this)->IdSlot(id);
    return at && *at ? &slots_[*at] : nullptr;
  }

  bool Library() {
    std::int32_t id = 0;
    std::uint32_t at = 0, length = 0;
    if (!I32(id) || id == 0 || !Lps(at, length)) return false;
    if (libraries_.size() >= kMaxLibraries ||
        std::find(libraries_.begin(), libraries_.end(), id) != libraries_.end()) {
      return false;
    }
    libraries_.push_back(id);
    return true;
  }
  bool KnownLibrary() {
    std::int32_t id = 0;
    return I32(id) && std::find(libraries_.begin(), libraries_.end(), id) != libraries_.end();
  }
  bool CountElements(std::size_t n) {
    elements_total_ += n;
    return elements_total_ <= kDirectMaxElements;
  }

  // ---- records

  bool Header() {
    std::int32_t headerId = 0, major = 0, minor = 0;
    return Expect(kSerializationHeader) && I32(rootId_) && I32(headerId) && I32(major) &&
           I32(minor) && major == 1 && minor == 0 && rootId_ > 0;
  }

  bool Records() {
    for (;;) {
      std::uint8_t type = 0;
      if (!U8(type)) return false;
      switch (type) {
        case kMessageEnd:
          return Left() == 0;
        case kBinaryLibrary:
          if (!Library()) return false;
          break;
        case kClassWithMembersAndTypes:
          if (SameAsOurRoot()) {
            if (!OurRoot()) return false;
            break;
          }
          if (!TopClass(type)) return false;
          break;
        case kSystemClassWithMembersAndTypes:
          if (!TopClass(type)) return false;
          break;
        case kClassWithId:
          if (!ListWithId()) return false;
          break;
        case kBinaryObjectString: {
          std::int32_t id = 0;
          Slot s{K::String};
          if (!I32(id) || !Lps(s.a, s.b) || !Define(id, false, s)) return false;
          break;
        }
        case kArraySinglePrimitive:
          if (!Primitives()) return false;
          break;
        case kArraySingleString:
          if (!StringArray()) return false;
          break;
        case kBinaryArray:
          if (!EnumArray()) return false;
          break;
        default:
          return false;
      }
    }
  }

  // The root or the first list; any other class is not covered.
  bool TopClass(std::uint8_t type) {
    std::int32_t id = 0;
    std::uint32_t at = 0, length = 0;
    if (!I32(id) || !Lps(at, length)) return false;
    const std::string_view name = Text(at, length);
    if (name == "SaveData") return Root(id, type == kClassWithMembersAndTypes);
    if (type != kSystemClassWithMembersAndTypes || name != nrbf::kInt32ListClass) return false;
    // List<int> as the runtime lays it out: _items, _size, _version.
    static constexpr std::uint8_t kTypes[] = {kPrimitiveArray, kPrimitive, kPrimitive,
                                              kInt32,          kInt32,     kInt32};
    std::int32_t count = 0;
    if (!I32(count) || count != 3 || !LpsEquals("_items") || !LpsEquals("_size") ||
        !LpsEquals("_version") || Left() < sizeof kTypes ||
        std::memcmp(in_ + pos_, kTypes, sizeof kTypes) != 0) {
      return false;
    }
    pos_ += sizeof kTypes;
    return ListValues(id);
  }

  bool ListWithId() {
    std::int32_t id = 0, meta = 0;
    if (!I32(id) || !I32(meta)) return false;
    const Slot* layout = Find(meta);
    if (!layout || layout->kind != K::List) return false;
    return ListValues(id);
  }

  bool ListValues(std::int32_t id) {
    Slot s{K::List};
    std::uint8_t type = 0;
    if (!U8(type)) return false;
    if (type == kMemberReference) {
      std::int32_t items = 0;
      if (!I32(items) || items == 0) return false;
      s.a = static_cast<std::uint32_t>(items);
    } else if (type != kObjectNull) {
      return false;
    }
    std::int32_t size = 0, version = 0;
    if (!I32(size) || !I32(version)) return false;
    s.b = static_cast<std::uint32_t>(size);
    return Define(id, false, s);
  }

  // The root's class record as the game writes it, byte for byte: compared whole.
  bool SameAsOurRoot() const {
    const auto& r = TheLayout().rootRecord;
    return !rootSeen_ && n_ - (pos_ - 1) >= r.size() &&
           std::memcmp(in_ + pos_ - 1, r.data(), r.size()) == 0;
  }
  bool OurRoot() {
    rootSeen_ = true;
    pos_ += TheLayout().rootRecord.size() - 1;
    if (std::find(libraries_.begin(), libraries_.end(), kLibraryId) == libraries_.end()) {
      return false;
    }
    order_.resize(kSaveMemberCount);
    for (std::size_t i = 0; i < kSaveMemberCount; ++i) order_[i] = i;
    if (!Define(1, false, Slot{K::Root})) return false;
    rootId_read_ = 1;
    return OurRootValues();
  }
  bool RootValues() {
    const auto members = SaveMembers();
    for (std::size_t index : order_) {
      if (!RootValue(members[index], values_[index], out_->At(index))) return false;
    }
    return true;
  }
  // The members in the game's order: each run of numbers is read after one check that the
  // input holds it whole.
  bool OurRootValues() {
    const Layout& layout = TheLayout();
    const auto members = SaveMembers();
    std::size_t i = 0;
    while (i < kSaveMemberCount) {
      const std::size_t end = layout.scalarsEnd[i];
      if (end == i || Left() < layout.scalarsBytes[i]) {
        if (!RootValue(members[i], values_[i], out_->At(i))) return false;
        ++i;
        continue;
      }
      for (; i < end; ++i) {
        SaveData::Value& value = out_->At(i);
        switch (members[i].kind) {
          case Kind::Int:
            As<int>(value) = static_cast<int>(Word(pos_));
            pos_ += 4;
            break;
          case Kind::Float:
            As<float>(value) = ToFloat(Word(pos_));
            pos_ += 4;
            break;
          default:  // Bool
            As<bool>(value) = in_[pos_++] != 0;
            break;
        }
        values_[i].what = Ref::Set;
      }
    }
    return true;
  }

  bool Root(std::int32_t id, bool withLibrary) {
    if (rootSeen_) return false;
    rootSeen_ = true;
    const Layout& layout = TheLayout();
    const auto members = SaveMembers();
    std::int32_t count = 0;
    if (!I32(count) || count < 0 || static_cast<std::size_t>(count) > kSaveMemberCount)
      return false;
    const auto n = static_cast<std::size_t>(count);
    std::array<std::uint8_t, kSaveMemberCount> seen{};
    order_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      std::uint32_t at = 0, length = 0;
      if (!Lps(at, length)) return false;
      const std::string_view name = Text(at, length);
      std::size_t index = i;
      if (i >= kSaveMemberCount || name != members[i].name) {
        const auto found = SaveMemberIndex(name);
        if (!found) return false;
        index = *found;
      }
      if (seen[index]++) return false;
      order_[i] = index;
    }
    if (Left() < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
      if (in_[pos_ + i] != layout.declared[order_[i]].type) return false;
    }
    pos_ += n;
    for (std::size_t i = 0; i < n; ++i) {
      const Declared& d = layout.declared[order_[i]];
      if (d.type == kPrimitive || d.type == kPrimitiveArray) {
        if (!Expect(d.primitive)) return false;
      } else if (d.type == kSystemClass || d.type == kClass) {
        if (!LpsEquals(d.className)) return false;
        if (d.type == kClass && !KnownLibrary()) return false;
      }
    }
    if (withLibrary && !KnownLibrary()) return false;
    if (!Define(id, false, Slot{K::Root})) return false;
    rootId_read_ = id;
    return RootValues();
  }

  // A value record, after any libraries before it.
  bool ValueType(std::uint8_t& type) {
    for (;;) {
      if (!U8(type)) return false;
      if (type != kBinaryLibrary) return true;
      if (!Library()) return false;
    }
  }

  // A member's value in the root. Numbers are made in the record at once; the rest are noted
  // in r and made once every record is read.
  bool RootValue(const SaveMember& s, Ref& r, SaveData::Value& value) {
    if (!RootNumber(s, r, value)) return false;
    if (r.what != Ref::Set)
      pending_[pendingCount_++] = static_cast<std::uint16_t>(&r - values_.data());
    return true;
  }
  bool RootNumber(const SaveMember& s, Ref& r, SaveData::Value& value) {
    switch (s.kind) {
      case Kind::Int: {
        std::uint32_t u = 0;
        if (!U32(u)) return false;
        As<int>(value) = static_cast<int>(u);
        r.what = Ref::Set;
        return true;
      }
      case Kind::Float: {
        std::uint32_t u = 0;
        if (!U32(u)) return false;
        As<float>(value) = ToFloat(u);
        r.what = Ref::Set;
        return true;
      }
      case Kind::Bool: {
        std::uint8_t b = 0;
        if (!U8(b)) return false;
        As<bool>(value) = b != 0;
        r.what = Ref::Set;
        return true;
      }
      case Kind::Enum: {
        std::uint8_t type = 0;
        if (!ValueType(type)) return false;
        std::int32_t number = 0;
        if (type == kMemberPrimitiveTyped) {
          if (!Expect(kInt32) || !I32(number)) return false;
        } else if (!EnumRecord(type, number)) {
          return false;
        }
        As<int>(value) = static_cast<int>(number);
        r.what = Ref::Set;
        return true;
      }
      default: {
        std::uint8_t type = 0;
        if (!ValueType(type)) return false;
        if (type == kObjectNull) {
          r.what = Ref::Null;
          return true;
        }
        if (type == kMemberReference) {
          r.what = Ref::Id;
          return I32(r.id) && r.id != 0;
        }
        if (s.kind == Kind::String && type == kBinaryObjectString) {
          std::int32_t id = 0;
          Slot str{K::String};
          if (!I32(id) || !Lps(str.a, str.b) || !Define(id, false, str)) return false;
          r.what = Ref::Inline;
          r.a = str.a;
          r.b = str.b;
          return true;
        }
        return false;
      }
    }
  }

  // An enumeration value written inline: a class of one Int32 member value__.
  bool EnumRecord(std::uint8_t type, std::int32_t& value) {
    std::int32_t id = 0;
    if (type == kClassWithId) {
      std::int32_t meta = 0;
      if (!I32(id) || !I32(meta)) return false;
      // An array's elements all name the same layout: it is looked up once (an id once filed
      // never changes).
      if (meta == 0 || meta != enumMeta_) {
        const Slot* layout = Find(meta);
        if (!layout || layout->kind != K::Enum) return false;
        enumMeta_ = meta;
      }
    } else if (type == kClassWithMembersAndTypes) {
      std::uint32_t at = 0, length = 0;
      std::int32_t count = 0;
      if (!I32(id) || !Lps(at, length) || !I32(count) || count != 1 || !LpsEquals("value__") ||
          !Expect(kPrimitive) || !Expect(kInt32) || !KnownLibrary()) {
        return false;
      }
    } else {
      return false;
    }
    return File(id, true, kEnumSlot) && I32(value);
  }

  bool Length(std::int32_t& length, std::size_t least) {
    return I32(length) && length >= 0 &&
           static_cast<std::size_t>(length) * std::max<std::size_t>(least, 1) <= Left() &&
           CountElements(static_cast<std::size_t>(length));
  }

  bool Primitives() {
    std::int32_t id = 0, length = 0;
    std::uint8_t elem = 0;
    if (!I32(id) || !I32(length) || !U8(elem)) return false;
    if (elem != kInt32 && elem != kSingle && elem != kBool) return false;
    const std::size_t size = elem == kBool ? 1 : 4;
    if (length < 0 || static_cast<std::size_t>(length) * size > Left() ||
        !CountElements(static_cast<std::size_t>(length))) {
      return false;
    }
    Slot s{K::Primitives, elem, static_cast<std::uint32_t>(pos_),
           static_cast<std::uint32_t>(length)};
    pos_ += size * static_cast<std::size_t>(length);
    return Define(id, false, s);
  }

  bool StringArray() {
    std::int32_t id = 0, length = 0;
    if (!I32(id) || !Length(length, 1)) return false;
    const auto n = static_cast<std::size_t>(length);
    Slot s{K::Strings, 0, static_cast<std::uint32_t>(elements_.size()),
           static_cast<std::uint32_t>(n)};
    // Defined before its elements, as the generic reader files it.
    if (!Define(id, false, s)) return false;
    std::size_t have = 0;
    while (have < n) {
      std::uint8_t type = 0;
      if (!ValueType(type)) return false;
      Ref r;
      std::size_t count = 1;
      switch (type) {
        case kBinaryObjectString: {
          std::int32_t sid = 0;
          Slot str{K::String};
          if (!I32(sid) || !Lps(str.a, str.b) || !Define(sid, false, str)) return false;
          r = {Ref::Inline, str.a, str.b, 0};
          break;
        }
        case kMemberReference:
          if (!I32(r.id) || r.id == 0) return false;
          r.what = Ref::Id;
          break;
        case kObjectNull:
          r.what = Ref::Null;
          break;
        case kObjectNullMultiple256: {
          std::uint8_t c = 0;
          if (!U8(c) || c == 0) return false;
          count = c;
          r.what = Ref::Null;
          break;
        }
        case kObjectNullMultiple: {
          std::int32_t c = 0;
          if (!I32(c) || c <= 0) return false;
          count = static_cast<std::size_t>(c);
          r.what = Ref::Null;
          break;
        }
        default:
          return false;
      }
      if (count > n - have) return false;
      if (count == 1) {
        elements_.push_back(r);
      } else {
        elements_.insert(elements_.end(), count, r);
      }
      have += count;
    }
    return true;
  }

  // An array of enumeration values: a single BinaryArray of class elements.
  bool EnumArray() {
    std::int32_t id = 0, rank = 0, length = 0;
    std::uint8_t arrayType = 0;
    std::uint32_t at = 0, nameLength = 0;
    if (!I32(id) || !U8(arrayType) || arrayType != 0 || !I32(rank) || rank != 1 ||
        !Length(length, 5) || !Expect(kClass) || !Lps(at, nameLength) || !KnownLibrary()) {
      return false;
    }
    const auto n = static_cast<std::size_t>(length);
    Slot s{K::Enums, 0, static_cast<std::uint32_t>(enumValues_.size()),
           static_cast<std::uint32_t>(n)};
    if (!Define(id, false, s)) return false;
    for (std::size_t k = 0; k < n; ++k) {
      std::uint8_t type = 0;
      std::int32_t value = 0;
      if (!ValueType(type) || !EnumRecord(type, value)) return false;
      enumValues_.push_back(static_cast<int>(value));
    }
    return true;
  }

  // ---- after the last record

  const Slot* Target(std::int32_t id, K kind, std::uint8_t elem = 0) const {
    const Slot* s = Find(id);
    if (!s || s->kind != kind || (kind == K::Primitives && s->elem != elem)) return nullptr;
    return s;
  }

  // The little-endian word at a place in the input.
  std::uint32_t Word(std::size_t at) const {
    const std::uint8_t* p = in_ + at;
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
  }
  void Ints(SaveData::Ints& out, const Slot& s, std::size_t count) const {
    out.resize(count);
    if constexpr (std::endian::native == std::endian::little) {
      if (count) std::memcpy(out.data(), in_ + s.a, count * sizeof(int));
    } else {
      for (std::size_t k = 0; k < count; ++k) out[k] = static_cast<int>(Word(s.a + 4 * k));
    }
  }
  static float ToFloat(std::uint32_t bits) {
    float f = 0;
    std::memcpy(&f, &bits, sizeof f);
    const double d = f;  // as the generic path holds it
    return static_cast<float>(d);
  }

  // Sets every value of d not set yet: what the file says, or the member's default.
  bool Resolve(SaveData& d) {
    if (!rootSeen_ || rootId_read_ != rootId_) return false;
    // Every reference of the file must name an object of the kind its place expects.
    for (const Ref& e : elements_) {
      if (e.what == Ref::Id && !Target(e.id, K::String)) return false;
    }
    for (const Slot& s : slots_) {
      if (s.kind == K::List && s.a != 0 &&
          !Target(static_cast<std::int32_t>(s.a), K::Primitives, kInt32)) {
        return false;
      }
    }
    const auto members = SaveMembers();
    // The members the root does not have (a root has each member at most once).
    if (order_.size() < kSaveMemberCount) {
      for (std::size_t i = 0; i < kSaveMemberCount; ++i) {
        if (values_[i].what == Ref::Absent) d.At(i) = SaveData::DefaultOf(i);
      }
    }
    for (std::size_t k = 0; k < pendingCount_; ++k) {
      const std::size_t i = pending_[k];
      if (!Member(members[i], values_[i], d.At(i))) return false;
    }
    return true;
  }

  // The value as a T. The record is reused, so the value may hold the one of the record
  // before: when it is a T already it is kept, with the memory it holds, to be overwritten.
  template <class T>
  static T& As(SaveData::Value& v) {
    if (T* p = std::get_if<T>(&v)) return *p;
    return v.emplace<T>();
  }

  bool Member(const SaveMember& s, const Ref& r, SaveData::Value& value) const {
    switch (s.kind) {
      case Kind::String: {
        auto& v = As<std::string>(value);
        if (r.what == Ref::Null) {
          v.clear();
        } else if (r.what == Ref::Inline) {
          v.assign(Text(r.a, r.b));
        } else {
          const Slot* t = Target(r.id, K::String);
          if (!t) return false;
          v.assign(Text(t->a, t->b));
        }
        return true;
      }
      case Kind::AlwaysNull:
        value.emplace<std::monostate>();
        return r.what == Ref::Null || Target(r.id, K::Primitives, kSingle);
      default:
        break;
    }
    // Arrays and lists: null reads as empty.
    switch (s.kind) {
      case Kind::IntArray: {
        auto& v = As<SaveData::Ints>(value);
        if (r.what == Ref::Null) {
          v.clear();
          return true;
        }
        const Slot* t = Target(r.id, K::Primitives, kInt32);
        if (!t) return false;
        Ints(v, *t, t->b);
        return true;
      }
      case Kind::FloatArray: {
        auto& v = As<SaveData::Floats>(value);
        v.clear();
        if (r.what == Ref::Null) return true;
        const Slot* t = Target(r.id, K::Primitives, kSingle);
        if (!t) return false;
        v.resize(t->b);
        for (std::size_t k = 0; k < v.size(); ++k) v[k] = ToFloat(Word(t->a + 4 * k));
        return true;
      }
      case Kind::BoolArray: {
        auto& v = As<SaveData::Bools>(value);
        v.clear();
        if (r.what == Ref::Null) return true;
        const Slot* t = Target(r.id, K::Primitives, kBool);
        if (!t) return false;
        // All false at once, then the bytes that are not 0 set one by one, skipping eight
        // zero bytes at a time: copying bit by bit is slow, and most of the game's flags are
        // off.
        v.assign(t->b, false);
        std::size_t k = 0;
        for (; k + 8 <= t->b; k += 8) {
          std::uint64_t word = 0;
          std::memcpy(&word, in_ + t->a + k, sizeof word);
          if (!word) continue;
          for (std::size_t j = k; j < k + 8; ++j) {
            if (in_[t->a + j]) v[j] = true;
          }
        }
        for (; k < t->b; ++k) {
          if (in_[t->a + k]) v[k] = true;
        }
        return true;
      }
      case Kind::StringArray: {
        auto& v = As<SaveData::Strings>(value);
        if (r.what == Ref::Null) {
          v.clear();
          return true;
        }
        const Slot* t = Target(r.id, K::Strings);
        if (!t) return false;
        // Each element overwritten in place: a string kept from the record before keeps its
        // memory.
        v.resize(t->b);
        for (std::size_t k = 0; k < t->b; ++k) {
          const Ref& e = elements_[t->a + k];
          std::optional<std::string>& out = v[k];
          if (e.what == Ref::Null) {
            out.reset();
            continue;
          }
          std::string_view text;
          if (e.what == Ref::Inline) {
            text = Text(e.a, e.b);
          } else {
            const Slot* str = Target(e.id, K::String);
            text = Text(str->a, str->b);
          }
          if (out) {
            out->assign(text);
          } else {
            out.emplace(text);
          }
        }
        return true;
      }
      case Kind::IntList: {
        auto& v = As<SaveData::Ints>(value);
        if (r.what == Ref::Null) {
          v.clear();
          return true;
        }
        const Slot* t = Target(r.id, K::List);
        if (!t || t->a == 0) return false;
        const Slot* items = Target(static_cast<std::int32_t>(t->a), K::Primitives, kInt32);
        const auto size = static_cast<std::int32_t>(t->b);
        if (!items || size < 0 || static_cast<std::uint32_t>(size) > items->b) return false;
        Ints(v, *items, static_cast<std::size_t>(size));
        return true;
      }
      case Kind::EnumArray: {
        auto& v = As<SaveData::Ints>(value);
        if (r.what == Ref::Null) {
          v.clear();
          return true;
        }
        const Slot* t = Target(r.id, K::Enums);
        if (!t) return false;
        v.assign(enumValues_.begin() + t->a, enumValues_.begin() + t->a + t->b);
        return true;
      }
      default:
        return false;
    }
  }

  const std::uint8_t* in_;
  std::size_t n_;
  SaveData* out_ = nullptr;
  std::size_t pos_ = 0;
  std::size_t bound_ = 0;
  std::int32_t rootId_ = 0;
  std::int32_t rootId_read_ = 0;
  bool rootSeen_ = false;
  std::size_t elements_total_ = 0;

  // What a decode works in, kept per thread so that the next decode finds it allocated.
  struct Scratch {
    std::vector<std::uint32_t> positive, negative;  // id -> index in slots_ (0: none)
    std::vector<Slot> slots;
    std::vector<std::int32_t> libraries;
    std::vector<std::size_t> order;
    std::vector<Ref> elements;
    std::vector<int> enumValues;
  };
  static Scratch& TheScratch() {
    thread_local Scratch scratch;
    return scratch;
  }
  Scratch& scratch_;
  std::vector<std::uint32_t>* positive_ = nullptr;
  std::vector<std::uint32_t>* negative_ = nullptr;
  std::size_t highest_ = 0, lowest_ = 0;  // the entries to clear when done
  std::int32_t enumMeta_ = 0;             // the last layout id an enumeration value named
  static constexpr std::uint32_t kEnumSlot = 1;
  std::vector<Slot>& slots_;
  static constexpr std::size_t kMaxLibraries = 64;  // more are read the generic way
  std::vector<std::int32_t>& libraries_;
  std::vector<std::size_t>& order_;  // root member position -> record index
  std::array<Ref, kSaveMemberCount> values_{};
  // The members whose root values are references, nulls or inline strings, made after the
  // last record.
  std::array<std::uint16_t, kSaveMemberCount> pending_;
  std::size_t pendingCount_ = 0;
  std::vector<Ref>& elements_;
  std::vector<int>& enumValues_;
};

}  // namespace

std::vector<std::uint8_t> EncodeSaveData(const SaveData& d, const std::string& library) {
  // Without a library the game's types are written as system classes: the generic way.
  if (library.empty()) return EncodeSaveDataGeneric(d, library);
  return Encoder(d, library).Run();
}

std::optional<SaveData> DecodeSaveDataDirect(std::span<const std::uint8_t> bytes) {
  SaveData d{SaveData::Reused{}};
  if (!Decoder(bytes).Run(d)) return std::nullopt;
  return d;
}

Result<SaveData> DecodeSaveData(std::span<const std::uint8_t> bytes) {
  SaveData d{SaveData::Reused{}};
  if (Decoder(bytes).Run(d)) return d;
  return DecodeSaveDataGeneric(bytes);
}

}  // namespace orv
