#pragma once

#include <SDL.h>

namespace orv::desktop {

// The steering keys held down (arrows and WASD), as two axes of -1, 0 or 1. Opposite keys
// held together cancel out.
class SteerKeys {
 public:
  void Set(SDL_Keycode key, bool down) {
    switch (key) {
      case SDLK_LEFT:
      case SDLK_a:
        left_ = down;
        break;
      case SDLK_RIGHT:
      case SDLK_d:
        right_ = down;
        break;
      case SDLK_UP:
      case SDLK_w:
        up_ = down;
        break;
      case SDLK_DOWN:
      case SDLK_s:
        down_ = down;
        break;
      default:
        break;
    }
  }
  int X() const { return (right_ ? 1 : 0) - (left_ ? 1 : 0); }
  int Y() const { return (up_ ? 1 : 0) - (down_ ? 1 : 0); }

 private:
  bool left_ = false, right_ = false, up_ = false, down_ = false;
};

}  // namespace orv::desktop
