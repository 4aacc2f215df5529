/*
 * Keeps one map object per heist layout, lets at most one run at a time, and joins the running one
 * to its screen. Activate hides every map and starts the chosen one; from then on Update looks up
 * the active map each frame, binds the joystick and labels to it, advances it by the time passed
 * and redraws the plan. Which map runs is stored only in the maps' own active flags, so a hidden
 * map simply stops being found. Register gives outside readers values from that same active map.
 */
#include "crime/heist/HeistGame.h"

#include <algorithm>

#include "engine/registry/Registry.h"
#include "ui/GameButtonMap.h"

namespace orv {

HeistGame::HeistGame(const std::vector<MiniGameMapData>& maps, HeistEnv env) {
  // Each map sits behind its own pointer because its guards and its loot timer keep its address,
  // which must not change while the vector grows.
  for (const MiniGameMapData& m : maps) maps_.push_back(std::make_unique<MiniGameMap>(m, env));
}

int HeistGame::Active() const {
  for (std::size_t i = 0; i < maps_.size(); ++i) {
    if (maps_[i]->Active()) return static_cast<int>(i);
  }
  return -1;
}

void HeistGame::HideAll() {
  for (auto& m : maps_) m->Hide();
}

void HeistGame::Activate(int i) {
  // An index out of range is dropped before anything is hidden, so a heist under way goes on.
  if (i < 0 || i >= Count()) return;
  HideAll();
  maps_[static_cast<std::size_t>(i)]->Start();
}

MiniGameMap* HeistGame::ActiveMap() {
  const int i = Active();
  return i < 0 ? nullptr : maps_[static_cast<std::size_t>(i)].get();
}

void HeistGame::Frame(float dt) {
  if (MiniGameMap* m = ActiveMap()) m->Frame(dt);
}

HeistMiniGame::HeistMiniGame(ui::Screen& screen, const std::vector<MiniGameMapData>& maps,
                             HeistEnv env)
    : game_(maps, env), clock_(env.clock) {
  auto& top = screen.Add<ui::Group>("HeistStatus", ui::Layout::Row);
  CashLootTxt = &top.Add<ui::Label>("CashLootTxt", "0$", ui::TextStyle::Title);
  LockPickTxt = &top.Add<ui::Label>("LockPickTxt", "Door Unlocker : 0");
  Plan = &screen.Add<ui::Scene>("HeistPlan");
  Plan->aspect = 1.15f;
  Leftjoystick = &screen.Add<ui::Joystick>("Leftjoystick");
}

void HeistMiniGame::Bind(MiniGameMap& map) {
  map.MiniPlayer.Leftjoystick = Leftjoystick;
  map.MiniPlayer.CashLootTxt = CashLootTxt;
  map.MiniPlayer.LockPickTxt = LockPickTxt;
}

void HeistMiniGame::OnShow() {
  // Without this reading the first Update would count all the time the screen was hidden as one
  // frame.
  last_ = clock_.FrameTime();
  Leftjoystick->Release();
  if (MiniGameMap* m = game_.ActiveMap()) {
    Bind(*m);
    // Loot starts at 0 and only item values are added, so -1 matches no real total and the
    // remembered one differs when UpdateLabels runs.
    m->MiniPlayer.LastMiniGameloot = -1.0f;
    m->MiniPlayer.UpdateLabels();
    m->FillScene(*Plan);
  }
}

void HeistMiniGame::Update() {
  const double now = clock_.FrameTime();
  const float dt = static_cast<float>(now - last_);
  last_ = now;
  MiniGameMap* m = game_.ActiveMap();
  if (!m) return;
  Bind(*m);
  // The request stays set while no map is active. The figure moves before Frame, so a physics step
  // of this same frame can already report it entering the exit.
  if (FigureOnExit) {
    FigureOnExit = false;
    m->PlaceFigure({m->data.exit.center.x, 0.0f, m->data.exit.center.y});
  }
  m->Frame(dt);
  // The heist may have ended inside the frame; the plan keeps its last picture.
  if (m->Active()) m->FillScene(*Plan);
}

void HeistMiniGame::Register(Registry& r) {
  r.Bind("HeistMiniGame.FigureOnExit", FigureOnExit);
  // Makes a reader for one axis. It looks the map up at each read, since another may be active by
  // then.
  auto figure = [this](float Vec3::*axis) {
    return [this, axis] {
      const MiniGameMap* m = game_.ActiveMap();
      return m ? Value::Of(m->FigurePosition().*axis) : Value::None();
    };
  };
  // Puts the figure at (x, z) at once; false, and nothing moves, while no heist runs or when
  // the place is off the map's floor.
  r.Op("HeistMiniGame.PlaceFigure", [this](float x, float z) {
    MiniGameMap* m = game_.ActiveMap();
    if (!m) return false;
    // Only the floor boxes are tested here, not walls or gates.
    const bool onFloor =
        std::any_of(m->data.floors.begin(), m->data.floors.end(), [&](const HeistBox& f) {
          return f.Contains({x, z});
        });
    if (onFloor) m->PlaceFigure({x, 0.0f, z});
    return onFloor;
  });
  r.Computed("HeistMiniGame.FigureX", figure(&Vec3::x));
  r.Computed("HeistMiniGame.FigureZ", figure(&Vec3::z));
  // The figure's own unlocking progress, wherever it stands.
  r.Computed("MiniGamePlayer.progress", [this] {
    const MiniGameMap* m = game_.ActiveMap();
    return m ? Value::Of(m->MiniPlayer.progress) : Value::None();
  });
  // The size is 0 while no map is active. The element readers below use ActiveMap() without a null
  // check, so they may only be called with an index under this size.
  auto gates = [this] {
    const MiniGameMap* m = game_.ActiveMap();
    return m ? m->miniDoorsObj.size() : std::size_t{0};
  };
  r.ComputedArray("HeistMiniGame.GateProgress", gates,
                  [this](std::size_t i) { return Value::Of(game_.ActiveMap()->GateProgress(i)); });
  r.ComputedArray("HeistMiniGame.GateOpen", gates, [this](std::size_t i) {
    return Value::Of(!game_.ActiveMap()->miniDoorsObj[i].shown);
  });
  auto guards = [this] {
    const MiniGameMap* m = game_.ActiveMap();
    return m ? m->Enemies.size() : std::size_t{0};
  };
  auto guard = [this](std::size_t i) -> MiniGameEnemy& { return *game_.ActiveMap()->Enemies[i]; };
  r.ComputedArray("HeistMiniGame.GuardSpeed", guards, [this, guard](std::size_t i) {
    return Value::Of(game_.ActiveMap()->Crowd()->Speed(guard(i).navMeshAgent));
  });
  r.ComputedArray("HeistMiniGame.GuardChasing", guards,
                  [guard](std::size_t i) { return Value::Of(guard(i).Chasing()); });
  // A guard's place is read from its cone, the same position the plan draws it at.
  r.ComputedArray("HeistMiniGame.GuardX", guards,
                  [guard](std::size_t i) { return Value::Of(guard(i).fieldOfView.position.x); });
  r.ComputedArray("HeistMiniGame.GuardZ", guards,
                  [guard](std::size_t i) { return Value::Of(guard(i).fieldOfView.position.z); });
}

HeistMiniGame& BuildHeistScreen(ui::Root& root, GameButtonMap& map,
                                const std::vector<MiniGameMapData>& maps, HeistEnv env) {
  ui::Screen& s = AddPanel(root, map, "HeistMiniGame", "Heist", Panel::HeistMiniGame);
  s.layout = ui::Layout::FullScreen;
  return s.Attach<HeistMiniGame>(s, maps, std::move(env));
}

}  // namespace orv
