#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/FieldList.h"
#include "save/SaveData.h"
#include "save/SavedFields.h"

namespace orv {

// How a field's type is held in its member: enumerations as their ints, names as strings
// that may be null (a null name reads as empty); everything else as it is.
template <class T>
struct MemberOf {
  using type = T;
  static const T& To(const T& x) { return x; }
  static const T& From(const T& x) { return x; }
};
template <class E>
requires std::is_enum_v<E>
struct MemberOf<E> {
  using type = int;
  static int To(E e) { return static_cast<int>(e); }
  static E From(int i) { return static_cast<E>(i); }
};
template <class E>
requires std::is_enum_v<E>
struct MemberOf<std::vector<E>> {
  using type = std::vector<int>;
  static type To(const std::vector<E>& v) {
    type out;
    out.reserve(v.size());
    for (E e : v) out.push_back(static_cast<int>(e));
    return out;
  }
  static std::vector<E> From(const type& v) {
    std::vector<E> out;
    out.reserve(v.size());
    for (int i : v) out.push_back(static_cast<E>(i));
    return out;
  }
};
template <>
struct MemberOf<std::vector<std::string>> {
  using type = SaveData::Strings;
  static type To(const std::vector<std::string>& v) { return {v.begin(), v.end()}; }
  static std::vector<std::string> From(const type& v) {
    std::vector<std::string> out;
    out.reserve(v.size());
    for (const auto& name : v) out.push_back(name.value_or(""));
    return out;
  }
};

// A visitor of the fields that have a save member: Self::Member(name, field, saved) is
// called for each of them, and the rest are passed over.
template <class Self>
class SavedFieldVisitor {
 public:
  template <class N, class T, class... Options>
  void operator()(const N& name, T& field, const Options&... options) {
    (Pick(name, field, options), ...);
  }

 private:
  template <class N, class T, class O>
  void Pick(const N&, T&, const O&) {}
  template <class N, class T, class L, class S>
  void Pick(const N& name, T& field, const field::SavedAs<L, S>& saved) {
    static_cast<Self&>(*this).Member(name, field, saved);
  }
};

// The record's slot of each member, in the order the fields are visited. The fields are
// visited in the same order every time and name their members with the same literals, so a
// slot is looked up by name once per thread and then found by position and pointer; a name
// at a position that differs (another set of fields) is looked up again.
class MemberSlots {
 public:
  template <class T, class D>  // D: SaveData or const SaveData
  auto& Of(D& d, const char* member) {
    std::vector<Slot>& slots = Slots();
    if (k_ < slots.size() && slots[k_].member == member) {
      if (auto* p = std::get_if<T>(&d.At(slots[k_].index))) {
        ++k_;
        return *p;
      }
    }
    auto& value = d.template Get<T>(member);  // stops the program on a member not there
    const Slot slot{member, *SaveMemberIndex(member)};
    if (k_ < slots.size()) {
      slots[k_] = slot;
    } else {
      slots.push_back(slot);
    }
    ++k_;
    return value;
  }

 private:
  struct Slot {
    const char* member;
    std::size_t index;
  };
  static std::vector<Slot>& Slots() {
    thread_local std::vector<Slot> slots;
    return slots;
  }
  std::size_t k_ = 0;
};

// Copies the fields into the record.
class SaveBuild : public SavedFieldVisitor<SaveBuild> {
 public:
  explicit SaveBuild(SaveData& d) : d_(d) {}
  template <class N, class T, class L, class S>
  void Member(const N&, T& field, const field::SavedAs<L, S>& saved) {
    slots_.Of<typename MemberOf<T>::type>(d_, saved.member) = MemberOf<T>::To(saved.store(field));
  }

 private:
  SaveData& d_;
  MemberSlots slots_;
};

// Copies the record back into the fields.
class SaveRestore : public SavedFieldVisitor<SaveRestore> {
 public:
  explicit SaveRestore(const SaveData& d) : d_(d) {}
  template <class N, class T, class L, class S>
  void Member(const N&, T& field, const field::SavedAs<L, S>& saved) {
    field = saved.load(MemberOf<T>::From(slots_.Of<typename MemberOf<T>::type>(d_, saved.member)));
  }

 private:
  const SaveData& d_;
  MemberSlots slots_;
};

// Lists which field holds which member, and whether the field's type fits the member's kind.
class SaveOwners : public SavedFieldVisitor<SaveOwners> {
 public:
  struct Owner {
    std::string member;
    std::string field;
    bool kindFits = false;
  };
  std::vector<Owner> owners;

  template <class N, class T, class L, class S>
  void Member(const N& name, T&, const field::SavedAs<L, S>& saved) {
    const auto index = SaveMemberIndex(saved.member);
    const bool fits =
        index && std::holds_alternative<typename MemberOf<T>::type>(blank_.At(*index));
    owners.push_back({saved.member, std::string(name), fits});
  }

 private:
  SaveData blank_;
};

}  // namespace orv
