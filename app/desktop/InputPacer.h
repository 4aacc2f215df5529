#pragma once

#include <algorithm>
#include <vector>

namespace orv::desktop {

// What an input event changes, as far as its frame is concerned.
struct InputChange {
  enum class What {
    Other,    // window events, the wheel, a held key's repeat: any number per frame
    Pointer,  // the pointer moved
    Button,   // a mouse button went down or up
    Key,      // a key went down or up
    Text,     // typed text
  };
  What what = What::Other;
  int which = 0;  // the button, or the key's scancode
};

// The interface library reads buttons and keys as a state once a frame: a press and its
// release inside one frame would cancel out, and three presses of a key would count once.
// Events therefore wait in order, and each frame takes them from the front for as long as
// it can see each one: at most one change of each button and each key, the pointer kept
// where a button changed, and typed text not after a key (a text field applies the frame's
// text before its keys, which would swap them).
class InputPacer {
 public:
  // True when the next event in line belongs to this frame; false when it, and every event
  // after it, waits for the next frame.
  bool Admit(const InputChange& c) {
    using W = InputChange::What;
    switch (c.what) {
      case W::Button:
        if (Has(buttons_, c.which)) return false;
        buttons_.push_back(c.which);
        return true;
      case W::Key:
        if (Has(keys_, c.which)) return false;
        keys_.push_back(c.which);
        return true;
      case W::Pointer:
        return buttons_.empty();
      case W::Text:
        return keys_.empty();
      case W::Other:
        return true;
    }
    return true;
  }
  // A new frame begins: every button and key may change again.
  void NextFrame() {
    buttons_.clear();
    keys_.clear();
  }

 private:
  static bool Has(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
  }
  std::vector<int> buttons_, keys_;
};

}  // namespace orv::desktop
