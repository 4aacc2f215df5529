#pragma once

#include <cmath>
#include <string>
#include <utility>

#include "engine/ui/Widget.h"

namespace orv {

// The caption text of a slider value: truncated to a whole number, then "%".
inline std::string PercentCaption(float value) {
  return std::to_string(static_cast<long long>(std::trunc(value))) + "%";
}

// Writes the slider's value into a target label whenever the slider changes. Attach it to
// the slider.
class SliderValue : public ui::Behaviour {
 public:
  // Binds itself to the slider's change, before what the slider already did on a change.
  SliderValue(ui::Slider& s, ui::Label* target) : TargetText(target), slider(&s) {
    s.onValueChanged = [this, before = std::move(s.onValueChanged)](float v) {
      ValueUpdate();
      if (before) before(v);
    };
  }
  void ValueUpdate() {
    if (TargetText) TargetText->text = PercentCaption(slider->Value());
  }

  ui::Label* TargetText;
  int Value = 0;
  ui::Slider* slider;
};

// A label that follows its parent slider's value, checked every frame.
class sliderPercentage : public ui::Behaviour {
 public:
  sliderPercentage(ui::Label& own, ui::Slider& parent) : thisText(&own), slider(&parent) {}
  void Update() override {
    if (slider->Value() != lastSliderValue) {
      lastSliderValue = slider->Value();
      thisText->text = PercentCaption(lastSliderValue);
    }
  }

  ui::Label* thisText;
  ui::Slider* slider;
  float lastSliderValue = std::nanf("");
};

}  // namespace orv
