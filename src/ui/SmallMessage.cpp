/*
 * Runs a message bar's life on one timer at a time: the constructor starts the visible wait, and
 * StartHiding follows it with the short wait that ends in the bar's destruction.
 */
#include "ui/SmallMessage.h"

namespace orv {

SmallMessage::SmallMessage(ui::Widget& bar, ui::Label& board, Scheduler& clock)
    : MessageBoard(&board), anime(&bar.animator), bar_(bar), clock_(clock) {
  anime->SetBool("ItsActive", true);
  timer_ = clock_.After(
      kVisibleSeconds, [this] { StartHiding(); }, TimeBase::Real);
}

// The pending callback captures this object, so it must not outlive it.
SmallMessage::~SmallMessage() { clock_.Cancel(timer_); }

void SmallMessage::Update() {
  if (lastMsg != message) {
    MessageBoard->text = message;
    lastMsg = message;
  }
}

void SmallMessage::StartHiding() {
  anime->SetBool("ItsActive", false);
  timer_ = clock_.After(
      kHideSeconds, [this] { bar_.Destroy(); }, TimeBase::Real);
}

}  // namespace orv
