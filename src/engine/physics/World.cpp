#include "engine/physics/World.h"

namespace orv::physics {

struct World::Impl {};

World::World() : impl_(std::make_unique<Impl>()) {}
World::~World() = default;

}  // namespace orv::physics
