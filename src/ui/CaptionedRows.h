#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace orv {

// A caption beside its value on one row: the row `<name>Row` holds `<name>Caption`, then the
// value named `<name>` that the caller adds to it.
inline ui::Group& CaptionedRow(ui::Widget& parent, const std::string& name, const char* caption) {
  auto& row = parent.Add<ui::Group>(name + "Row", ui::Layout::Row);
  row.Add<ui::Label>(name + "Caption", caption, ui::TextStyle::Caption);
  return row;
}

// A figure under its caption, as a label.
inline ui::Label& CaptionedLabel(ui::Widget& parent, const std::string& name, const char* caption) {
  return CaptionedRow(parent, name, caption).Add<ui::Label>(name);
}

// A stat under its caption, as a bar that shows whole numbers from 0 to 100 and cannot be
// dragged.
inline ui::Slider& CaptionedStatBar(ui::Widget& parent, const std::string& name,
                                    const char* caption, ui::StatKind stat) {
  auto& bar = CaptionedRow(parent, name, caption).Add<ui::Slider>(name, 0.0f, 100.0f);
  bar.interactable = false;
  bar.wholeNumbers = true;
  bar.stat = stat;
  return bar;
}

}  // namespace orv
