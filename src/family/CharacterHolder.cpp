#include "family/CharacterHolder.h"

#include "core/FieldVisitors.h"
#include "core/PlayLimits.h"
#include "engine/registry/Registry.h"

namespace orv {

void CharacterHolder::Register(Registry& r) {
  const std::string p = "CharacterHolder.";
  BindFields(r, *this);
  r.Range(p + "Age", limits::kMinAge, limits::kMaxAge);
}

}  // namespace orv
