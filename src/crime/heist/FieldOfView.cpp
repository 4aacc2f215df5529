/*
 * Works out what a guard sees and the cone drawn for it, as two separate jobs that share the
 * position, heading and sight lines. Tick runs the target search at intervals, and visibleTargets
 * keeps its result until the next search. DrawFieldOfView sweeps rays across the cone, refines the
 * outline between neighbours that disagree, and turns it into a triangle fan in the guard's local
 * space.
 */
#include "crime/heist/FieldOfView.h"

#include <cmath>
#include <numbers>

namespace orv {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

Vec3 Sub(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Length(const Vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
bool IsZero(const Vec3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

// The angle between two directions, in degrees, 0 to 180.
float AngleBetween(const Vec3& a, const Vec3& b) {
  const float la = Length(a), lb = Length(b);
  if (la == 0.0f || lb == 0.0f) return 0.0f;
  float c = (a.x * b.x + a.y * b.y + a.z * b.z) / (la * lb);
  // Rounding can push the cosine just past 1, where acos gives NaN; a NaN angle would fail the
  // caller's >= test and count as inside the cone.
  c = c > 1.0f ? 1.0f : (c < -1.0f ? -1.0f : c);
  return std::acos(c) * kRadToDeg;
}

}  // namespace

void ViewMesh::Clear() {
  vertices.clear();
  triangles.clear();
  normals.clear();
}

void ViewMesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vec3{});
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const Vec3& a = vertices[static_cast<std::size_t>(triangles[t])];
    const Vec3& b = vertices[static_cast<std::size_t>(triangles[t + 1])];
    const Vec3& c = vertices[static_cast<std::size_t>(triangles[t + 2])];
    const Vec3 u = Sub(b, a), v = Sub(c, a);
    // The cross product is as long as twice the triangle's area, so larger triangles weigh more in
    // the sum. Left to right around the tip it points up: (-1, 0, 1) and (1, 0, 1) give (0, 2, 0).
    const Vec3 n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    for (int k = 0; k < 3; ++k) {
      Vec3& acc = normals[static_cast<std::size_t>(triangles[t + k])];
      acc.x += n.x;
      acc.y += n.y;
      acc.z += n.z;
    }
  }
  for (Vec3& n : normals) {
    const float l = Length(n);
    // A vertex with no triangle, or only flat ones, keeps a zero normal instead of dividing by
    // zero.
    if (l > 0.0f) n = {n.x / l, n.y / l, n.z / l};
  }
}

void FieldOfView::Tick(float dt) {
  sinceSearch_ += dt;
  if (sinceSearch_ + 1e-6f < kSearchDelay) return;
  // The remainder is carried over to keep the average pace: frames of 0.15 s search at 0.30,
  // leaving 0.10, and again at 0.25.
  sinceSearch_ -= kSearchDelay;
  if (sinceSearch_ > kSearchDelay) sinceSearch_ = 0.0f;  // a long frame: one search, not many
  FindVisibleTargets();
}

void FieldOfView::FindVisibleTargets() {
  visibleTargets.clear();
  found_.clear();
  sight_->Targets(position, viewRadius, found_);
  const Vec3 forward = DirFromAngle(0.0f, false);
  for (const Vec3& target : found_) {
    const Vec3 to = Sub(target, position);
    const float dist = Length(to);
    if (dist == 0.0f) continue;  // standing on the guard: no direction to look along
    const Vec3 dir{to.x / dist, to.y / dist, to.z / dist};
    // Half the opening lies on each side, with the limit itself outside: at 80 degrees a target
    // exactly 40 off the heading is not seen.
    if (AngleBetween(forward, dir) >= viewAngle / 2.0f) continue;
    Vec3 hitPoint;
    float hitDist = 0.0f;
    // The ray stops at the target's distance, so a wall behind the target does not hide it.
    if (sight_->Obstacle(position, dir, dist, hitPoint, hitDist)) continue;
    visibleTargets.push_back(target);
  }
}

Vec3 FieldOfView::DirFromAngle(float angleInDegree, bool angleIsGloble) const {
  if (!angleIsGloble) angleInDegree += heading;
  const float a = angleInDegree * kDegToRad;
  return {std::sin(a), 0.0f, std::cos(a)};
}

ViewCastInfo FieldOfView::ViewCast(float globalAngle) const {
  const Vec3 dir = DirFromAngle(globalAngle, true);
  Vec3 point;
  float dist = 0.0f;
  if (sight_->Obstacle(position, dir, viewRadius, point, dist)) {
    return {true, point, dist, globalAngle};
  }
  return {false,
          {position.x + dir.x * viewRadius, position.y + dir.y * viewRadius,
           position.z + dir.z * viewRadius},
          viewRadius,
          globalAngle};
}

// Halves the angle between two neighbouring rays, moving the side that the middle ray agrees with;
// four rounds narrow a 1 degree gap to 1/16. A side that never moves keeps its default point,
// which the caller takes as not found.
EdgeInfo FieldOfView::FindEdge(ViewCastInfo minViewCast, ViewCastInfo maxViewCast) const {
  float minAngle = minViewCast.angle;
  float maxAngle = maxViewCast.angle;
  EdgeInfo edge;
  for (int i = 0; i < edgeResolveIteration; ++i) {
    const float angle = (minAngle + maxAngle) / 2.0f;
    const ViewCastInfo cast = ViewCast(angle);
    // Compared with the first ray as it was cast, not with the last one that moved.
    const bool exceeded = std::fabs(minViewCast.dist - cast.dist) > edgeDistanceThreshold;
    if (cast.hit == minViewCast.hit && !exceeded) {
      minAngle = angle;
      edge.pointA = cast.point;
    } else {
      maxAngle = angle;
      edge.pointB = cast.point;
    }
  }
  return edge;
}

void FieldOfView::DrawFieldOfView() {
  // An opening of 80 at one ray a degree gives 80 steps and 81 rays, both borders included. Zero
  // steps leave the outline empty and avoid a division by zero.
  const int steps = static_cast<int>(std::lround(viewAngle * MeshResoultion));
  outline_.clear();
  if (steps > 0) {
    const float stepAngle = viewAngle / static_cast<float>(steps);
    ViewCastInfo previous;
    for (int i = 0; i <= steps; ++i) {
      const float angle = heading - viewAngle / 2.0f + stepAngle * static_cast<float>(i);
      const ViewCastInfo cast = ViewCast(angle);
      if (i > 0) {
        const bool exceeded = std::fabs(previous.dist - cast.dist) > edgeDistanceThreshold;
        // Two misses both end at viewRadius, so distance matters only between two hits, where a
        // jump means one wall stands in front of another.
        if (previous.hit != cast.hit || (previous.hit && cast.hit && exceeded)) {
          const EdgeInfo edge = FindEdge(previous, cast);
          if (!IsZero(edge.pointA)) outline_.push_back(edge.pointA);
          if (!IsZero(edge.pointB)) outline_.push_back(edge.pointB);
        }
      }
      outline_.push_back(cast.point);
      previous = cast;
    }
  }

  // The guard's local space: its heading turned back to +z.
  const float h = heading * kDegToRad;
  // This undoes the heading: at 90 degrees a point 1 along +x becomes (0, 0, 1), straight ahead.
  const float c = std::cos(h), s = std::sin(h);
  viewMesh.Clear();
  viewMesh.vertices.push_back(Vec3{});
  for (const Vec3& p : outline_) {
    const float dx = p.x - position.x, dz = p.z - position.z;
    viewMesh.vertices.push_back({dx * c - dz * s, p.y - position.y, dx * s + dz * c});
  }
  const int n = static_cast<int>(outline_.size());
  // The tip is vertex 0, so outline point i - 1 is vertex i; 81 points give 80 triangles, and
  // fewer than two give none.
  for (int i = 1; i < n; ++i) {
    viewMesh.triangles.push_back(0);
    viewMesh.triangles.push_back(i);
    viewMesh.triangles.push_back(i + 1);
  }
  viewMesh.RecalculateNormals();
}

}  // namespace orv
