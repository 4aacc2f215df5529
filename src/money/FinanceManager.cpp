#include "money/FinanceManager.h"

#include "engine/registry/Registry.h"

namespace orv {

void FinanceManager::Register(Registry& r) { r.Bind("FinanceManager.BankBalance", BankBalance); }

}  // namespace orv
