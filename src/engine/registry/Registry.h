#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Result.h"
#include "engine/registry/Value.h"

namespace orv {

// Conversions between game field types and Value. Integers accept whole numbers only,
// floats any number, strings only strings.
bool FromValue(const Value& v, bool& out);
bool FromValue(const Value& v, int& out);
bool FromValue(const Value& v, float& out);
bool FromValue(const Value& v, double& out);
bool FromValue(const Value& v, std::string& out);
inline Value ToValue(bool v) { return Value::Of(v); }
inline Value ToValue(int v) { return Value::Of(v); }
inline Value ToValue(float v) { return Value::Of(v); }
inline Value ToValue(double v) { return Value::Of(v); }
inline Value ToValue(const std::string& v) { return Value::Of(v); }
template <class E>
requires std::is_enum_v<E> Value ToValue(E v) { return Value::Of(static_cast<int>(v)); }
template <class E>
requires std::is_enum_v<E>
bool FromValue(const Value& v, E& out) {
  int raw = 0;
  if (!FromValue(v, raw)) return false;
  out = static_cast<E>(raw);
  return true;
}

// Every manager's public fields and callable operations under their design names, so that
// the console, the save tool and tests reach the state the same way.
class Registry {
 public:
  struct Field {
    std::function<Value()> get;
    std::function<bool(const Value&)> set;  // empty: read-only
    // Arrays only.
    std::function<std::size_t()> length;
    std::function<Value(std::size_t)> getAt;
    std::function<bool(std::size_t, const Value&)> setAt;
    // Refuses values the game cannot hold (an id outside its catalogue); empty: any.
    std::function<bool(const Value&)> accept;
    std::string acceptText;
  };
  struct Operation {
    std::size_t arity = 0;
    std::function<Result<Value>(const std::vector<Value>&)> call;
  };

  template <class T>
  void Bind(const std::string& name, T& ref) {
    Field f;
    f.get = [&ref] { return ToValue(ref); };
    f.set = [&ref](const Value& v) { return FromValue(v, ref); };
    AddField(name, std::move(f));
  }
  template <class T>
  void Bind(const std::string& name, std::vector<T>& ref) {
    AddField(name, ArrayField(ref));
  }
  template <class T, std::size_t N>
  void Bind(const std::string& name, std::array<T, N>& ref) {
    AddField(name, ArrayField(ref));
  }
  // Restricts what a script may write into a registered int field (or into each element of
  // an array field) to min..max.
  void Range(const std::string& name, int min, int max);
  // Restricts what a script may write into a registered number field to `off` (the field's
  // "not running" value) or min..max.
  void Range(const std::string& name, double off, double min, double max);

  // A read-only value computed on demand.
  void Computed(const std::string& name, std::function<Value()> get) {
    Field f;
    f.get = std::move(get);
    AddField(name, std::move(f));
  }
  // A read-only array computed on demand: its length and each element ("X[i]", "X.length").
  void ComputedArray(const std::string& name, std::function<std::size_t()> length,
                     std::function<Value(std::size_t)> at) {
    Field f;
    f.length = std::move(length);
    f.getAt = std::move(at);
    f.get = [len = f.length, at = f.getAt] {
      std::vector<Value> items;
      for (std::size_t i = 0, n = len(); i < n; ++i) items.push_back(at(i));
      return Value::Array(std::move(items));
    };
    AddField(name, std::move(f));
  }

  template <class R, class... A>
  void Op(const std::string& name, std::function<R(A...)> fn) {
    Operation op;
    op.arity = sizeof...(A);
    op.call = [fn = std::move(fn)](const std::vector<Value>& args) -> Result<Value> {
      return Invoke<R, std::decay_t<A>...>(fn, args, std::index_sequence_for<A...>{});
    };
    ops_[name] = std::move(op);
  }
  template <class F>
  void Op(const std::string& name, F fn) {
    Op(name, std::function(std::move(fn)));
  }

  // Full names: "X", "X[2]" (array element) and "X.length" (array length).
  Result<Value> Get(const std::string& name) const;
  Status Set(const std::string& name, const Value& value);
  Result<Value> Call(const std::string& name, const std::vector<Value>& args);
  bool HasField(const std::string& name) const { return index_.count(name) != 0; }
  bool HasOperation(const std::string& name) const { return ops_.count(name) != 0; }

  // Registered field names in registration order.
  const std::vector<std::string>& FieldNames() const { return order_; }
  std::vector<std::string> OperationNames() const;

 private:
  void AddField(const std::string& name, Field f);

  template <class C>
  static Field ArrayField(C& ref) {
    using T = typename C::value_type;
    Field f;
    f.get = [&ref] {
      std::vector<Value> items;
      for (const auto& x : ref) items.push_back(ToValue(static_cast<const T&>(x)));
      return Value::Array(std::move(items));
    };
    f.length = [&ref] { return ref.size(); };
    f.getAt = [&ref](std::size_t i) { return ToValue(static_cast<const T&>(ref[i])); };
    f.setAt = [&ref](std::size_t i, const Value& v) {
      T x{};
      if (!FromValue(v, x)) return false;
      ref[i] = x;
      return true;
    };
    return f;
  }

  template <class R, class... A, class Fn, std::size_t... I>
  static Result<Value> Invoke(const Fn& fn, const std::vector<Value>& args,
                              std::index_sequence<I...>) {
    std::tuple<A...> converted;
    bool ok = true;
    std::size_t bad = 0;
    ((ok = ok && (FromValue(args[I], std::get<I>(converted)) || (bad = I, false))), ...);
    if (!ok) return Fail("argument " + std::to_string(bad + 1) + " has the wrong type");
    if constexpr (std::is_void_v<R>) {
      std::apply(fn, converted);
      return Value::None();
    } else if constexpr (std::is_same_v<R, Result<Value>>) {
      // An operation that may refuse its arguments says why.
      return std::apply(fn, converted);
    } else {
      return ToValue(std::apply(fn, converted));
    }
  }

  std::map<std::string, Field> index_;
  std::vector<std::string> order_;
  std::map<std::string, Operation> ops_;
};

}  // namespace orv
