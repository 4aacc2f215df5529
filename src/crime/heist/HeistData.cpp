#include "crime/heist/HeistData.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "data/DataReader.h"
#include "engine/navigation/Navigation.h"

namespace orv {
namespace {

using nlohmann::json;

// Coordinates of a map: far beyond any map that fits a screen, and finite.
constexpr float kReach = 1000.0f;
constexpr std::size_t kMaps = 16;
constexpr std::size_t kBoxes = 1000;
constexpr std::size_t kPoints = 100;
// Each guard starts on a patrol point; a heist draws up to four guards.
constexpr std::size_t kMinPatrolPoints = 4;

std::string Where(HeistPoint p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%g, %g)", static_cast<double>(p.x), static_cast<double>(p.y));
  return text;
}

HeistPoint ReadPoint(const json& o, DataReader& r) {
  HeistPoint p;
  p.x = r.Float(o, "x", -kReach, kReach);
  p.y = r.Float(o, "z", -kReach, kReach);
  return p;
}

// A box as the designer writes it: its centre and its full width (x) and depth (z).
HeistBox ReadBox(const json& o, DataReader& r, const char* width = "width",
                 const char* depth = "depth") {
  HeistBox b;
  b.center = ReadPoint(o, r);
  b.halfSize.x = r.Float(o, width, 0.05f, 2.0f * kReach) / 2.0f;
  b.halfSize.y = r.Float(o, depth, 0.05f, 2.0f * kReach) / 2.0f;
  return b;
}

// Each entry of a list is a record of its own ("maps[1].walls[3]"), so a message names the
// entry and the field.
template <class T, class Read>
std::vector<T> ReadList(const json& map, const std::string& record, const char* field,
                        std::size_t minSize, std::size_t maxSize, DataReader& r, Read read) {
  std::vector<T> out;
  const json* list = r.Array(map, field, minSize, maxSize);
  if (!list) return out;
  for (std::size_t i = 0; i < list->size() && r.Ok(); ++i) {
    DataReader er = r.For(record + "." + field + "[" + std::to_string(i) + "]");
    out.push_back(read((*list)[i], er));
    r.Absorb(er);
  }
  return out;
}

// An object field read as a record of its own.
template <class Read>
void ReadPart(const json& map, const std::string& record, const char* field, DataReader& r,
              Read read) {
  const json* o = r.Object(map, field);
  if (!o) return;
  DataReader pr = r.For(record + "." + field);
  read(*o, pr);
  r.Absorb(pr);
}

void ReadMap(const json& o, const std::string& record, MiniGameMapData& m, DataReader& r) {
  const auto box = [](const json& e, DataReader& er) { return ReadBox(e, er); };
  m.name = r.String(o, "name");
  m.floors = ReadList<HeistBox>(o, record, "floors", 1, kBoxes, r, box);
  m.walls = ReadList<HeistBox>(o, record, "walls", 1, kBoxes, r, box);
  m.gates =
      ReadList<HeistGate>(o, record, "gates", 0, kBoxes, r, [](const json& e, DataReader& er) {
        HeistGate g;
        g.box = ReadBox(e, er);
        g.zone = ReadBox(e, er, "zoneWidth", "zoneDepth");
        g.zone.center = g.box.center;
        // The figure must be able to stand in the zone while the gate still bars the way.
        const bool covers =
            g.zone.halfSize.x >= g.box.halfSize.x && g.zone.halfSize.y >= g.box.halfSize.y;
        const bool larger =
            g.zone.halfSize.x > g.box.halfSize.x || g.zone.halfSize.y > g.box.halfSize.y;
        if (er.Ok() && (!covers || !larger)) {
          er.Fail("zoneWidth", "the zone must cover the gate and reach beyond it");
        }
        return g;
      });
  m.items = ReadList<HeistPoint>(o, record, "items", 1, kPoints, r, ReadPoint);
  m.petrolPoints =
      ReadList<HeistPoint>(o, record, "petrolPoints", kMinPatrolPoints, kPoints, r, ReadPoint);
  ReadPart(o, record, "exit", r, [&](const json& e, DataReader& er) { m.exit = ReadBox(e, er); });
  ReadPart(o, record, "MiniPlayerPositions", r,
           [&](const json& e, DataReader& er) { m.MiniPlayerPositions = ReadPoint(e, er); });
  ReadPart(o, record, "miniGameCameraPosition", r, [&](const json& e, DataReader& er) {
    m.miniGameCameraPosition.x = er.Float(e, "x", -kReach, kReach);
    m.miniGameCameraPosition.y = er.Float(e, "y", -kReach, kReach);
    m.miniGameCameraPosition.z = er.Float(e, "z", -kReach, kReach);
  });
  m.CameraSize = r.Float(o, "CameraSize", 1.0f, kReach);
}

// Where the figure, the loot and the guards stand must be floor a guard can walk on, and the
// way out must exist with every gate open (a player with lock picks can open them all).
void CheckLayout(MiniGameMapData& m, DataReader& r) {
  nav::NavSource source;
  source.floors = m.floors;
  source.walls = m.walls;
  source.agentRadius = m.EnemiesPrefab.radius;
  Result<nav::NavMesh> mesh = nav::NavMesh::Build(source);
  if (!mesh) {
    r.Fail("floors", mesh.error());
    return;
  }
  const auto onFloor = [&](HeistPoint p, const std::string& field) {
    if (r.Ok() && !mesh->Walkable(p)) {
      r.Fail(field, Where(p) + " is not on the walkable floor (off the floor, inside a wall or " +
                        "closer to one than a guard's radius)");
    }
  };
  onFloor(m.MiniPlayerPositions, "MiniPlayerPositions");
  for (std::size_t i = 0; i < m.items.size(); ++i) {
    onFloor(m.items[i], "items[" + std::to_string(i) + "]");
  }
  for (std::size_t i = 0; i < m.petrolPoints.size(); ++i) {
    onFloor(m.petrolPoints[i], "petrolPoints[" + std::to_string(i) + "]");
  }
  onFloor(m.exit.center, "exit");
  if (!r.Ok()) return;
  if (m.exit.Contains(m.MiniPlayerPositions)) {
    r.Fail("exit", "contains MiniPlayerPositions: the heist would end at once");
    return;
  }
  const nav::NavPath path = mesh->FindPath(m.MiniPlayerPositions, m.exit.center);
  if (!path.found || path.partial) {
    r.Fail("exit", "cannot be reached from MiniPlayerPositions " + Where(m.MiniPlayerPositions) +
                       ", even with every gate open");
  }
}

}  // namespace

void ReadHeistData(const json& j, HeistData& out, DataReader& r, bool checkLayouts) {
  HeistGuardTemplate guard;
  if (const json* g = r.Object(j, "EnemiesPrefab")) {
    DataReader gr = r.For("EnemiesPrefab");
    guard.speed = gr.Float(*g, "speed", 0.1f, 100.0f);
    guard.acceleration = gr.Float(*g, "acceleration", 0.1f, 1000.0f);
    guard.radius = gr.Float(*g, "radius", 0.1f, 4.0f);
    r.Absorb(gr);
  }
  HeistCone cone;
  if (const json* c = r.Object(j, "fieldOfView")) {
    DataReader cr = r.For("fieldOfView");
    cone.viewRadius = cr.Float(*c, "viewRadius", 0.1f, kReach);
    cone.viewAngle = cr.Float(*c, "viewAngle", 1.0f, 360.0f);
    // A cone is drawn every frame, one ray per step: a few hundred at most.
    cone.MeshResoultion = cr.Float(*c, "MeshResoultion", 0.01f, 4.0f);
    cone.edgeResolveIteration = cr.Int(*c, "edgeResolveIteration", 0, 16);
    cone.edgeDistanceThreshold = cr.Float(*c, "edgeDistanceThreshold", 0.0f, kReach);
    r.Absorb(cr);
  }
  const float figureRadius = r.Float(j, "figureRadius", 0.05f, 4.0f);
  if (!r.Ok()) return;
  const json* maps = r.Array(j, "maps", 1, kMaps);
  if (!maps) return;
  for (std::size_t i = 0; i < maps->size() && r.Ok(); ++i) {
    const std::string record = "maps[" + std::to_string(i) + "]";
    DataReader mr = r.For(record);
    MiniGameMapData m;
    m.EnemiesPrefab = guard;
    m.fieldOfView = cone;
    m.figureRadius = figureRadius;
    ReadMap((*maps)[i], record, m, mr);
    if (mr.Ok() && checkLayouts) CheckLayout(m, mr);
    out.maps.push_back(std::move(m));
    r.Absorb(mr);
  }
}

void CheckHeistLayouts(HeistData& data, DataReader& r) {
  for (std::size_t i = 0; i < data.maps.size() && r.Ok(); ++i) {
    DataReader mr = r.For("maps[" + std::to_string(i) + "]");
    CheckLayout(data.maps[i], mr);
    r.Absorb(mr);
  }
}

}  // namespace orv
