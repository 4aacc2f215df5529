#pragma once

#include "core/FieldList.h"

namespace orv {

class Registry;

// Time away and the daily bonus: the wall-clock stamps the save carries. The replay of
// missed months and the bonus join later.
class IdleManager {
 public:
  void Register(Registry& r);
  // The longest time away that is replayed: a saved one outside 60..1499 is the hour.
  static int KeptRealMinutes(int minutes) { return minutes >= 60 && minutes < 1500 ? minutes : 60; }
  // The fields: registry name, new-life value, save member.
  template <class V>
  void Fields(V& v) {
    v("IdleManager.MaxRealMinutes", MaxRealMinutes,
      Saved("MaxRealMinutes").Loaded(KeptRealMinutes));
    v("IdleManager.NumberOfDaysBonused", NumberOfDaysBonused, Saved("NumberOfDaysBonused"));
    v("IdleManager.LastYear", LastYear, Saved("LastYear"));
    v("IdleManager.LastMonth", LastMonth, Saved("LastMonth"));
    v("IdleManager.LastDate", LastDate, Saved("LastDate"));
    v("IdleManager.LastHour", LastHour, Saved("LastHour"));
    v("IdleManager.LastMin", LastMin, Saved("LastMin"));
    v("IdleManager.LastSec", LastSec, Saved("LastSec"));
    v("IdleManager.LastClaimYear", LastClaimYear, Saved("LastClaimYear"));
    v("IdleManager.LastClaimMonth", LastClaimMonth, Saved("LastClaimMonth"));
    v("IdleManager.LastClaimDate", LastClaimDate, Saved("LastClaimDate"));
    v("IdleManager.LastClaimHour", LastClaimHour, Saved("LastClaimHour"));
    v("IdleManager.LastClaimMin", LastClaimMin, Saved("LastClaimMin"));
    v("IdleManager.LastClaimSec", LastClaimSec, Saved("LastClaimSec"));
  }

  int MaxRealMinutes = 60;
  int NumberOfDaysBonused = 0;
  int LastYear = 0, LastMonth = 0, LastDate = 0, LastHour = 0, LastMin = 0, LastSec = 0;
  int LastClaimYear = 0, LastClaimMonth = 0, LastClaimDate = 0, LastClaimHour = 0, LastClaimMin = 0,
      LastClaimSec = 0;
};

}  // namespace orv
