/*
 * Turns flat floor and wall rectangles into a Detour navigation mesh through the Recast pipeline,
 * then answers point and path queries on it and moves a crowd of agents over it. Map x and y
 * become Recast's x and z, with height as y, and distances are measured without height. Queries
 * and crowd requests first snap their points through Nearest. A crowd borrows the mesh's inner
 * object; its destinations are only requests until Update has worked on them.
 */
#include "engine/navigation/Navigation.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace orv::nav {
namespace {

// Cells of a quarter unit: corridors are a few units wide, so this keeps a tenth of the
// walls' thickness while a 60-unit map builds in a few milliseconds.
constexpr float kCellSize = 0.25f;
// The agent's height comes to 10 of these cells and its climb to 2.
constexpr float kCellHeight = 0.2f;
constexpr float kAgentHeight = 2.0f;
constexpr float kAgentClimb = 0.4f;
constexpr float kWallHeight = 3.0f;
// Bounds the polygon buffer on the stack. A longer route is cut off before its end polygon, which
// FindPath then reports as partial.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxStraight = 256;
// How far above or below the floor a point may be and still count as on it.
constexpr float kVerticalReach = 2.0f;

struct Vec3 {
  float v[3];
};
Vec3 To3(Vec2 p) { return {{p.x, 0.0f, p.y}}; }
Vec2 To2(const float* v) { return {v[0], v[2]}; }
// Height is left out because points on the mesh carry a height rounded to the grid, while map
// points are at 0.
float Flat(const float* a, const float* b) { return std::hypot(a[0] - b[0], a[2] - b[2]); }

// Owns the intermediate Recast results, so that each early return in Build frees them. It holds
// raw pointers and must not be copied.
struct RecastParts {
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  rcContourSet* contours = rcAllocContourSet();
  rcPolyMesh* pmesh = rcAllocPolyMesh();
  rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
  ~RecastParts() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(contours);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
  }
};

}  // namespace

struct NavMesh::Impl {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  float agentRadius = 0.5f;

  ~Impl() {
    // The query refers to the mesh, so it goes first. Both calls accept null, which a
    // half-finished Build leaves behind.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }

  // Returns 0, which is no valid polygon, when nothing is near enough; onMesh may be used only
  // after a nonzero result.
  dtPolyRef Nearest(Vec2 p, float reach, float* onMesh) const {
    const Vec3 c = To3(p);
    const float ext[3] = {reach, kVerticalReach, reach};
    dtPolyRef ref = 0;
    if (dtStatusFailed(query->findNearestPoly(c.v, ext, &filter, &ref, onMesh))) return 0;
    // The search area is a box, whose corners lie farther off than reach. With reach 1, a point
    // 0.8 away along both axes is in the box but 1.13 away, and is refused.
    if (ref != 0 && Flat(c.v, onMesh) > reach) return 0;
    return ref;
  }
};

NavMesh::NavMesh() = default;
// Defaulted here rather than in the header, because destroying the unique_ptr needs the complete
// Impl.
NavMesh::~NavMesh() = default;
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;

Result<NavMesh> NavMesh::Build(const NavSource& source) {
  if (source.floors.empty()) return Fail("the map has no floor");
  // Written as a negated comparison so that NaN is refused as well; the floor sizes below are
  // tested the same way.
  if (!(source.agentRadius > 0.0f)) return Fail("the agent radius must be above 0");
  float bmin[3] = {std::numeric_limits<float>::max(), -1.0f, std::numeric_limits<float>::max()};
  float bmax[3] = {std::numeric_limits<float>::lowest(), kWallHeight,
                   std::numeric_limits<float>::lowest()};
  for (const Box& f : source.floors) {
    if (!(f.halfSize.x > 0.0f) || !(f.halfSize.y > 0.0f)) return Fail("a floor has no area");
    bmin[0] = std::min(bmin[0], f.center.x - f.halfSize.x);
    bmin[2] = std::min(bmin[2], f.center.y - f.halfSize.y);
    bmax[0] = std::max(bmax[0], f.center.x + f.halfSize.x);
    bmax[2] = std::max(bmax[2], f.center.y + f.halfSize.y);
  }
  // A margin so the floor's outer edge is inside the grid.
  for (int i : {0, 2}) {
    bmin[i] -= 0.5f;
    bmax[i] += 0.5f;
  }

  rcConfig cfg;
  std::memset(&cfg, 0, sizeof(cfg));
  cfg.cs = kCellSize;
  cfg.ch = kCellHeight;
  cfg.walkableSlopeAngle = 45.0f;
  // Height and radius round up and climb rounds down, so the grid is never more lenient than the
  // figures asked for. A radius of 0.6 becomes 3 cells, or 0.75 units.
  cfg.walkableHeight = static_cast<int>(std::ceil(kAgentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(kAgentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(source.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Areas are in cells: 64 cells are 4 square units, and an isolated patch smaller than that after
  // erosion vanishes from the mesh. Regions under 400 cells, 25 square units, are merged into
  // neighbours where possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = 6.0f * cfg.cs;
  cfg.detailSampleMaxError = 1.0f * cfg.ch;
  rcVcopy(cfg.bmin, bmin);
  rcVcopy(cfg.bmax, bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // 256 units a side: some five screens of map, and a bound on the memory and time a
  // designer's file can ask for.
  constexpr int kMaxCells = 1024;
  // Tested before the grid is allocated. The margin counts too: a floor 255 units wide makes
  // exactly 1024 cells and passes, while one of 255.5 makes 1026 and fails.
  if (cfg.width > kMaxCells || cfg.height > kMaxCells) {
    return Fail("the floor spans more than " +
                std::to_string(static_cast<int>(kMaxCells * cfg.cs)) + " units");
  }

  rcContext ctx(false);
  RecastParts parts;
  if (!rcCreateHeightfield(&ctx, *parts.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                           cfg.ch)) {
    return Fail("cannot make the walking grid");
  }
  // The floor quads, wound so their normal points up (else they count as too steep).
  std::vector<float> verts;
  std::vector<int> tris;
  for (const Box& f : source.floors) {
    // Index of this floor's first vertex: each floor adds four vertices and two triangles that
    // refer to them. Overlapping floors are fine, as rasterizing merges them into the same cells.
    const int base = static_cast<int>(verts.size() / 3);
    const float x0 = f.center.x - f.halfSize.x, x1 = f.center.x + f.halfSize.x;
    const float z0 = f.center.y - f.halfSize.y, z1 = f.center.y + f.halfSize.y;
    verts.insert(verts.end(), {x0, 0, z0, x1, 0, z0, x1, 0, z1, x0, 0, z1});
    tris.insert(tris.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
  const int ntris = static_cast<int>(tris.size() / 3);
  // Zero means not walkable; the marking call raises only the triangles whose slope is gentle
  // enough.
  std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(),
                          static_cast<int>(verts.size() / 3), tris.data(), ntris, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(),
                            areas.data(), ntris, *parts.solid, cfg.walkableClimb)) {
    return Fail("cannot lay out the floor");
  }
  // The filters change the solid grid, so they must run before it is compacted. The ledge filter
  // also takes away the cells along the floor's open edge, where the ground drops by more than the
  // climb.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *parts.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *parts.solid);
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid,
                                 *parts.chf)) {
    return Fail("cannot compact the walking grid");
  }
  // Walls are cut out before eroding, so the agent radius is kept off them too.
  for (const Box& w : source.walls) {
    // The box reaches from below the floor to the top of the grid, so that the floor surface at
    // height 0 is surely inside it.
    const float wmin[3] = {w.center.x - w.halfSize.x, -1.0f, w.center.y - w.halfSize.y};
    const float wmax[3] = {w.center.x + w.halfSize.x, kWallHeight, w.center.y + w.halfSize.y};
    rcMarkBoxArea(&ctx, wmin, wmax, RC_NULL_AREA, *parts.chf);
  }
  // Each step reads what the one before produced, and the first failure stops the chain. Erosion
  // has to precede the distance field, from which the regions are grown; contours, polygons and
  // detail heights follow from those.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *parts.chf) ||
      !rcBuildDistanceField(&ctx, *parts.chf) ||
      !rcBuildRegions(&ctx, *parts.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
      !rcBuildContours(&ctx, *parts.chf, cfg.maxSimplificationError, cfg.maxEdgeLen,
                       *parts.contours) ||
      !rcBuildPolyMesh(&ctx, *parts.contours, cfg.maxVertsPerPoly, *parts.pmesh) ||
      !rcBuildPolyMeshDetail(&ctx, *parts.pmesh, *parts.chf, cfg.detailSampleDist,
                             cfg.detailSampleMaxError, *parts.dmesh)) {
    return Fail("cannot build the walking mesh");
  }
  rcPolyMesh& pm = *parts.pmesh;
  // Reached when walls and erosion leave no region big enough to keep, although each step
  // succeeded.
  if (pm.npolys == 0) return Fail("the map leaves nowhere to walk");
  // The default query filter refuses polygons without flags.
  for (int i = 0; i < pm.npolys; ++i) pm.flags[i] = 1;

  // The pointers set below borrow from parts, and packing copies what they point to, so the mesh
  // does not depend on parts afterwards. Zeroed fields mean no off-mesh links. Unlike in cfg, the
  // agent's sizes are in world units here.
  dtNavMeshCreateParams params;
  std::memset(&params, 0, sizeof(params));
  params.verts = pm.verts;
  params.vertCount = pm.nverts;
  params.polys = pm.polys;
  params.polyAreas = pm.areas;
  params.polyFlags = pm.flags;
  params.polyCount = pm.npolys;
  params.nvp = pm.nvp;
  params.detailMeshes = parts.dmesh->meshes;
  params.detailVerts = parts.dmesh->verts;
  params.detailVertsCount = parts.dmesh->nverts;
  params.detailTris = parts.dmesh->tris;
  params.detailTriCount = parts.dmesh->ntris;
  params.walkableHeight = kAgentHeight;
  params.walkableRadius = source.agentRadius;
  params.walkableClimb = kAgentClimb;
  rcVcopy(params.bmin, pm.bmin);
  rcVcopy(params.bmax, pm.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) return Fail("cannot pack the walking mesh");

  NavMesh out;
  out.impl_ = std::make_unique<Impl>();
  out.impl_->agentRadius = source.agentRadius;
  out.impl_->mesh = dtAllocNavMesh();
  if (out.impl_->mesh == nullptr ||
      dtStatusFailed(out.impl_->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    // With no mesh to take the block over, it is still owned here.
    if (out.impl_->mesh == nullptr) dtFree(data);
    return Fail("cannot load the walking mesh");
  }
  out.impl_->query = dtAllocNavMeshQuery();
  if (out.impl_->query == nullptr ||
      dtStatusFailed(out.impl_->query->init(out.impl_->mesh, 2048))) {
    return Fail("cannot search the walking mesh");
  }
  return out;
}

std::optional<Vec2> NavMesh::Snap(Vec2 p, float reach) const {
  // A default-constructed or moved-from mesh has no Impl and answers as if nothing were walkable.
  if (!impl_) return std::nullopt;
  float on[3];
  if (impl_->Nearest(p, reach, on) == 0) return std::nullopt;
  return To2(on);
}

// A point on the mesh snaps to itself. Erosion has already moved the mesh edge off the walls, so
// no wall is tested here.
bool NavMesh::Walkable(Vec2 p, float tolerance) const { return Snap(p, tolerance).has_value(); }

// The result has three forms: found alone reaches the target, found with partial stops short of
// it, and partial alone means an end had no floor near it or the search failed. Without a mesh
// neither is set.
NavPath NavMesh::FindPath(Vec2 from, Vec2 to) const {
  NavPath out;
  if (!impl_) return out;
  // Generous reach: an end in a wall still finds the floor beside it, and an end on a
  // floor island no path leads to shows up as a partial path.
  constexpr float kReach = 4.0f;
  float start[3], end[3];
  const dtPolyRef startRef = impl_->Nearest(from, kReach, start);
  const dtPolyRef endRef = impl_->Nearest(to, kReach, end);
  if (startRef == 0 || endRef == 0) {
    out.partial = true;
    return out;
  }
  dtPolyRef polys[kMaxPathPolys];
  int npolys = 0;
  const dtStatus status = impl_->query->findPath(startRef, endRef, start, end, &impl_->filter,
                                                 polys, &npolys, kMaxPathPolys);
  if (dtStatusFailed(status) || npolys == 0) {
    out.partial = true;
    return out;
  }
  out.found = true;
  const Vec3 target = To3(to);
  // Snapping counts as falling short too: with radius 0.5, a target in the middle of a wall one
  // unit thick moves about a unit to the floor beside it, so the path is both found and partial.
  out.partial = polys[npolys - 1] != endRef || (status & DT_PARTIAL_RESULT) != 0 ||
                Flat(end, target.v) > 0.05f;
  // Toward the last polygon reached: the end point when it is reached, else the nearest
  // point of that polygon to it.
  float goal[3];
  rcVcopy(goal, end);
  if (polys[npolys - 1] != endRef) {
    impl_->query->closestPointOnPoly(polys[npolys - 1], end, goal, nullptr);
  }
  float straight[kMaxStraight * 3];
  int nstraight = 0;
  // Pulls the polygon chain tight into its corner points, with start and goal included.
  impl_->query->findStraightPath(start, goal, polys, npolys, straight, nullptr, nullptr, &nstraight,
                                 kMaxStraight);
  for (int i = 0; i < nstraight; ++i) {
    out.points.push_back(To2(&straight[i * 3]));
    // Sums the legs between corners: (0,0), (3,4), (3,6) gives 5 + 2 = 7.
    if (i > 0) out.length += Flat(&straight[(i - 1) * 3], &straight[i * 3]);
  }
  return out;
}

struct Crowd::Impl {
  const NavMesh::Impl* mesh = nullptr;
  dtCrowd* crowd = nullptr;
  ~Impl() { dtFreeCrowd(crowd); }

  // The gate for ids from callers. An id is a slot number and getAgentCount is the number of
  // slots, not of agents in use, hence the test of active. A freed slot can be given out again, so
  // an id kept after Remove may name another agent.
  const dtCrowdAgent* Agent(AgentId id) const {
    if (id < 0 || id >= crowd->getAgentCount()) return nullptr;
    const dtCrowdAgent* a = crowd->getAgent(id);
    return a != nullptr && a->active ? a : nullptr;
  }
};

Crowd::Crowd(const NavMesh& mesh, int maxAgents) : impl_(std::make_unique<Impl>()) {
  // Points at the Impl itself, so moving the NavMesh object leaves it valid, while destroying or
  // assigning over it does not.
  impl_->mesh = mesh.impl_.get();
  impl_->crowd = dtAllocCrowd();
  // 4 is the greatest agent radius the crowd is prepared for. Without a mesh the crowd stays
  // uninitialised with no slots, so Agent finds nothing and the other methods fall back to their
  // defaults.
  if (impl_->mesh != nullptr) impl_->crowd->init(maxAgents, 4.0f, impl_->mesh->mesh);
}

Crowd::~Crowd() = default;

AgentId Crowd::Add(Vec2 position, const AgentParams& params) {
  if (impl_->mesh == nullptr) return -1;
  float on[3];
  // Half a unit: a start a little off the grid's edge is fine, one inside a wall is not.
  if (impl_->mesh->Nearest(position, 0.5f, on) == 0) return -1;
  dtCrowdAgentParams p;
  // Zero also selects the crowd's first query filter, whose defaults accept the flags Build sets.
  std::memset(&p, 0, sizeof(p));
  p.radius = params.radius;
  p.height = kAgentHeight;
  p.maxAcceleration = params.acceleration;
  p.maxSpeed = params.speed;
  // Guards walk through one another: sharing narrow openings with avoidance jams them.
  p.collisionQueryRange = params.radius * 0.5f;
  // How far ahead the path may be shortened by sight: 15 units for a radius of 0.5.
  p.pathOptimizationRange = params.radius * 30.0f;
  // Obstacle avoidance and separation are left out of the flags, so agents do not steer around one
  // another.
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  p.separationWeight = 0.0f;
  // Starts from the snapped point, and gives -1 when no slot is free.
  return impl_->crowd->addAgent(on, &p);
}

void Crowd::Remove(AgentId id) {
  if (impl_->Agent(id) != nullptr) impl_->crowd->removeAgent(id);
}

void Crowd::Clear() {
  // Goes over all slots; Remove skips those not in use.
  for (int i = 0; i < impl_->crowd->getAgentCount(); ++i) Remove(i);
}

void Crowd::SetSpeed(AgentId id, float speed, float acceleration) {
  const dtCrowdAgent* a = impl_->Agent(id);
  if (a == nullptr) return;
  // The call replaces the whole record: change only the two figures.
  dtCrowdAgentParams p = a->params;
  p.maxSpeed = speed;
  p.maxAcceleration = acceleration;
  impl_->crowd->updateAgentParameters(id, &p);
}

// The limit set for the agent, not how fast it is moving now; Velocity tells that.
float Crowd::Speed(AgentId id) const {
  const dtCrowdAgent* a = impl_->Agent(id);
  return a != nullptr ? a->params.maxSpeed : 0.0f;
}

float Crowd::Acceleration(AgentId id) const {
  const dtCrowdAgent* a = impl_->Agent(id);
  return a != nullptr ? a->params.maxAcceleration : 0.0f;
}

// True means only that the request was taken: the path is found during later Update calls. A
// destination on a floor island the agent cannot get to is accepted as well, and shows up in
// PathPartial.
bool Crowd::SetDestination(AgentId id, Vec2 destination) {
  if (impl_->Agent(id) == nullptr) return false;
  float on[3];
  const dtPolyRef ref = impl_->mesh->Nearest(destination, 4.0f, on);
  if (ref == 0) return false;
  return impl_->crowd->requestMoveTarget(id, ref, on);
}

std::optional<Vec2> Crowd::Destination(AgentId id) const {
  const dtCrowdAgent* a = impl_->Agent(id);
  if (a == nullptr || a->targetState == DT_CROWDAGENT_TARGET_NONE) return std::nullopt;
  return To2(a->targetPos);
}

// Turns false when the search ends, whether it succeeded or failed.
bool Crowd::PathPending(AgentId id) const {
  const dtCrowdAgent* a = impl_->Agent(id);
  if (a == nullptr) return false;
  return a->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// The flag is set while Update works on the request, so read it once PathPending is false.
bool Crowd::PathPartial(AgentId id) const {
  const dtCrowdAgent* a = impl_->Agent(id);
  return a != nullptr && a->partial;
}

float Crowd::RemainingDistance(AgentId id) const {
  const dtCrowdAgent* a = impl_->Agent(id);
  if (a == nullptr || a->targetState == DT_CROWDAGENT_TARGET_NONE) return 0.0f;
  // With no valid path or no corners yet, the straight line stands in; it can be shorter than the
  // real way, for instance around a wall.
  if (a->targetState != DT_CROWDAGENT_TARGET_VALID || a->ncorners == 0) {
    return Flat(a->npos, a->targetPos);
  }
  // The crowd keeps only a few corners ahead: when the last is the end, they suffice.
  if ((a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END) != 0) {
    float sum = Flat(a->npos, &a->cornerVerts[0]);
    for (int i = 1; i < a->ncorners; ++i) {
      sum += Flat(&a->cornerVerts[(i - 1) * 3], &a->cornerVerts[i * 3]);
    }
    return sum;
  }
  float straight[kMaxStraight * 3];
  int n = 0;
  // The corners stop short of the end, so the rest is worked out from the polygons the agent still
  // has to cross. This uses the mesh's own query object, the one FindPath uses too.
  const dtStatus status = impl_->mesh->query->findStraightPath(
      a->npos, a->corridor.getTarget(), a->corridor.getPath(), a->corridor.getPathCount(), straight,
      nullptr, nullptr, &n, kMaxStraight);
  if (dtStatusFailed(status) || n == 0) return Flat(a->npos, a->targetPos);
  float sum = Flat(a->npos, &straight[0]);
  for (int i = 1; i < n; ++i) sum += Flat(&straight[(i - 1) * 3], &straight[i * 3]);
  return sum;
}

Vec2 Crowd::Position(AgentId id) const {
  const dtCrowdAgent* a = impl_->Agent(id);
  // An unknown id gives a default Vec2, which the caller cannot tell from a real position by the
  // value alone.
  return a != nullptr ? To2(a->npos) : Vec2{};
}

Vec2 Crowd::Velocity(AgentId id) const {
  const dtCrowdAgent* a = impl_->Agent(id);
  return a != nullptr ? To2(a->vel) : Vec2{};
}

void Crowd::Update(float dt) {
  // Advances path requests and movement together, so destinations make no progress without it. A
  // zero, negative or NaN step does nothing.
  if (impl_->mesh != nullptr && dt > 0.0f) impl_->crowd->update(dt, nullptr);
}

}  // namespace orv::nav
