#pragma once

#include <string>
#include <type_traits>

#include "core/FieldList.h"
#include "engine/registry/Registry.h"

namespace orv {

// The registry entries of a manager's fields.
class FieldBinder {
 public:
  explicit FieldBinder(Registry& r) : r_(r) {}
  template <class N, class T, class... Options>
  void operator()(const N& name, T& field, const Options&...) {
    r_.Bind(std::string(name), field);
  }

 private:
  Registry& r_;
};

template <class M>
void BindFields(Registry& r, M& manager) {
  FieldBinder binder(r);
  manager.Fields(binder);
}

// Sets every field that a new life resets to a fixed value. Drawn and computed values are
// the new life's own code.
class NewLifeReset {
 public:
  template <class N, class T, class... Options>
  void operator()(const N&, T& field, const Options&... options) {
    (Apply(field, options), ...);
  }

 private:
  template <class T, class O>
  static void Apply(T&, const O&) {}
  template <class T, class V>
  static void Apply(T& field, const field::ResetTo<V>& reset) {
    static_assert(std::is_same_v<T, V>, "a new-life value is of its field's type");
    field = reset.value;
  }
  template <class T, class F>
  static void Apply(T& field, const field::ResetFrom<F>& reset) {
    field = reset.make();
  }
  template <class T>
  static void Apply(T& field, const field::ResetTo<field::EmptyTag>&) {
    field.clear();
  }
};

template <class M>
void ResetForNewLife(M& manager) {
  NewLifeReset reset;
  manager.Fields(reset);
}

}  // namespace orv
