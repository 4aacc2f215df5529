#pragma once

namespace orv {

class Registry;

// Time away and the daily bonus: the wall-clock stamps the save carries. The replay of
// missed months and the bonus join later.
class IdleManager {
 public:
  void Register(Registry& r);

  int MaxRealMinutes = 60;
  int NumberOfDaysBonused = 0;
  int LastYear = 0, LastMonth = 0, LastDate = 0, LastHour = 0, LastMin = 0, LastSec = 0;
  int LastClaimYear = 0, LastClaimMonth = 0, LastClaimDate = 0, LastClaimHour = 0, LastClaimMin = 0,
      LastClaimSec = 0;
};

}  // namespace orv
