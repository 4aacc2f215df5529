#include "rewards/IdleManager.h"

#include "engine/registry/Registry.h"

namespace orv {

void IdleManager::Register(Registry& r) {
  const std::string p = "IdleManager.";
  r.Bind(p + "MaxRealMinutes", MaxRealMinutes);
  r.Bind(p + "NumberOfDaysBonused", NumberOfDaysBonused);
  r.Bind(p + "LastYear", LastYear);
  r.Bind(p + "LastMonth", LastMonth);
  r.Bind(p + "LastDate", LastDate);
  r.Bind(p + "LastHour", LastHour);
  r.Bind(p + "LastMin", LastMin);
  r.Bind(p + "LastSec", LastSec);
  r.Bind(p + "LastClaimYear", LastClaimYear);
  r.Bind(p + "LastClaimMonth", LastClaimMonth);
  r.Bind(p + "LastClaimDate", LastClaimDate);
  r.Bind(p + "LastClaimHour", LastClaimHour);
  r.Bind(p + "LastClaimMin", LastClaimMin);
  r.Bind(p + "LastClaimSec", LastClaimSec);
}

}  // namespace orv
