#include "rewards/IdleManager.h"

#include "core/FieldVisitors.h"
#include "engine/registry/Registry.h"

namespace orv {

void IdleManager::Register(Registry& r) { BindFields(r, *this); }

}  // namespace orv
