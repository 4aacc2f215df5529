#pragma once

#include <string>
#include <utility>
#include <variant>

namespace orv {

// What went wrong, in words that name the thing and the reason ("cannot replace
// /path/OrvantaSim.Save: No space left on device").
struct Error {
  std::string text;
};

inline Error Fail(std::string text) { return Error{std::move(text)}; }

// The one way the engine and the save code report a failure: a value, or an Error.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit on purpose
  Result(Error error) : v_(std::in_place_index<1>, std::move(error)) {}  // NOLINT

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(v_); }
  const T& value() const& { return std::get<0>(v_); }
  T&& value() && { return std::get<0>(std::move(v_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  // The error's text; empty for a value.
  const std::string& error() const {
    static const std::string none;
    return ok() ? none : std::get<1>(v_).text;
  }

 private:
  std::variant<T, Error> v_;
};

// A Result that carries no value: success, or an Error.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error.text)), failed_(true) {}  // NOLINT

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return error_; }

 private:
  std::string error_;
  bool failed_ = false;
};

using Status = Result<void>;

}  // namespace orv
