#include "business/BusinessHolder.h"

#include "core/FieldVisitors.h"
#include "engine/registry/Registry.h"

namespace orv {

void BusinessHolder::Register(Registry& r) { BindFields(r, *this); }

}  // namespace orv
