#pragma once

namespace orv {

// Each manager lists its fields once, beside them:
//
//   template <class V>
//   void Fields(V& v) {
//     v("LoanManager.LeftOverDebt", LeftOverDebt, Reset(0.0f), Saved("LeftOverDebt"));
//   }
//
// the registry name and the field, then what else the field is: the value a new life resets
// it to (when the rules reset it to a fixed one) and the save member it is kept in. The
// registry, the new-life reset and the save are all visitors over these lists; each looks
// only at the options it knows, so a list costs no more than the assignments it stands for.
namespace field {

// A new life sets the field to this value.
template <class T>
struct ResetTo {
  T value;
};
// A new life sets the field to what `make()` returns, made only then (for values that cost an
// allocation to build, such as one entry per catalogue item).
template <class F>
struct ResetFrom {
  F make;
};
// A new life empties the field.
struct EmptyTag {};

// Returns its argument: the rule of a member kept as it is.
struct Same {
  template <class T>
  constexpr const T& operator()(const T& x) const {
    return x;
  }
};

// The field is kept in the save member `member`. `load` turns what the file holds into what
// the game takes; `store` turns the field into what is written.
template <class Load = Same, class Store = Same>
struct SavedAs {
  const char* member;
  Load load{};
  Store store{};

  template <class F>
  constexpr SavedAs<F, Store> Loaded(F f) const {
    return {member, f, store};
  }
  template <class F>
  constexpr SavedAs<Load, F> Stored(F f) const {
    return {member, load, f};
  }
};

}  // namespace field

inline constexpr field::EmptyTag Empty{};

template <class T>
constexpr field::ResetTo<T> Reset(T value) {
  return {value};
}
template <class F>
constexpr field::ResetFrom<F> ResetBy(F make) {
  return {make};
}
constexpr field::SavedAs<> Saved(const char* member) { return {member}; }

}  // namespace orv
