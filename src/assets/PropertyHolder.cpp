#include "assets/PropertyHolder.h"

#include "core/FieldVisitors.h"
#include "engine/registry/Registry.h"

namespace orv {

void PropertyHolder::Register(Registry& r) { BindFields(r, *this); }

void VehicleHolder::Register(Registry& r) { BindFields(r, *this); }

}  // namespace orv
