#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "career/Catalogue.h"
#include "engine/base/Result.h"
#include "save/SaveMembers.h"

namespace orv {

class SavedFields;

// Everything that survives closing the game or dying: one value for each member of the
// record, in wire order (SaveMembers()). Catalogue records are held as their ids. The
// values are of the member's kind: Int and Enum an int, IntArray, IntList and EnumArray a
// vector of int, StringArray strings that may be null, AlwaysNull nothing. The values live in
// one block behind a pointer, so a record moves (into a Result, out of a decoder) for the
// price of a pointer; a moved-from record may only be assigned to or destroyed.
class SaveData {
 public:
  using Ints = std::vector<int>;
  using Floats = std::vector<float>;
  using Bools = std::vector<bool>;
  using Strings = std::vector<std::optional<std::string>>;
  using Value =
      std::variant<std::monostate, int, float, bool, std::string, Ints, Floats, Bools, Strings>;

  // Every member at what a file without it reads as.
  SaveData();
  SaveData(const SaveData& other);
  SaveData(SaveData&&) noexcept = default;
  SaveData& operator=(const SaveData& other);
  SaveData& operator=(SaveData&&) noexcept = default;
  ~SaveData();

  // Every value unset (std::monostate), for a decoder that sets each one itself.
  struct Unset {};
  explicit SaveData(Unset);
  // Every value as the last record dropped on this thread left it, or unset: for a decoder
  // that sets each one itself and so reuses the memory the old arrays and strings hold.
  struct Reused {};
  explicit SaveData(Reused);
  // What a file without member `index` reads as.
  static Value DefaultOf(std::size_t index);

  // Copies the game's saved fields, in the record's group order.
  static SaveData FromGame(SavedFields& fields);

  Value& At(std::size_t index) { return (*values_)[index]; }
  const Value& At(std::size_t index) const { return (*values_)[index]; }
  // The member of that name, as a T (its kind's type). A name that is not a member, or a T
  // that is not its type, is a fault of the code and stops the program.
  template <class T>
  T& Get(std::string_view member) {
    T* p = std::get_if<T>(&At(IndexOf(member)));
    if (!p) WrongKind(member);
    return *p;
  }
  template <class T>
  const T& Get(std::string_view member) const {
    const T* p = std::get_if<T>(&At(IndexOf(member)));
    if (!p) WrongKind(member);
    return *p;
  }

  friend bool operator==(const SaveData& a, const SaveData& b) { return *a.values_ == *b.values_; }

 private:
  static std::size_t IndexOf(std::string_view member);
  [[noreturn]] static void WrongKind(std::string_view member);

  using Values = std::array<Value, kSaveMemberCount>;
  struct Release {
    void operator()(Values* v) const noexcept;
  };
  static std::unique_ptr<Values, Release> NewValues();
  static std::unique_ptr<Values, Release> NewValues(const Values& from);
  static std::unique_ptr<Values, Release> ReusedValues();
  std::unique_ptr<Values, Release> values_;
};

// The record as MS-NRBF bytes; `library` is the name recorded for the game's types.
std::vector<std::uint8_t> EncodeSaveData(const SaveData& d, const std::string& library);
// Reads a record; an error names the first problem.
Result<SaveData> DecodeSaveData(std::span<const std::uint8_t> bytes);
// Whether the record can be restored with these catalogues, and if not the first reason (see
// FitSaveToCatalogue in SaveChecks.h, which also pads the arrays).
Status CheckSaveAgainstCatalogue(const SaveData& d, const Catalogue& c);
// Copies the record back into the game's saved fields, in the record's group order.
void RestoreSaveData(const SaveData& d, SavedFields& fields);

}  // namespace orv
