/*
 * Maps policy names to the functions that make them. Creating a policy and listing the names both
 * walk the same table, so a listed name can be made and the list keeps the table's order.
 */
#include <array>
#include <utility>

#include "batch/Policy.h"
#include "batch/policies/Policies.h"

namespace orv::batch {

namespace {

struct Entry {
  const char* name;
  std::unique_ptr<Policy> (*make)();
};

// A new policy is one line here and one file under policies/.
constexpr std::array kPolicies = {
    Entry{"idle", MakeIdlePolicy},         Entry{"diligent", MakeDiligentPolicy},
    Entry{"social", MakeSocialPolicy},     Entry{"entrepreneur", MakeEntrepreneurPolicy},
    Entry{"criminal", MakeCriminalPolicy},
};

}  // namespace

std::unique_ptr<Policy> MakePolicy(std::string_view name) {
  for (const Entry& e : kPolicies) {
    if (name == e.name) return e.make();
  }
  // The match is exact, case included; an unknown name gives null, which the caller has to check.
  return nullptr;
}

const std::vector<std::string>& PolicyNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Entry& e : kPolicies) out.emplace_back(e.name);
    return out;
  }();
  return names;
}

}  // namespace orv::batch
