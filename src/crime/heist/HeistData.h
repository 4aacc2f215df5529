#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/physics/Vec2.h"

namespace orv {

class DataReader;

// Positions on the floor are (x, z) of the game, as physics::Vec2 {x, y}.
using HeistPoint = physics::Vec2;
using HeistBox = physics::Box;

struct HeistVec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

// A gate: its solid box, and the zone a little larger where the figure stands to open it.
struct HeistGate {
  HeistBox box;
  HeistBox zone;
};

// The guard template: what every guard of the map starts with.
struct HeistGuardTemplate {
  float speed = 8.0f;
  float acceleration = 8.0f;
  float radius = 0.5f;
};

// A guard's view cone.
struct HeistCone {
  float viewRadius = 7.0f;
  float viewAngle = 80.0f;      // degrees, the full opening
  float MeshResoultion = 1.0f;  // rays per degree for the drawn cone
  int edgeResolveIteration = 4;
  float edgeDistanceThreshold = 0.5f;
};

// One heist map, as the designer laid it out.
struct MiniGameMapData {
  std::string name;
  std::vector<HeistBox> floors;  // the walkable floor
  std::vector<HeistBox> walls;
  std::vector<HeistGate> gates;
  std::vector<HeistPoint> items;  // loot positions; values are drawn at each start
  std::vector<HeistPoint> petrolPoints;
  HeistBox exit;
  HeistPoint MiniPlayerPositions;
  float figureRadius = 0.35f;
  HeistVec3 miniGameCameraPosition;
  float CameraSize = 30.0f;
  HeistGuardTemplate EnemiesPrefab;
  HeistCone fieldOfView;
};

struct HeistData {
  std::vector<MiniGameMapData> maps;
};

// Reads heists.json into out, failing r with the file, record and field. Besides the shape it
// checks each map's layout (CheckHeistLayouts) unless `checkLayouts` is false.
void ReadHeistData(const nlohmann::json& j, HeistData& out, DataReader& r,
                   bool checkLayouts = true);
// Checks that each map's start, items and patrol points stand on the walkable floor and that
// its exit can be reached from the start with every gate open. It builds each map's navigation
// mesh, the dearest step of loading the design data, so the game's own built-in maps (checked
// by its tests) are not checked again at every start.
void CheckHeistLayouts(HeistData& data, DataReader& r);

}  // namespace orv
