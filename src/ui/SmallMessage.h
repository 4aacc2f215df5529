#pragma once

#include <optional>
#include <string>

#include "engine/clock/Scheduler.h"
#include "engine/ui/Widget.h"

namespace orv {

// One short-message bar: appears at once, shows its text from the next frame, starts hiding
// after 6 s and removes itself 0.35 s later. Counts real seconds of the main loop.
class SmallMessage : public ui::Behaviour {
 public:
  static constexpr double kVisibleSeconds = 6.0;
  static constexpr double kHideSeconds = 0.35;

  SmallMessage(ui::Widget& bar, ui::Label& board, Scheduler& clock);
  ~SmallMessage() override;
  void Update() override;

  std::string message;
  ui::Label* MessageBoard;
  ui::Animator* anime;
  std::optional<std::string> lastMsg;  // empty: nothing shown yet

 private:
  void StartHiding();
  ui::Widget& bar_;
  Scheduler& clock_;
  TimerId timer_ = 0;
};

}  // namespace orv
