/*
 * Runs one heist map: its physics world, guards, loot, gates and the picture of it all. The first
 * Start builds the world and the navigation mesh; every Start then resets gates, items, figure and
 * guards, and draws new loot and a new guard count. Frame advances the physics in fixed steps,
 * where touching a guard or entering the exit ends the heist through a callback, and then handles
 * gates, guards and labels once with the whole frame time. Bodies carry tags that lead from a
 * physics event back to the item, gate or guard concerned. FillScene only reads this state, so it
 * can also be called between frames.
 */
#include "crime/heist/MiniGameMap.h"

#include <cmath>

#include "crime/CrimeManager.h"
#include "engine/random/Random.h"

namespace orv {

namespace {

// A body's tag: what it is in the high half, its index among its kind in the low half.
enum class Thing : std::uint64_t { Wall = 1, Item, Gate, GateZone, Exit, Guard, Figure };
// Gate is 3, so the gate at index 2 gets 0x300000002; ThingOf shifts the 3 back out and IndexOf
// masks out the 2. Kinds start at 1, so a tag of 0 is none of them.
std::uint64_t TagOf(Thing t, std::size_t index) {
  return (static_cast<std::uint64_t>(t) << 32) | static_cast<std::uint64_t>(index);
}
Thing ThingOf(std::uint64_t tag) { return static_cast<Thing>(tag >> 32); }
std::size_t IndexOf(std::uint64_t tag) { return static_cast<std::size_t>(tag & 0xffffffffu); }

constexpr physics::LayerMask kObstacleMask = physics::Layer::Wall | physics::Layer::Gate;
constexpr physics::LayerMask kTargetMask = physics::Mask(physics::Layer::Figure);

// The physics plane's y is the game's z. Height is dropped here, and Raised puts it back as 0.
physics::Vec2 Flat(const Vec3& v) { return {v.x, v.z}; }
Vec3 Raised(physics::Vec2 p) { return {p.x, 0.0f, p.y}; }

}  // namespace

// The cone's view of the physics world: walls and closed gates block sight, the figure is
// what is seen.
class MiniGameMap::Sight final : public SightLines {
 public:
  explicit Sight(physics::World& world) : world_(world) {}
  bool Obstacle(const Vec3& from, const Vec3& dir, float length, Vec3& point,
                float& dist) const override {
    // The distance is along `dir`, which must be a unit vector. On a miss, `point` and `dist` are
    // left as the caller had them.
    const physics::RayHit hit = world_.RayCast(Flat(from), Flat(dir), length, kObstacleMask);
    if (!hit.hit) return false;
    point = Raised(hit.point);
    dist = hit.distance;
    return true;
  }
  void Targets(const Vec3& centre, float radius, std::vector<Vec3>& out) const override {
    for (const physics::QueryHit& h : world_.Overlap(Flat(centre), radius, kTargetMask)) {
      out.push_back(Raised(h.position));
    }
  }

 private:
  physics::World& world_;
};

// Only settings are taken over here. World, mesh and bodies wait for the first Start, so the other
// methods must cope with a null world_.
MiniGameMap::MiniGameMap(const MiniGameMapData& data, HeistEnv env)
    : data(data),
      petrolPoints(data.petrolPoints),
      miniGameCameraPosition{data.miniGameCameraPosition.x, data.miniGameCameraPosition.y,
                             data.miniGameCameraPosition.z},
      CameraSize(data.CameraSize),
      MiniPlayerPositions(Raised(data.MiniPlayerPositions)),
      EnemiesPrefab(data.EnemiesPrefab),
      MiniPlayer(env.crime),
      env_(std::move(env)) {}

MiniGameMap::~MiniGameMap() {
  // The timer's callback holds `this`, so it must not outlive the map.
  env_.clock.Cancel(lootTimer_);
  ClearGuards();
}

// Must run only once, since it appends to the gate and item lists; built_ sees to that. Gates and
// items are added in data order, so the index in a tag is also the index in its list.
void MiniGameMap::Build() {
  world_ = std::make_unique<physics::World>();
  sight_ = std::make_unique<Sight>(*world_);
  for (std::size_t i = 0; i < data.walls.size(); ++i) {
    world_->AddWall(data.walls[i], TagOf(Thing::Wall, i));
  }
  for (std::size_t i = 0; i < data.gates.size(); ++i) {
    Gate g;
    g.shape = data.gates[i];
    g.box = world_->AddGate(g.shape.box, TagOf(Thing::Gate, i));
    g.zone = world_->AddZone(g.shape.zone, TagOf(Thing::GateZone, i));
    miniDoorsObj.push_back(g);
  }
  for (std::size_t i = 0; i < data.items.size(); ++i) {
    Item it;
    it.position = data.items[i];
    it.body = world_->AddItem(it.position, 0.4f, TagOf(Thing::Item, i));
    MiniGameItemsObj.push_back(it);
  }
  exit_ = world_->AddZone(data.exit, TagOf(Thing::Exit, 0));
  figure_ = world_->AddFigure(data.MiniPlayerPositions, data.figureRadius, TagOf(Thing::Figure, 0));
  nav::NavSource source;
  source.floors = data.floors;
  source.walls = data.walls;
  // Gates open as the heist goes on: guards walk through the doorways from the start.
  source.agentRadius = EnemiesPrefab.radius;
  auto mesh = nav::NavMesh::Build(source);
  // If no mesh can be built, crowd_ stays null and the heist runs without guards.
  if (mesh) {
    mesh_.emplace(std::move(*mesh));
    crowd_ = std::make_unique<nav::Crowd>(*mesh_, 8);
  }
  built_ = true;
}

void MiniGameMap::Start() {
  const bool first = !built_;
  if (first) Build();
  active_ = true;
  accumulator_ = 0.0f;
  // The upper bound is excluded: 2, 3 or 4 guards. The same holds for the loot roll of 0 to 99
  // below and for the patrol point index in SpawnGuards.
  EnemiesCount = env_.random.Int(2, 5);
  env_.crime.MiniGameLoot = 0.0f;
  // Every gate shut and every item back, each with a value drawn afresh.
  for (Gate& g : miniDoorsObj) {
    g.shown = true;
    world_->SetShown(g.box, true);
    world_->SetShown(g.zone, true);
  }
  for (Item& it : MiniGameItemsObj) {
    it.shown = true;
    world_->SetShown(it.body, true);
    it.item.ItemDetails(env_.random.Int(0, 100));
  }
  // The plan is seen from above, so the camera's height is left out.
  MiniGameCamera = {miniGameCameraPosition.x, miniGameCameraPosition.z};
  cameraSize = CameraSize;
  PlaceFigure(MiniPlayerPositions);
  MiniPlayer.GateLeave();
  MiniPlayer.LastMiniGameloot = -1.0f;
  MiniPlayer.lastLockPick = -1;
  // Guards of the previous heist are still there, as Hide leaves them in place.
  ClearGuards();
  SpawnGuards();
  // Cancelling first leaves a single timer pending when a map is started again within the second.
  env_.clock.Cancel(lootTimer_);
  lootTimer_ = env_.clock.After(1.0, [this] { MaxlootCalculate(); });
}

// Agents and bodies are removed while the guards still hold their ids; clearing the list first
// would lose them.
void MiniGameMap::ClearGuards() {
  for (auto& e : Enemies) {
    if (crowd_) crowd_->Remove(e->navMeshAgent);
    if (world_) world_->Remove(e->body);
  }
  Enemies.clear();
}

void MiniGameMap::SpawnGuards() {
  if (!crowd_) return;
  // With fewer patrol points than guards drawn, the heist has no guards at all.
  if (static_cast<int>(petrolPoints.size()) < EnemiesCount) return;
  for (int g = 0; g < EnemiesCount; ++g) {
    // Points are drawn with repeats, so two guards may start on the same one.
    const int at = env_.random.Int(0, static_cast<int>(petrolPoints.size()));
    const HeistPoint p = petrolPoints[static_cast<std::size_t>(at)];
    const nav::AgentId agent =
        crowd_->Add(p, {EnemiesPrefab.radius, EnemiesPrefab.speed, EnemiesPrefab.acceleration});
    // A guard the crowd can't place is skipped, so Enemies may hold fewer than EnemiesCount. The
    // tag below uses the list's current size and so still matches the guard's index.
    if (agent < 0) continue;
    const physics::BodyId body =
        world_->AddGuard(p, EnemiesPrefab.radius, TagOf(Thing::Guard, Enemies.size()));
    Enemies.push_back(std::make_unique<MiniGameEnemy>(*this, agent, body, *sight_));
    Enemies.back()->ChooseRandomeDestination();
  }
}

void MiniGameMap::MaxlootCalculate() {
  float total = 0.0f;
  // Items already picked up keep their value and are counted too, so loot taken before the timer
  // fires doesn't lower the maximum.
  for (const Item& it : MiniGameItemsObj) {
    if (it.item.Value > 0.0f) total += it.item.Value;
  }
  env_.crime.MaxLoot = total;
  env_.crime.TotalGuards = EnemiesCount;
}

// World, guards and cones stay as they are until the next Start resets them.
void MiniGameMap::Hide() {
  active_ = false;
  MiniPlayer.GateLeave();
}

Vec3 MiniGameMap::FigurePosition() const {
  return world_ ? Raised(world_->Position(figure_)) : MiniPlayerPositions;
}

void MiniGameMap::PlaceFigure(const Vec3& p) {
  if (!world_) return;
  world_->SetPosition(figure_, Flat(p));
  world_->SetVelocity(figure_, {});
}

float MiniGameMap::GateProgress(std::size_t i) const {
  if (!world_ || i >= miniDoorsObj.size()) return 0.0f;
  const Gate& g = miniDoorsObj[i];
  // The figure has one progress value for all gates, so a gate reports it only while shut and with
  // the figure in its zone. At progress 0.4 in gate 1's zone, gate 1 gives 0.4 and a gate
  // elsewhere 0.
  return g.shown && world_->InZone(g.zone, figure_) ? MiniPlayer.progress : 0.0f;
}

// One physics step: velocity first, then the step, then its events. Returns false once an outcome
// callback has run, and the caller must then stop, since the callback may have hidden the map.
// Contacts come before zones, so a figure caught and on the exit in the same step is caught.
bool MiniGameMap::FixedStep(float step) {
  if (MiniPlayer.Leftjoystick) MiniPlayer.SteerByKeys(*MiniPlayer.Leftjoystick, lean_ = !lean_);
  world_->SetVelocity(figure_, Flat(MiniPlayer.StepVelocity(step)));
  world_->Step(step);
  for (const physics::ContactEvent& c : world_->Contacts()) {
    if (!c.begin || (c.a != figure_ && c.b != figure_)) continue;
    const physics::BodyId other = c.a == figure_ ? c.b : c.a;
    const std::uint64_t tag = world_->Tag(other);
    if (ThingOf(tag) == Thing::Item) {
      Item& it = MiniGameItemsObj[IndexOf(tag)];
      // A picked-up item pays once, even if another contact with it is reported.
      if (!it.shown) continue;
      env_.crime.MiniGameLoot += it.item.Value;
      it.shown = false;
      world_->SetShown(it.body, false);
    } else if (ThingOf(tag) == Thing::Guard && env_.crime.MiniHeistIsRunning) {
      if (env_.onCaught) env_.onCaught();
      return false;
    }
  }
  for (const physics::ZoneEvent& z : world_->ZoneEvents()) {
    if (z.body != figure_) continue;
    const Thing kind = ThingOf(world_->Tag(z.zone));
    if (kind == Thing::GateZone) {
      // Only crossing the zone's border is handled here; the time spent inside is counted in
      // Frame.
      if (z.phase == physics::ZonePhase::Enter) MiniPlayer.GateEnter();
      if (z.phase == physics::ZonePhase::Leave) MiniPlayer.GateLeave();
    } else if (kind == Thing::Exit && z.phase == physics::ZonePhase::Enter) {
      if (env_.onExit) env_.onExit();
      return false;
    }
  }
  return true;
}

void MiniGameMap::Frame(float dt) {
  if (!active_ || !world_ || dt <= 0.0f) return;
  accumulator_ += dt;
  // A stalled frame is not made up in full: at most a quarter of a second of steps.
  if (accumulator_ > 0.25f) accumulator_ = 0.25f;
  while (accumulator_ >= physics::World::kFixedStep) {
    accumulator_ -= physics::World::kFixedStep;
    if (!FixedStep(physics::World::kFixedStep) || !active_) return;
  }
  // Standing in a gate's zone, once a frame.
  for (Gate& g : miniDoorsObj) {
    if (!g.shown || !world_->InZone(g.zone, figure_)) continue;
    // True means the gate is now unlocked. Its zone goes with its box, so the figure standing
    // there doesn't start on it again.
    if (MiniPlayer.GateStay(dt)) {
      g.shown = false;
      world_->SetShown(g.box, false);
      world_->SetShown(g.zone, false);
    }
  }
  // Agents move first, then each guard follows its agent, and the cones are drawn last from the
  // new positions. Guard bodies thus move after the physics steps, and a touch shows up in a later
  // step.
  if (crowd_) crowd_->Update(dt);
  for (auto& e : Enemies) e->Update(dt);
  MiniPlayer.UpdateLabels();
  for (auto& e : Enemies) e->fieldOfView.DrawFieldOfView();
}

void MiniGameMap::FillScene(ui::Scene& scene) const {
  scene.shapes.clear();
  scene.centre = MiniGameCamera;
  scene.size = cameraSize;
  using ui::SceneLook;
  using ui::SceneShapeKind;
  // Turns centre and half size into two opposite corners: centre (4, 2) with half size (3, 1)
  // gives (1, 1) and (7, 3).
  auto box = [&](const HeistBox& b, SceneLook look) {
    scene.shapes.push_back({SceneShapeKind::Box,
                            look,
                            {{b.center.x - b.halfSize.x, b.center.y - b.halfSize.y},
                             {b.center.x + b.halfSize.x, b.center.y + b.halfSize.y}}});
  };
  for (const HeistBox& f : data.floors) box(f, SceneLook::Floor);
  box(data.exit, SceneLook::Exit);
  for (const auto& e : Enemies) {
    // The fan's first point is the tip at the guard; the outline follows, as it doesn't include
    // the tip.
    ui::SceneShape cone{SceneShapeKind::Fan,
                        e->Chasing() ? SceneLook::ConeChasing : SceneLook::Cone,
                        {{e->fieldOfView.position.x, e->fieldOfView.position.z}}};
    for (const Vec3& p : e->fieldOfView.Outline()) cone.points.push_back({p.x, p.z});
    scene.shapes.push_back(std::move(cone));
  }
  for (const HeistBox& w : data.walls) box(w, SceneLook::Wall);
  for (const Gate& g : miniDoorsObj) {
    if (!g.shown) continue;
    box(g.shape.box, SceneLook::Gate);
  }
  for (const Item& it : MiniGameItemsObj) {
    if (!it.shown) continue;
    // Any picture other than diamond or gold, None included, is shown as money.
    const SceneLook look = it.item.MainItem == LootPicture::Diamond ? SceneLook::Diamond
                           : it.item.MainItem == LootPicture::Gold  ? SceneLook::Gold
                                                                    : SceneLook::Money;
    scene.shapes.push_back({SceneShapeKind::Icon, look, {{it.position.x, it.position.y}}, 0.45f});
  }
  for (const auto& e : Enemies) {
    scene.shapes.push_back({SceneShapeKind::Disc,
                            SceneLook::Guard,
                            {{e->fieldOfView.position.x, e->fieldOfView.position.z}},
                            EnemiesPrefab.radius});
  }
  const Vec3 f = FigurePosition();
  scene.shapes.push_back(
      {SceneShapeKind::Disc, SceneLook::Figure, {{f.x, f.z}}, data.figureRadius});
  // The unlocking ring around the gate being opened.
  if (MiniPlayer.progress > 0.0f) {
    for (const Gate& g : miniDoorsObj) {
      if (!g.shown || !world_ || !world_->InZone(g.zone, figure_)) continue;
      // The ring reaches 0.4 past the gate's longer half: half sizes 2 and 0.25 give a radius of
      // 2.4.
      const float r = std::max(g.shape.box.halfSize.x, g.shape.box.halfSize.y) + 0.4f;
      scene.shapes.push_back({SceneShapeKind::Disc,
                              SceneLook::GateFill,
                              {{g.shape.box.center.x, g.shape.box.center.y}},
                              r,
                              MiniPlayer.UnlockingLoading.fillAmount});
    }
  }
}

}  // namespace orv
