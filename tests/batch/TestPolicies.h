#pragma once

#include <memory>
#include <string_view>

#include "batch/BatchRunner.h"
#include "batch/Policy.h"
#include "career/CareerRules.h"
#include "data/DesignData.h"
#include "game/Managers.h"

namespace orv::batch::testing {

// Never acts.
class Idle final : public Policy {
 public:
  void Act(LifeContext&) override {}
};

// Takes the first job of the catalogue whenever it has none.
class Worker final : public Policy {
 public:
  void Act(LifeContext& life) override {
    if (!life.m.jobs.ActiveJobs.empty()) return;
    CareerDesk desk = DeskOf(life.m);
    (void)TakeJob(desk, 0);
  }
};

inline std::unique_ptr<Policy> MakeTestPolicy(std::string_view name) {
  if (name == "idle") return std::make_unique<Idle>();
  if (name == "worker") return std::make_unique<Worker>();
  return nullptr;
}

// The built-in design data, loaded once for the whole test program.
inline const DesignData& Data() {
  static const DesignData data = [] {
    auto loaded = LoadDesignData();
    return loaded.data ? *loaded.data : DesignData{};
  }();
  return data;
}

}  // namespace orv::batch::testing
