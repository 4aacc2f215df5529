#pragma once

namespace orv {

class Registry;

// The bank balance and the monthly ledger.
class FinanceManager {
 public:
  void Register(Registry& r);

  float BankBalance = 0.0f;
};

}  // namespace orv
