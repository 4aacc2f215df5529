#pragma once

#include <optional>
#include <span>
#include <vector>

namespace orv::batch {

// The bars of one figure over some lives: bar i counts the values v with
// edges[i] <= v < edges[i + 1]; the last bar also holds its upper edge.
struct Histogram {
  std::vector<double> edges;  // one more than counts, rising; empty when no value is a number
  std::vector<int> counts;
  int missing = 0;  // lives without the figure, or whose figure is not a number
};

// Edges for money, from deep debt to fortunes. The axis is symmetric about zero and counted
// in decades: one bar for [-1, 1) ("0"), then bars of the 1-2-5 steps of each decade on
// either side ([1, 2), [2, 5), [5, 10), [10, 20) ... and [-2, -1), [-5, -2) ...). When the
// values span too many decades for that (more than 40 bars), each bar is a whole decade, or
// several. Empty bars at either end are left out; empty bars between values stay.
std::vector<double> MoneyEdges(std::span<const double> values);

// Edges for whole numbers: bars of one width from the lowest value to the highest, the width
// the smallest of 1, 2, 5, 10, 20, 50 ... that needs at most 25 bars.
std::vector<double> WholeEdges(std::span<const double> values);

// The values counted into the bars of `edges`. A value below or above every edge (never one
// the edges were made from) counts in the nearest end bar, so the counts and `missing` always
// add up to the number of values.
Histogram Tally(std::span<const double> edges, std::span<const std::optional<double>> values);

}  // namespace orv::batch
