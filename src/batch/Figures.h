#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "batch/LifeRecord.h"

namespace orv::batch {

enum class FigureKind {
  Money,  // dollars, from deep debt to fortunes: read on a scale of decades
  Whole,  // a count of things, months or years
};

// One numeric figure of a life, as the summary and the report show it.
struct Figure {
  std::string_view key;    // the column's name: "at40.balance", "children"
  std::string_view title;  // "Balance at 40"
  std::string_view unit;   // "$", "months", "years"; empty for a plain count
  FigureKind kind;
  // The life's value; none when the life has no such figure (it ended before 40).
  std::optional<double> (*value)(const LifeRecord&);
};

// Every numeric figure of a life record, in the order of its JSON line.
std::span<const Figure> Figures();

}  // namespace orv::batch
