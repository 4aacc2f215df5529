#include "batch/Summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "batch/Figures.h"

namespace orv::batch {

namespace {

std::string Shortest(std::optional<double> x) {
  if (!x) return {};
  return nlohmann::json(*x).dump();
}

// For people: whole numbers without decimals, small ones with two.
std::string Readable(std::optional<double> x) {
  if (!x) return "-";
  char buf[64];
  const double v = *x;
  if (std::fabs(v) >= 1e15) {
    std::snprintf(buf, sizeof buf, "%.3g", v);
  } else if (v == std::floor(v) || std::fabs(v) >= 100) {
    std::snprintf(buf, sizeof buf, "%.0f", v);
  } else {
    std::snprintf(buf, sizeof buf, "%.2f", v);
  }
  return buf;
}

}  // namespace

std::optional<double> Percentile(std::vector<double> values, int p) {
  std::erase_if(values, [](double v) { return std::isnan(v); });
  if (values.empty() || p <= 0 || p > 100) return std::nullopt;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  // ceil(p * n / 100) in whole numbers, so no rounding moves the rank.
  const std::size_t rank = (static_cast<std::size_t>(p) * n + 99) / 100;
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
    for (const Figure& f : Figures()) {
      std::vector<double> values;
      for (const auto& r : lives) {
        if (r.policy != policy) continue;
        if (auto v = f.value(r)) values.push_back(*v);
      }
      SummaryRow row{policy, std::string(f.key), static_cast<long long>(values.size()), {}, {}, {}};
      row.p10 = Percentile(values, 10);
      row.p50 = Percentile(values, 50);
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
  std::size_t figureWidth = 6;
  for (const auto& r : rows) figureWidth = std::max(figureWidth, r.figure.size());
  std::string out;
  char line[256];
  const std::string* policy = nullptr;
  for (const auto& r : rows) {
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
