/*
 * Wraps a Box2D world behind integer body ids and turns its contact callbacks into event lists
 * that the caller reads after a step. The callbacks only update counters and lists, while requests
 * to show, hide or remove a body wait in queues. Step ties this together: it clears the previous
 * events, applies the queues, runs the solver and then turns the overlap counters into Enter, Stay
 * and Leave. A body's id is its index in bodies plus one, and it is also stored in the Box2D user
 * data so that contacts, rays and queries can find their way back to the body's layer.
 */
#include "engine/physics/World.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace orv::physics {
namespace {

b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
Vec2 Ours(b2Vec2 v) { return {v.x, v.y}; }

BodyId IdOf(b2Fixture* f) { return static_cast<BodyId>(f->GetBody()->GetUserData().pointer); }

}  // namespace

// Box2D calls the listener not only while stepping but also from inside SetEnabled(false) and
// DestroyBody, because both end the body's existing contacts. Count therefore has to work during
// ApplyPending as well as during the solver.
struct World::Impl : b2ContactListener {
  struct Body {
    b2Body* body = nullptr;  // null once removed
    Layer layer = Layer::Wall;
    std::uint64_t tag = 0;
    // Changes as soon as SetShown is called, while Box2D's own enabled state follows at the next
    // Step.
    bool shown = true;  // as asked for
  };
  // Overlap of one (zone, body) pair, counted per fixture contact.
  struct Overlap {
    int count = 0;
    bool inside = false;  // Enter has been reported and Leave not yet
    bool began = false;   // a contact began during this step
  };

  b2World world{b2Vec2(0.0f, 0.0f)};
  // This vector only grows. A removed body keeps its slot with a null pointer, so an id is never
  // handed out again and a stale id cannot reach a newer body.
  std::vector<Body> bodies;  // index = id - 1
  std::vector<std::pair<BodyId, bool>> pendingShown;
  std::vector<BodyId> pendingRemoval;
  std::map<std::pair<BodyId, BodyId>, int> touching;      // solid contacts per (low, high) pair
  std::map<std::pair<BodyId, BodyId>, Overlap> overlaps;  // (zone, body)
  std::vector<ContactEvent> contacts;
  std::vector<ZoneEvent> zoneEvents;

  Impl() { world.SetContactListener(this); }

  // Throws for kNoBody, for an id beyond the last one and for a body already destroyed. A body
  // whose removal is merely queued still passes, because its pointer stays set until ApplyPending.
  Body& At(BodyId id) {
    if (id == kNoBody || id > bodies.size() || bodies[id - 1].body == nullptr) {
      throw std::out_of_range("no physics body " + std::to_string(id));
    }
    return bodies[id - 1];
  }
  const Body& At(BodyId id) const { return const_cast<Impl*>(this)->At(id); }

  BodyId Add(b2BodyType type, Vec2 position, const b2Shape& shape, Layer layer, bool sensor,
             std::uint64_t tag) {
    // Must be taken before the push_back below: with 4 bodies present the new id is 5 and its slot
    // is index 4.
    const BodyId id = static_cast<BodyId>(bodies.size() + 1);
    b2BodyDef def;
    def.type = type;
    def.position = B2(position);
    def.fixedRotation = true;
    // A resting figure or guard must keep reporting contacts with whatever moves into it.
    def.allowSleep = type == b2_staticBody;
    def.userData.pointer = id;
    b2Body* body = world.CreateBody(&def);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1.0f;
    fd.friction = 0.0f;  // slide along walls
    fd.restitution = 0.0f;
    fd.isSensor = sensor;
    // Only the category is set. Box2D's default mask accepts all categories, so layers do not
    // filter contacts; they serve the mask tests in RayCast and Overlap. Body type does limit
    // contacts, since Box2D makes them only when at least one of the two bodies is dynamic.
    fd.filter.categoryBits = static_cast<std::uint16_t>(Mask(layer));
    // Box2D clones the shape here, which lets AddBox and AddCircle pass a local one.
    body->CreateFixture(&fd);
    bodies.push_back({body, layer, tag, true});
    return id;
  }

  BodyId AddBox(b2BodyType type, const Box& box, Layer layer, bool sensor, std::uint64_t tag) {
    b2PolygonShape shape;
    shape.SetAsBox(box.halfSize.x, box.halfSize.y);
    return Add(type, box.center, shape, layer, sensor, tag);
  }

  BodyId AddCircle(b2BodyType type, Vec2 position, float radius, Layer layer, std::uint64_t tag) {
    b2CircleShape shape;
    shape.m_radius = radius;
    return Add(type, position, shape, layer, false, tag);
  }

  // Takes +1 or -1 for a fixture contact. Sensor contacts go to overlaps and wait for
  // GatherZoneEvents, while solid ones produce their ContactEvent right here.
  void Count(b2Contact* contact, int delta) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    const BodyId a = IdOf(fa);
    const BodyId b = IdOf(fb);
    if (fa->IsSensor() || fb->IsSensor()) {
      const bool zoneIsA = fa->IsSensor();
      Overlap& o = overlaps[zoneIsA ? std::pair(a, b) : std::pair(b, a)];
      o.count += delta;
      // Remembers a contact that may end again before the step is over, when count alone would be
      // back at 0 and the visit would go unnoticed.
      if (delta > 0) o.began = true;
      return;
    }
    // The key is ordered, so bodies 7 and 3 share the entry (3, 7) whichever way round Box2D
    // reports them. The event keeps Box2D's own order, so a reader has to check both a and b.
    int& n = touching[std::minmax(a, b)];
    const int before = n;
    n += delta;
    if (before == 0 && n > 0) contacts.push_back({a, b, true});
    // Only the last contact to end reports the end of touching. The erase must come last, as n
    // refers into the erased entry.
    if (before > 0 && n == 0) {
      contacts.push_back({a, b, false});
      touching.erase(std::minmax(a, b));
    }
  }
  void BeginContact(b2Contact* contact) override { Count(contact, +1); }
  void EndContact(b2Contact* contact) override { Count(contact, -1); }

  // Runs outside the solver, since Box2D forbids creating or destroying things while it steps.
  // Contacts ended here pass through Count, so hiding or removing a body yields its end events in
  // the same Step.
  void ApplyPending() {
    // Replayed in the order of the requests, so after hide and then show the last one wins. A body
    // may have been destroyed in an earlier Step, hence the null check.
    for (const auto& [id, shown] : pendingShown) {
      if (id <= bodies.size() && bodies[id - 1].body != nullptr) {
        bodies[id - 1].body->SetEnabled(shown);
      }
    }
    pendingShown.clear();
    for (BodyId id : pendingRemoval) {
      Body& b = bodies[id - 1];
      if (b.body == nullptr) continue;
      world.DestroyBody(b.body);
      b.body = nullptr;
    }
    pendingRemoval.clear();
  }

  // Compares each pair's counter with what was last reported. A body that stays two steps and then
  // goes gives Enter, Stay, Leave; one that enters and leaves within a single step gives Enter and
  // Leave together.
  void GatherZoneEvents() {
    for (auto it = overlaps.begin(); it != overlaps.end();) {
      Overlap& o = it->second;
      const bool wasInside = o.inside;
      if (!o.inside && (o.count > 0 || o.began)) {
        zoneEvents.push_back({it->first.first, it->first.second, ZonePhase::Enter});
        o.inside = true;
      } else if (wasInside && o.count > 0) {
        zoneEvents.push_back({it->first.first, it->first.second, ZonePhase::Stay});
      }
      o.began = false;
      // Tested separately from the branches above so that an Enter from this same pass can be
      // followed by its Leave. Erasing the entry keeps the map limited to current overlaps, and
      // erase returns the next iterator, so the increment is skipped.
      if (o.inside && o.count <= 0) {
        zoneEvents.push_back({it->first.first, it->first.second, ZonePhase::Leave});
        it = overlaps.erase(it);
        continue;
      }
      ++it;
    }
  }
};

World::World() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to destroy it, and the header only
// declares that type.
World::~World() = default;

BodyId World::AddFigure(Vec2 position, float radius, std::uint64_t tag) {
  return impl_->AddCircle(b2_dynamicBody, position, radius, Layer::Figure, tag);
}
BodyId World::AddWall(const Box& box, std::uint64_t tag) {
  return impl_->AddBox(b2_staticBody, box, Layer::Wall, false, tag);
}
BodyId World::AddGate(const Box& box, std::uint64_t tag) {
  return impl_->AddBox(b2_staticBody, box, Layer::Gate, false, tag);
}
BodyId World::AddItem(Vec2 position, float radius, std::uint64_t tag) {
  return impl_->AddCircle(b2_staticBody, position, radius, Layer::Item, tag);
}
BodyId World::AddGuard(Vec2 position, float radius, std::uint64_t tag) {
  return impl_->AddCircle(b2_kinematicBody, position, radius, Layer::Guard, tag);
}
BodyId World::AddZone(const Box& box, std::uint64_t tag) {
  return impl_->AddBox(b2_staticBody, box, Layer::Zone, true, tag);
}

void World::SetShown(BodyId id, bool shown) {
  Impl::Body& b = impl_->At(id);
  // Compares with the last request rather than the applied state, so repeated calls queue nothing.
  if (b.shown == shown) return;
  b.shown = shown;
  impl_->pendingShown.emplace_back(id, shown);
}
bool World::Shown(BodyId id) const { return impl_->At(id).shown; }

// Unknown, destroyed and already queued ids are ignored, so an id enters the queue at most once.
void World::Remove(BodyId id) {
  if (!Exists(id)) return;
  impl_->pendingRemoval.push_back(id);
}
bool World::Exists(BodyId id) const {
  if (id == kNoBody || id > impl_->bodies.size()) return false;
  if (impl_->bodies[id - 1].body == nullptr) return false;
  const auto& pending = impl_->pendingRemoval;
  return std::find(pending.begin(), pending.end(), id) == pending.end();
}

void World::SetVelocity(BodyId id, Vec2 velocity) {
  impl_->At(id).body->SetLinearVelocity(B2(velocity));
}
Vec2 World::Velocity(BodyId id) const { return Ours(impl_->At(id).body->GetLinearVelocity()); }

void World::SetPosition(BodyId id, Vec2 position) {
  b2Body* body = impl_->At(id).body;
  // Takes effect at once, not at the next Step, and resets the angle to 0, which fixedRotation
  // then preserves.
  body->SetTransform(B2(position), 0.0f);
  body->SetAwake(true);
}
Vec2 World::Position(BodyId id) const { return Ours(impl_->At(id).body->GetPosition()); }

Layer World::LayerOf(BodyId id) const { return impl_->At(id).layer; }
std::uint64_t World::Tag(BodyId id) const { return impl_->At(id).tag; }

// The order matters: the lists are cleared before ApplyPending because that call may add events
// belonging to this step. With dt of 0 or less the solver is skipped, yet queued changes still
// apply and zone events are still gathered.
void World::Step(float dt) {
  impl_->contacts.clear();
  impl_->zoneEvents.clear();
  impl_->ApplyPending();
  if (dt > 0.0f) impl_->world.Step(dt, 8, 3);
  impl_->GatherZoneEvents();
}

const std::vector<ContactEvent>& World::Contacts() const { return impl_->contacts; }
const std::vector<ZoneEvent>& World::ZoneEvents() const { return impl_->zoneEvents; }

// Reads the flag set by GatherZoneEvents, so the answer is the state as of the last Step.
bool World::InZone(BodyId zone, BodyId body) const {
  const auto it = impl_->overlaps.find({zone, body});
  return it != impl_->overlaps.end() && it->second.inside;
}

RayHit World::RayCast(Vec2 origin, Vec2 direction, float length, LayerMask mask) const {
  RayHit result;
  result.point = origin;
  const float norm = direction.Length();
  // Written as negated comparisons so that NaN is turned away too.
  if (!(norm > 0.0f) || !(length > 0.0f)) return result;  // Box2D asserts on a zero ray
  const Vec2 dir = direction * (1.0f / norm);
  const Vec2 end = origin + dir * length;
  result.point = end;
  result.distance = length;

  // Fixtures come in tree order, not by distance: clip the ray to each accepted hit.
  struct Nearest : b2RayCastCallback {
    const Impl* impl;
    LayerMask mask;
    // Starts above 1, the largest fraction a ray can report, so the first accepted hit always
    // replaces it.
    float fraction = 2.0f;
    b2Vec2 point;
    BodyId body = kNoBody;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2&, float frac) override {
      const BodyId id = IdOf(f);
      // Returning -1 tells Box2D to ignore this fixture and continue with the ray unclipped, so a
      // body outside the mask does not hide one behind it.
      if ((Mask(impl->bodies[id - 1].layer) & mask) == 0) return -1.0f;
      if (frac < fraction) {
        fraction = frac;
        point = p;
        body = id;
      }
      return frac;
    }
  } nearest;
  nearest.impl = impl_.get();
  nearest.mask = mask;
  impl_->world.RayCast(&nearest, B2(origin), B2(end));
  if (nearest.body != kNoBody) {
    result.hit = true;
    result.point = Ours(nearest.point);
    // The fraction is relative to the whole ray: 0.3 on a ray of length 10 gives a distance of 3.
    result.distance = nearest.fraction * length;
    result.body = nearest.body;
  }
  return result;
}

// Works in two stages: a box query collects candidates, then the distance from centre to each
// shape decides. A shape exactly at radius is kept.
std::vector<QueryHit> World::Overlap(Vec2 centre, float radius, LayerMask mask) const {
  struct Collect : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
      found.push_back(f);
      return true;
    }
  } collect;
  b2AABB box;
  box.lowerBound = B2(centre - Vec2{radius, radius});
  box.upperBound = B2(centre + Vec2{radius, radius});
  impl_->world.QueryAABB(&collect, box);

  // The tree's boxes are padded: measure each shape exactly.
  std::map<BodyId, float> nearest;
  b2CircleShape point;
  point.m_radius = 0.0f;
  for (b2Fixture* f : collect.found) {
    const BodyId id = IdOf(f);
    if ((Mask(impl_->bodies[id - 1].layer) & mask) == 0) continue;
    b2DistanceInput in;
    in.proxyA.Set(&point, 0);
    in.proxyB.Set(f->GetShape(), 0);
    in.transformA.Set(B2(centre), 0.0f);
    in.transformB = f->GetBody()->GetTransform();
    in.useRadii = false;  // a polygon's skin is not part of the box the designer drew
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    float d = out.distance;
    // With radii ignored, b2Distance measures to the circle's centre, so its radius is taken off
    // here. A circle of radius 0.5 centred 2 away is at 1.5; the clamp gives 0 when the query
    // centre lies inside it.
    if (f->GetShape()->GetType() == b2Shape::e_circle)
      d = std::max(0.0f, d - f->GetShape()->m_radius);
    if (d > radius) continue;
    auto [it, fresh] = nearest.emplace(id, d);
    if (!fresh) it->second = std::min(it->second, d);
  }
  std::vector<QueryHit> hits;
  hits.reserve(nearest.size());
  for (const auto& [id, d] : nearest) {
    hits.push_back({id, Ours(impl_->bodies[id - 1].body->GetPosition()), d});
  }
  // The map yields hits in id order and the sort is stable, so equal distances stay ordered by id
  // and results are repeatable.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const QueryHit& a, const QueryHit& b) { return a.distance < b.distance; });
  return hits;
}

}  // namespace orv::physics
