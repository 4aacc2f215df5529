#include "money/LoanManager.h"

#include "core/FieldVisitors.h"
#include "engine/registry/Registry.h"

namespace orv {

void LoanManager::Register(Registry& r) { BindFields(r, *this); }

}  // namespace orv
