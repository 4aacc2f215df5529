#include "batch/policies/Plays.h"
#include "batch/policies/Policies.h"
#include "game/Managers.h"

namespace orv::batch {

namespace {

// Keeps fitness and happiness up and sees the doctor when ill, climbs one field's ladder
// (taking the best job it qualifies for and studying toward the next), rents and then buys
// a home, and keeps the rest of the money.
class DiligentPolicy final : public Policy {
 public:
  void Act(LifeContext& life) override {
    if (fields_.empty()) fields_ = plays::DrawHonestFields(life.rng);
    plays::SeeDoctorWhenIll(life);
    plays::KeepWell(life, kHappiness);
    plays::Work(life, fields_);
    plays::Study(life, {fields_.front()}, plays::Reserve(life.m, 4));
    plays::Home(life, plays::Reserve(life.m, 12));
  }

 private:
  static constexpr int kHappiness = 35;
  std::vector<int> fields_;
};

}  // namespace

std::unique_ptr<Policy> MakeDiligentPolicy() { return std::make_unique<DiligentPolicy>(); }

}  // namespace orv::batch
