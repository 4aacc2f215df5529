/*
 * Hands the crime and jail fields to the registry through BindFields.
 */
#include "crime/CrimeManager.h"

#include "core/FieldVisitors.h"
#include "engine/registry/Registry.h"

namespace orv {

void CrimeManager::Register(Registry& r) { BindFields(r, *this); }

}  // namespace orv
