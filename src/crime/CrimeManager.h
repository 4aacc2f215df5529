#pragma once

#include "core/FieldList.h"
#include "engine/base/Vec3.h"

namespace orv {

class Registry;
struct HeistMaps;

// Crime and jail: the heist under way, and the jail record employers look at.
class CrimeManager {
 public:
  void Register(Registry& r);
  // The fields: registry name, new-life value, save member.
  template <class V>
  void Fields(V& v) {
    v("CrimeManager.JailedTime", JailedTime, Reset(0), Saved("JailedTime"));
    v("CrimeManager.LastJailedYear", LastJailedYear, Reset(0), Saved("LastJailedYear"));
    v("CrimeManager.LockPicks", LockPicks, Reset(0), Saved("LockPicks"));
    v("CrimeManager.CurrentYearPassing", CurrentYearPassing);
    v("CrimeManager.PlayerSpeed", PlayerSpeed);
    v("CrimeManager.PlayerLockPickSpeed", PlayerLockPickSpeed);
    v("CrimeManager.MiniGameLoot", MiniGameLoot);
    v("CrimeManager.MaxLoot", MaxLoot);
    v("CrimeManager.TotalGuards", TotalGuards);
    v("CrimeManager.MiniHeistIsRunning", MiniHeistIsRunning);
  }

  int JailedTime = 0;      // years spent in jail, all terms together
  int LastJailedYear = 0;  // the calendar year the last term ended
  int LockPicks = 0;       // door unlockers held for the heist

  int CurrentYearPassing = 0;        // years of the term being served (the prison overlay)
  float PlayerSpeed = 0.0f;          // walking factor of the heist figure
  float PlayerLockPickSpeed = 0.0f;  // fraction of a gate opened per second
  Vec3 PlayerLastPostion;            // where a guard last saw the figure
  float MiniGameLoot = 0.0f;         // dollars carried in the heist under way
  float MaxLoot = 0.0f;              // dollars of loot on the active map
  int TotalGuards = 0;               // guards on the active map
  bool MiniHeistIsRunning = false;   // the heist screen is up

  // The heist maps, owned by the heist game; null until it is built (no heist possible).
  HeistMaps* MiniGameMaps = nullptr;
};

}  // namespace orv
