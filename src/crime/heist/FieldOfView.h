#pragma once

#include <string>
#include <vector>

#include "engine/base/Vec3.h"

namespace orv {

// One view ray: what it hit (or where it ended), how far, at which heading in degrees.
struct ViewCastInfo {
  bool hit = false;
  Vec3 point;
  float dist = 0.0f;
  float angle = 0.0f;
};

// The two sides of an edge found between two view rays.
struct EdgeInfo {
  Vec3 pointA;
  Vec3 pointB;
};

// What a view cone asks of the world. Positions lie on the floor (x, z; y is 0).
class SightLines {
 public:
  virtual ~SightLines() = default;
  // The nearest obstacle on the ray from `from` along the unit `dir` within `length`: true
  // with its point and distance, false when the way is clear.
  virtual bool Obstacle(const Vec3& from, const Vec3& dir, float length, Vec3& point,
                        float& dist) const = 0;
  // The positions of the things that can be seen within `radius` of `centre`.
  virtual void Targets(const Vec3& centre, float radius, std::vector<Vec3>& out) const = 0;
};

// A triangle mesh on the floor, in its owner's local space (z forward, x to the right).
struct ViewMesh {
  std::string name = "ViewMesh";
  std::vector<Vec3> vertices;
  std::vector<int> triangles;  // three indices a triangle
  std::vector<Vec3> normals;   // one a vertex
  void Clear();
  void RecalculateNormals();
};

// A guard's view cone: what it sees, searched every 0.2 s, and the cone drawn on the floor
// after every frame, stopped by walls and sharpened at their edges. The owner sets position
// and heading (degrees about the vertical axis, 0 along +z) before each use.
class FieldOfView {
 public:
  static constexpr float kSearchDelay = 0.2f;

  explicit FieldOfView(const SightLines& sight) : sight_(&sight) {}

  // Counts frame time; runs the target search each time another 0.2 s have passed.
  void Tick(float dt);
  // Fills visibleTargets with the targets inside the cone that no obstacle hides.
  void FindVisibleTargets();
  // Rebuilds viewMesh from view rays across the cone.
  void DrawFieldOfView();
  // (sin a, 0, cos a) for the angle a in degrees, the heading added unless it is global.
  Vec3 DirFromAngle(float angleInDegree, bool angleIsGloble) const;
  ViewCastInfo ViewCast(float globalAngle) const;
  EdgeInfo FindEdge(ViewCastInfo minViewCast, ViewCastInfo maxViewCast) const;

  float viewRadius = 7.0f;
  float viewAngle = 80.0f;      // the full opening
  float MeshResoultion = 1.0f;  // rays a degree
  int edgeResolveIteration = 4;
  float edgeDistanceThreshold = 0.5f;

  Vec3 position;
  float heading = 0.0f;
  std::vector<Vec3> visibleTargets;
  ViewMesh viewMesh;
  // The cone's outline as last drawn, in world space (tip not included).
  const std::vector<Vec3>& Outline() const { return outline_; }

 private:
  const SightLines* sight_;
  float sinceSearch_ = 0.0f;
  std::vector<Vec3> outline_;
  mutable std::vector<Vec3> found_;
};

}  // namespace orv
