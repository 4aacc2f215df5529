#pragma once

namespace orv {

// A point or direction in the game's three-axis space (the heist floor is x and z, y up).
struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  friend bool operator==(const Vec3&, const Vec3&) = default;
};

}  // namespace orv
