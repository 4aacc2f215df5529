#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "save/SaveFieldVisitors.h"
#include "support/TestGame.h"

namespace orv {
namespace {

using testing::TestGame;

std::vector<SaveOwners::Owner> OwnersOf(TestGame& t) {
  SaveOwners owners;
  t.m().Visit(owners);
  return owners.owners;
}

// The frozen table says where each member is on the wire; the managers' field lists say which
// field holds it. Together they must cover every member exactly once.
TEST(SaveOwners, EveryMemberHasOneOwnerAndEverySavedFieldOneMember) {
  TestGame t;
  std::map<std::string, int> owned;
  std::set<std::string> fields;
  for (const auto& o : OwnersOf(t)) {
    SCOPED_TRACE(o.field);
    EXPECT_TRUE(SaveMemberIndex(o.member).has_value()) << "no member " << o.member;
    EXPECT_TRUE(o.kindFits) << "the field's type is not the kind of " << o.member;
    EXPECT_TRUE(fields.insert(o.field).second) << "the field is saved twice";
    ++owned[o.member];
  }
  for (const SaveMemberRule& r : SaveMemberRules()) ++owned[r.member];
  std::set<std::string> names;
  for (const SaveMember& s : SaveMembers()) {
    EXPECT_TRUE(names.insert(s.name).second) << s.name << " is in the table twice";
    EXPECT_EQ(owned[s.name], 1) << s.name << " has " << owned[s.name] << " owners";
  }
  EXPECT_EQ(owned.size(), SaveMembers().size()) << "an owner names a member not in the table";
}

// A member's value as the registry shows the field that holds it.
Value AsValue(const SaveData::Value& v) {
  return std::visit(
      [](const auto& x) -> Value {
        using V = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<V, std::monostate>) {
          return Value::None();
        } else if constexpr (std::is_same_v<V, SaveData::Strings>) {
          std::vector<Value> items;
          for (const auto& s : x) items.push_back(Value::Of(s.value_or("")));
          return Value::Array(std::move(items));
        } else if constexpr (std::is_same_v<V, SaveData::Ints> ||
                             std::is_same_v<V, SaveData::Floats> ||
                             std::is_same_v<V, SaveData::Bools>) {
          std::vector<Value> items;
          for (auto e : x) items.push_back(Value::Of(static_cast<typename V::value_type>(e)));
          return Value::Array(std::move(items));
        } else {
          return Value::Of(x);
        }
      },
      v);
}

// Every member holds the field its owner names, both ways: what the registry writes is what
// the record holds, and what the record holds is what the registry reads after a restore.
TEST(SaveOwners, TheRecordAndTheRegistrySeeTheSameFields) {
  TestGame t;
  Registry& reg = t.game->Reg();
  const auto owners = OwnersOf(t);
  int n = 0;
  // Values no load rule changes: small whole numbers, a start cash above the minimum, the
  // time away inside its range.
  auto distinct = [&n](const Value& now) {
    ++n;
    switch (now.type) {
      case Value::Type::Int:
        return Value::Of(n % 5 + 2);
      case Value::Type::Float:
        return Value::Of(25000.5f + static_cast<float>(n));
      case Value::Type::Bool:
        return Value::Of(!now.b);
      case Value::Type::String:
        return Value::Of("Zoë " + std::to_string(n));
      default:
        return now;
    }
  };
  for (const auto& o : owners) {
    const auto now = reg.Get(o.field);
    ASSERT_TRUE(now) << o.field << ": " << now.error();
    if (now->type == Value::Type::Array) continue;
    const Status set = reg.Set(o.field, distinct(*now));
    ASSERT_TRUE(set) << o.field << ": " << set.error();
  }
  // The time away must be kept by its load rule.
  const Status idle = reg.Set("IdleManager.MaxRealMinutes", Value::Of(95));
  ASSERT_TRUE(idle) << idle.error();
  const SaveData built = SaveData::FromGame(t.m());
  for (const auto& o : owners) {
    EXPECT_EQ(AsValue(built.At(*SaveMemberIndex(o.member))).ToString(),
              reg.Get(o.field)->ToString())
        << o.field << " in " << o.member;
  }

  TestGame other;
  RestoreSaveData(built, other.m());
  for (const auto& o : owners) {
    EXPECT_EQ(other.game->Reg().Get(o.field)->ToString(), reg.Get(o.field)->ToString())
        << o.field << " from " << o.member;
  }
}

}  // namespace
}  // namespace orv
