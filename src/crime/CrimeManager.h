#pragma once

namespace orv {

class Registry;

// Crime and jail. The jail record is what employers look at.
class CrimeManager {
 public:
  void Register(Registry& r);

  int JailedTime = 0;      // years spent in jail, all terms together
  int LastJailedYear = 0;  // the calendar year the last term ended
  int LockPicks = 0;       // door unlockers held for the heist
};

}  // namespace orv
