#include "batch/policies/Policies.h"

namespace orv::batch {

namespace {

// Never acts: the life runs on what a new life starts with (the first home rented, the
// cheapest food) for as long as the money and the body last.
class IdlePolicy final : public Policy {
 public:
  void Act(LifeContext&) override {}
};

}  // namespace

std::unique_ptr<Policy> MakeIdlePolicy() { return std::make_unique<IdlePolicy>(); }

}  // namespace orv::batch
