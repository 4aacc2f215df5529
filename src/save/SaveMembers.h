#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace orv {

// One member of the saved record, as the file describes it.
struct SaveMember {
  enum class Kind {
    Int,
    Float,
    Bool,
    String,
    IntArray,
    FloatArray,
    BoolArray,
    StringArray,
    IntList,
    Enum,
    EnumArray,
    AlwaysNull
  };
  const char* name;
  Kind kind;
  const char* enumClass = nullptr;  // Enum and EnumArray
  int intDefault = 0;               // what a file without the member reads as (Int)
};

// The 133 members in wire order. This table is the file's layout and never changes order;
// which field of the game each member holds is said by the managers' field lists.
std::span<const SaveMember> SaveMembers();
inline constexpr std::size_t kSaveMemberCount = 133;

// The position of a member in wire order.
std::optional<std::size_t> SaveMemberIndex(std::string_view name);

// Members that no manager field holds, each written by a rule of its own.
struct SaveMemberRule {
  const char* member;
  const char* rule;
};
std::span<const SaveMemberRule> SaveMemberRules();

}  // namespace orv
