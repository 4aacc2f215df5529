/*
 * Reduces a batch of lives to percentiles and writes them out as CSV or as a terminal table. A
 * fixed table of figures pairs each name with a function that reads that number from a life, or
 * gives none. Summarize runs the table over the lives of each policy and hands the numbers to
 * Percentile. The rows it returns feed both writers, which differ in how they print a number:
 * exact for CSV, rounded for people.
 */
#include "batch/Summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace orv::batch {

namespace {

// One figure of a life; none when the life has no such figure (an age not reached).
struct Figure {
  const char* name;
  std::optional<double> (*of)(const LifeRecord&);
};

// The member is a template argument, so each use becomes a plain function that fits the pointer in
// Figure.
template <int LifeRecord::*member>
std::optional<double> CountOf(const LifeRecord& r) {
  return r.*member;
}

template <std::optional<Snapshot> LifeRecord::*member, double Snapshot::*part>
std::optional<double> AtAge(const LifeRecord& r) {
  const auto& s = r.*member;
  // An age not reached gives none rather than 0, so short lives don't drag the percentiles down.
  if (!s) return std::nullopt;
  return (*s).*part;
}

template <double Snapshot::*part>
std::optional<double> AtEnd(const LifeRecord& r) {
  return r.atEnd.*part;
}

// The JSON writer gives the shortest digits that read back as the same double; a whole number
// keeps its decimal, so 3 comes out as "3.0".
std::string Shortest(std::optional<double> x) {
  if (!x) return {};
  return nlohmann::json(*x).dump();
}

// For people: whole numbers without decimals, small ones with two.
std::string Readable(std::optional<double> x) {
  if (!x) return "-";
  char buf[64];
  const double v = *x;
  // Huge values switch to three significant digits, which keeps the text within both the buffer
  // and the table's column.
  if (std::fabs(v) >= 1e15) {
    std::snprintf(buf, sizeof buf, "%.3g", v);
  } else if (v == std::floor(v) || std::fabs(v) >= 100) {
    std::snprintf(buf, sizeof buf, "%.0f", v);
  } else {
    std::snprintf(buf, sizeof buf, "%.2f", v);
  }
  return buf;
}

// Built once, on the first call. The order here is the order of the rows within each policy, and
// the names go into the output as they stand.
const std::vector<Figure>& Figures() {
  static const std::vector<Figure> figures = {
      {"ageAtEnd", CountOf<&LifeRecord::ageAtEnd>},
      {"at25.balance", AtAge<&LifeRecord::at25, &Snapshot::balance>},
      {"at25.netWorth", AtAge<&LifeRecord::at25, &Snapshot::netWorth>},
      {"at40.balance", AtAge<&LifeRecord::at40, &Snapshot::balance>},
      {"at40.netWorth", AtAge<&LifeRecord::at40, &Snapshot::netWorth>},
      {"at60.balance", AtAge<&LifeRecord::at60, &Snapshot::balance>},
      {"at60.netWorth", AtAge<&LifeRecord::at60, &Snapshot::netWorth>},
      {"atEnd.balance", AtEnd<&Snapshot::balance>},
      {"atEnd.netWorth", AtEnd<&Snapshot::netWorth>},
      {"bestSalary", [](const LifeRecord& r) -> std::optional<double> { return r.bestSalary; }},
      {"monthsUnemployed", CountOf<&LifeRecord::monthsUnemployed>},
      {"monthsHomeless", CountOf<&LifeRecord::monthsHomeless>},
      {"degrees", CountOf<&LifeRecord::degrees>},
      {"homesOwned", CountOf<&LifeRecord::homesOwned>},
      {"vehiclesOwned", CountOf<&LifeRecord::vehiclesOwned>},
      {"businesses", CountOf<&LifeRecord::businesses>},
      {"loansTaken", CountOf<&LifeRecord::loansTaken>},
      {"loansDefaulted", CountOf<&LifeRecord::loansDefaulted>},
      {"friends", CountOf<&LifeRecord::friends>},
      {"marriages", CountOf<&LifeRecord::marriages>},
      {"divorces", CountOf<&LifeRecord::divorces>},
      {"children", CountOf<&LifeRecord::children>},
      {"yearsInJail", CountOf<&LifeRecord::yearsInJail>},
      {"lifeCoins", CountOf<&LifeRecord::lifeCoins>},
  };
  return figures;
}

}  // namespace

std::optional<double> Percentile(std::vector<double> values, int p) {
  // Must come before the sort: a NaN compares false with everything, which breaks the ordering
  // std::sort relies on.
  std::erase_if(values, [](double v) { return std::isnan(v); });
  if (values.empty() || p <= 0 || p > 100) return std::nullopt;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  // ceil(p * n / 100) in whole numbers, so no rounding moves the rank.
  const std::size_t rank = (static_cast<std::size_t>(p) * n + 99) / 100;
  // The rank counts from 1. With 24 values and p = 10 it is (240 + 99) / 100 = 3, so the third
  // smallest is returned, at index 2.
  return values[std::max<std::size_t>(rank, 1) - 1];
}

std::vector<SummaryRow> Summarize(const std::vector<LifeRecord>& lives) {
  std::vector<std::string> policies;
  for (const auto& r : lives) {
    if (std::find(policies.begin(), policies.end(), r.policy) == policies.end()) {
      policies.push_back(r.policy);
    }
  }
  std::vector<SummaryRow> rows;
  for (const auto& policy : policies) {
    // A figure that no life of the policy has still gets a row, with a count of 0 and no
    // percentiles, so every policy has the same set of rows.
    for (const Figure& f : Figures()) {
      std::vector<double> values;
      for (const auto& r : lives) {
        if (r.policy != policy) continue;
        if (auto v = f.of(r)) values.push_back(*v);
      }
      SummaryRow row{policy, f.name, static_cast<long long>(values.size()), {}, {}, {}};
      row.p10 = Percentile(values, 10);
      row.p50 = Percentile(values, 50);
      // The last use of the values, so they are moved; the calls before it need their own copy
      // because Percentile sorts what it is given.
      row.p90 = Percentile(std::move(values), 90);
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

std::string SummaryCsv(const std::vector<SummaryRow>& rows) {
  // A policy name is a plain word; one with a comma or a quote is quoted all the same.
  auto cell = [](const std::string& s) {
    if (s.find_first_of(",\"\n") == std::string::npos) return s;
    std::string q = "\"";
    // Quotes inside the cell are doubled: a"b becomes "a""b".
    for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
  };
  std::string out = "policy,figure,lives,p10,p50,p90\n";
  for (const auto& r : rows) {
    out += cell(r.policy) + "," + r.figure + "," + std::to_string(r.lives) + "," + Shortest(r.p10) +
           "," + Shortest(r.p50) + "," + Shortest(r.p90) + "\n";
  }
  return out;
}

std::string SummaryTable(const std::vector<SummaryRow>& rows) {
  // Starts at the length of the heading "figure", so the column is never narrower than its title.
  std::size_t figureWidth = 6;
  for (const auto& r : rows) figureWidth = std::max(figureWidth, r.figure.size());
  std::string out;
  char line[256];
  const std::string* policy = nullptr;
  for (const auto& r : rows) {
    // A block starts wherever the policy differs from the row before, so rows of one policy must
    // stand together, as Summarize leaves them.
    if (!policy || *policy != r.policy) {
      if (policy) out += "\n";
      policy = &r.policy;
      out += r.policy + "\n";
      std::snprintf(line, sizeof line, "  %-*s %6s %14s %14s %14s\n", static_cast<int>(figureWidth),
                    "figure", "lives", "p10", "p50", "p90");
      out += line;
    }
    std::snprintf(line, sizeof line, "  %-*s %6lld %14s %14s %14s\n", static_cast<int>(figureWidth),
                  r.figure.c_str(), r.lives, Readable(r.p10).c_str(), Readable(r.p50).c_str(),
                  Readable(r.p90).c_str());
    out += line;
  }
  return out;
}

}  // namespace orv::batch
