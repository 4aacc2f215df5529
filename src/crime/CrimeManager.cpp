#include "crime/CrimeManager.h"

#include "engine/registry/Registry.h"

namespace orv {

void CrimeManager::Register(Registry& r) {
  r.Bind("CrimeManager.JailedTime", JailedTime);
  r.Bind("CrimeManager.LastJailedYear", LastJailedYear);
  r.Bind("CrimeManager.LockPicks", LockPicks);
}

}  // namespace orv
