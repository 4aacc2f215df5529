#include "engine/clock/Scheduler.h"

#include <algorithm>

namespace orv {

namespace {
// Sums of many small dt values drift by a few ulps; a timer due within this margin of now
// is due now, so 60 frames of 1/60 s make exactly one second.
constexpr double kDueSlack = 1e-9;
}  // namespace

void Scheduler::Frame(double dt) {
  if (dt > 0.0) {
    frameTime_ += dt;
    realTime_ += dt;
  }
  ++frameCount_;
}

TimerId Scheduler::After(double delaySeconds, std::function<void()> operation, TimeBase base) {
  const TimerId id = nextId_++;
  timers_.push_back({id, base, Now(base) + std::max(0.0, delaySeconds), std::move(operation)});
  return id;
}

void Scheduler::Cancel(TimerId id) {
  std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
}

bool Scheduler::IsPending(TimerId id) const {
  return std::any_of(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
}

void Scheduler::FireDue() {
  const TimerId firstLate = nextId_;
  while (true) {
    // Pick the earliest due timer among those started before this call.
    auto best = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
      if (it->id >= firstLate || it->due > Now(it->base) + kDueSlack) continue;
      if (best == timers_.end() || it->due < best->due ||
          (it->due == best->due && it->id < best->id)) {
        best = it;
      }
    }
    if (best == timers_.end()) return;
    // Remove before calling: the operation may start or cancel timers.
    auto operation = std::move(best->operation);
    timers_.erase(best);
    operation();
  }
}

}  // namespace orv
