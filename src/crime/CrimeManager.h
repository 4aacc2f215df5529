#pragma once

#include "core/FieldList.h"

namespace orv {

class Registry;

// Crime and jail. The jail record is what employers look at.
class CrimeManager {
 public:
  void Register(Registry& r);
  // The fields: registry name, new-life value, save member.
  template <class V>
  void Fields(V& v) {
    v("CrimeManager.JailedTime", JailedTime, Reset(0), Saved("JailedTime"));
    v("CrimeManager.LastJailedYear", LastJailedYear, Reset(0), Saved("LastJailedYear"));
    v("CrimeManager.LockPicks", LockPicks, Reset(0), Saved("LockPicks"));
  }

  int JailedTime = 0;      // years spent in jail, all terms together
  int LastJailedYear = 0;  // the calendar year the last term ended
  int LockPicks = 0;       // door unlockers held for the heist
};

}  // namespace orv
