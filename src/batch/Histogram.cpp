/*
 * Turns a list of numbers into bar edges and counts values into those bars. Both edge makers first
 * take the finite range of the values and return no edges when there is none. Money edges are
 * built as whole decades on both sides of zero, then made finite, then trimmed. The trimming
 * counts with Tally itself, so one rule decides the bar of a value that lies on an edge.
 */
#include "batch/Histogram.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orv::batch {

namespace {

constexpr int kMostMoneyBars = 40;
constexpr int kMostWholeBars = 25;

struct Range {
  double lo = 0;
  double hi = 0;
  bool any = false;
};

Range FiniteRange(std::span<const double> values) {
  Range r;
  for (double v : values) {
    if (!std::isfinite(v)) continue;
    r.lo = r.any ? std::min(r.lo, v) : v;
    r.hi = r.any ? std::max(r.hi, v) : v;
    r.any = true;
  }
  return r;
}

// The smallest d >= 0 with 10^d > m (strict) or 10^d >= m; 10^d may be infinite.
int DecadesAbove(double m, bool strict) {
  int d = m > 1 ? static_cast<int>(std::floor(std::log10(m))) : 0;
  // Starts one decade low because log10 may round either way; comparing real powers then settles
  // it. For m = 1000 the search begins at 2 and ends at 4 when strict (10^4 > 1000), at 3
  // otherwise.
  d = std::max(d - 1, 0);
  auto below = [&](int e) {
    const double p = std::pow(10.0, e);
    return strict ? p <= m : p < m;
  };
  while (below(d)) ++d;
  return d;
}

// Leaves out the empty bars at both ends of `edges` (values inside them only).
std::vector<double> TrimEmptyEnds(std::vector<double> edges, std::span<const double> values) {
  std::vector<std::optional<double>> all(values.begin(), values.end());
  // Values that are not finite land in `missing` here, so they never keep an end bar alive.
  const Histogram h = Tally(edges, all);
  std::size_t first = 0;
  std::size_t last = h.counts.size();
  while (first < last && h.counts[first] == 0) ++first;
  while (last > first && h.counts[last - 1] == 0) --last;
  if (first == last) return {};
  return {edges.begin() + static_cast<std::ptrdiff_t>(first),
          edges.begin() + static_cast<std::ptrdiff_t>(last) + 1};
}

// Replaces an infinite end edge by the value it has to hold, or drops it.
void KeepFinite(std::vector<double>& edges, const Range& r) {
  if (edges.size() >= 2 && !std::isfinite(edges.back())) {
    // The last bar holds its upper edge, so the highest value can close it. When that value only
    // equals the edge before, the bar would have no width and is dropped.
    if (r.hi > edges[edges.size() - 2]) {
      edges.back() = r.hi;
    } else {
      edges.pop_back();
    }
  }
  if (edges.size() >= 2 && !std::isfinite(edges.front())) {
    if (r.lo < edges[1]) {
      edges.front() = r.lo;
    } else {
      edges.erase(edges.begin());
    }
  }
}

}  // namespace

std::vector<double> MoneyEdges(std::span<const double> values) {
  const Range r = FiniteRange(values);
  if (!r.any) return {};
  // Decades of magnitude on each side of the bar [-1, 1).
  const int up = r.hi >= 1 ? DecadesAbove(r.hi, true) : 0;
  const int down = r.lo < -1 ? DecadesAbove(-r.lo, false) : 0;
  const int decades = up + down;
  std::vector<double> steps = {1, 2, 5};
  int group = 1;  // decades per bar
  // Three bars a decade plus the one around zero: 13 decades give 40 bars and still fit, 14 would
  // give 43.
  if (3 * decades + 1 > kMostMoneyBars) {
    steps = {1};
    auto bars = [&](int g) { return (down + g - 1) / g + (up + g - 1) / g + 1; };
    while (bars(group) > kMostMoneyBars) ++group;
  }
  // Rounded up to whole groups so that the edges still reach past the extremes: 35 decades in
  // groups of 2 become 36.
  const int upTo = (up + group - 1) / group * group;
  const int downTo = (down + group - 1) / group * group;
  // The magnitudes of the edges, from 1 up.
  std::vector<double> magnitudes;
  auto add = [&](int to) {
    magnitudes.clear();
    for (int d = 0; d < to; d += group) {
      for (double s : steps) magnitudes.push_back(s * std::pow(10.0, d));
    }
    magnitudes.push_back(std::pow(10.0, to));
  };
  std::vector<double> edges;
  add(downTo);
  // Largest magnitude first and negated, so the edges rise: -10, -5, -2, -1, then 1, 2, 5.
  for (auto it = magnitudes.rbegin(); it != magnitudes.rend(); ++it) edges.push_back(-*it);
  add(upTo);
  edges.insert(edges.end(), magnitudes.begin(), magnitudes.end());
  KeepFinite(edges, r);
  return TrimEmptyEnds(std::move(edges), values);
}

std::vector<double> WholeEdges(std::span<const double> values) {
  const Range r = FiniteRange(values);
  if (!r.any) return {};
  const double steps[] = {1, 2, 5};
  double width = 1;
  double bars = 0;
  for (int i = 0;; ++i) {
    // Runs through 1, 2, 5, 10, 20 and so on. Values from 0 to 60 need 61 bars at width 1, 31 at 2
    // and 13 at 5, so 5 is taken.
    width = steps[i % 3] * std::pow(10.0, i / 3);
    bars = std::floor(r.hi / width) - std::floor(r.lo / width) + 1;
    if (bars <= kMostWholeBars || !std::isfinite(width)) break;
  }
  const double lo = std::floor(r.lo / width) * width;
  // Beyond what a double holds: one bar for everything.
  if (!std::isfinite(lo) || !std::isfinite(lo + bars * width)) return {r.lo, r.hi};
  std::vector<double> edges;
  for (int i = 0; i <= static_cast<int>(bars); ++i) edges.push_back(lo + i * width);
  return edges;
}

Histogram Tally(std::span<const double> edges, std::span<const std::optional<double>> values) {
  Histogram h;
  h.edges.assign(edges.begin(), edges.end());
  if (h.edges.size() >= 2) h.counts.assign(h.edges.size() - 1, 0);
  for (const auto& v : values) {
    if (!v || !std::isfinite(*v) || h.counts.empty()) {
      ++h.missing;
      continue;
    }
    // The first edge above the value, less one, is its bar: with edges 1, 2, 5, 10 a value of 5
    // goes to bar 2. A value of 10 would give bar 3, and the clamp brings it back to the last one.
    const auto above = std::upper_bound(h.edges.begin(), h.edges.end(), *v);
    const auto bar = std::clamp<std::ptrdiff_t>(above - h.edges.begin() - 1, 0,
                                                static_cast<std::ptrdiff_t>(h.counts.size()) - 1);
    ++h.counts[static_cast<std::size_t>(bar)];
  }
  return h;
}

}  // namespace orv::batch
