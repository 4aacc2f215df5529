/*
 * Holds the fixed table of figures that can be read from a life record, each with a key, a title,
 * a unit, a kind and a function that fetches its value. The functions return an optional double,
 * so money, counts and ages are handled alike and a life may lack a figure. Balance targets look
 * figures up here by key.
 */
#include "batch/Figures.h"

#include <array>

namespace orv::batch {

namespace {

// The snapshot and its field are template arguments, so each pairing becomes a plain function that
// fits the constexpr table without captured state. A life with no snapshot for that age gives no
// value rather than zero, which would pull percentiles down.
template <std::optional<Snapshot> LifeRecord::*At, double Snapshot::*Field>
std::optional<double> AtAge(const LifeRecord& life) {
  const auto& snapshot = life.*At;
  if (!snapshot) return std::nullopt;
  return (*snapshot).*Field;
}

// The end snapshot is not optional, so each life has this value.
template <double Snapshot::*Field>
std::optional<double> AtEnd(const LifeRecord& life) {
  return life.atEnd.*Field;
}

// Accepts int members only; the conversion to double is exact for a 32-bit int.
template <int LifeRecord::*Member>
std::optional<double> Whole(const LifeRecord& life) {
  return life.*Member;
}

std::optional<double> BestSalary(const LifeRecord& life) { return life.bestSalary; }

using R = LifeRecord;
using S = Snapshot;
constexpr auto kMoney = FigureKind::Money;
constexpr auto kWhole = FigureKind::Whole;

// Keys are matched exactly against "figure" in the balance file, so renaming one makes targets
// that use it fail to parse. Keep them unique, since the lookup stops at the first match. To add a
// figure, add a row with a reader that returns an empty optional where a life has no value.
constexpr std::array kFigures = {
    Figure{"ageAtEnd", "Age at the end", "years", kWhole, Whole<&R::ageAtEnd>},
    Figure{"at25.balance", "Balance at 25", "$", kMoney, AtAge<&R::at25, &S::balance>},
    Figure{"at25.netWorth", "Net worth at 25", "$", kMoney, AtAge<&R::at25, &S::netWorth>},
    Figure{"at40.balance", "Balance at 40", "$", kMoney, AtAge<&R::at40, &S::balance>},
    Figure{"at40.netWorth", "Net worth at 40", "$", kMoney, AtAge<&R::at40, &S::netWorth>},
    Figure{"at60.balance", "Balance at 60", "$", kMoney, AtAge<&R::at60, &S::balance>},
    Figure{"at60.netWorth", "Net worth at 60", "$", kMoney, AtAge<&R::at60, &S::netWorth>},
    Figure{"atEnd.balance", "Balance at the end", "$", kMoney, AtEnd<&S::balance>},
    Figure{"atEnd.netWorth", "Net worth at the end", "$", kMoney, AtEnd<&S::netWorth>},
    Figure{"bestSalary", "Best monthly salary", "$", kMoney, BestSalary},
    Figure{"monthsUnemployed", "Months unemployed", "months", kWhole, Whole<&R::monthsUnemployed>},
    Figure{"monthsHomeless", "Months homeless", "months", kWhole, Whole<&R::monthsHomeless>},
    Figure{"degrees", "Degrees", "", kWhole, Whole<&R::degrees>},
    Figure{"homesOwned", "Homes owned", "", kWhole, Whole<&R::homesOwned>},
    Figure{"vehiclesOwned", "Vehicles owned", "", kWhole, Whole<&R::vehiclesOwned>},
    Figure{"businesses", "Businesses", "", kWhole, Whole<&R::businesses>},
    Figure{"loansTaken", "Loans taken", "", kWhole, Whole<&R::loansTaken>},
    Figure{"loansDefaulted", "Loans defaulted", "", kWhole, Whole<&R::loansDefaulted>},
    Figure{"friends", "Friends", "", kWhole, Whole<&R::friends>},
    Figure{"marriages", "Marriages", "", kWhole, Whole<&R::marriages>},
    Figure{"divorces", "Divorces", "", kWhole, Whole<&R::divorces>},
    Figure{"children", "Children", "", kWhole, Whole<&R::children>},
    Figure{"yearsInJail", "Years in jail", "years", kWhole, Whole<&R::yearsInJail>},
    Figure{"lifeCoins", "Life coins earned", "coins", kWhole, Whole<&R::lifeCoins>},
};

}  // namespace

// The span views an array with static storage, so callers may keep it or pointers into it.
std::span<const Figure> Figures() { return kFigures; }

}  // namespace orv::batch
