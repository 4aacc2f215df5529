#pragma once

#include "engine/ui/Widget.h"

namespace orv::desktop {

// What the player does through the drawn widgets, told as it lands (a session's recording
// listens). The renderer calls these during its frame; none of them may change the tree.
class InputWatch {
 public:
  virtual ~InputWatch() = default;
  // A button (or a tab) pressed by the pointer: told in the frame its press runs.
  virtual void Pressed(const ui::Button& button) = 0;
  // A text field took the keyboard (its text as it was then), its text changed, and it let
  // the keyboard go.
  virtual void EditBegan(const ui::InputField& field) = 0;
  virtual void Edited(const ui::InputField& field) = 0;
  virtual void EditEnded(const ui::InputField& field) = 0;
  // A widget held by the pointer in this frame (a joystick's knob, a slider's grab), the
  // pointer dx, dy logical pixels from its centre (dy up); and the first frame it is let go.
  virtual void Thumb(const ui::Widget& held, float dx, float dy) = 0;
  virtual void ThumbLifted(const ui::Widget& held) = 0;
};

}  // namespace orv::desktop
