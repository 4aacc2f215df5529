#pragma once

#include <cmath>

namespace orv::physics {

// A point or direction on the floor plane: x is the game's x, y is the game's z.
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2 a, Vec2 b) = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

inline float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }

// An axis-aligned box on the floor.
struct Box {
  Vec2 center;
  Vec2 halfSize;
  // The point lies in the box, its edges included.
  bool Contains(Vec2 p) const {
    return std::abs(p.x - center.x) <= halfSize.x && std::abs(p.y - center.y) <= halfSize.y;
  }
};

}  // namespace orv::physics
