#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orv {

// One multicast event without arguments. Handlers run in subscription order; the same
// handler may be subscribed more than once and then runs once per subscription;
// unsubscribing removes its most recent subscription.
class GameEvent {
 public:
  void Subscribe(std::string handlerName, std::function<void()> handler);
  void Unsubscribe(const std::string& handlerName);
  // Runs the handlers subscribed when the raise began.
  void Raise();
  std::size_t HandlerCount() const { return handlers_.size(); }
  std::vector<std::string> HandlerNames() const;
  std::uint64_t RaisedCount() const { return raised_; }

 private:
  struct Entry {
    std::string name;
    std::function<void()> fn;
  };
  std::vector<Entry> handlers_;
  std::uint64_t raised_ = 0;
};

// The calendar's event hub.
class GameEvents {
 public:
  // The hub of the game running on this thread; set by Game (a batch runs games side by side).
  static thread_local GameEvents* Instance;

  GameEvent OnNewMonth;
  GameEvent OnNewYear;
  GameEvent OnMarchIntake;
  GameEvent OnseptemberIntake;
  GameEvent OnNewDay;

  void NewMonth() { OnNewMonth.Raise(); }
  void NewYear() { OnNewYear.Raise(); }
  void januaryIntake() { OnMarchIntake.Raise(); }
  void septemberIntake() { OnseptemberIntake.Raise(); }
  void NewDay() { OnNewDay.Raise(); }
};

}  // namespace orv
