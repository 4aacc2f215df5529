#pragma once

#include <vector>

namespace orv {

// The interface's size over the canvas fitted to the window, as a share of it (1.0 is
// 100 %), on whole tenths from kMinDisplayScale to kMaxDisplayScale. It belongs to the host
// (the desktop keeps it with its own settings): it is no part of a life and never saved
// with one.
inline constexpr float kMinDisplayScale = 0.5f;
inline constexpr float kMaxDisplayScale = 2.0f;
inline constexpr float kDisplayScaleStep = 0.1f;

// The scale on whole tenths within the range; a value that is not a number is 1.
float ClampDisplayScale(float scale);
// One step up (+1) or down (-1), on whole tenths, within the range.
float StepDisplayScale(float scale, int direction);

class DisplayScale {
 public:
  virtual ~DisplayScale() = default;
  virtual float Get() const = 0;
  // Keeps the value brought into the range.
  virtual void Set(float scale) = 0;

  void Step(int direction) { Set(StepDisplayScale(Get(), direction)); }
  // False at the end of the range the step goes toward.
  bool CanStep(int direction) const { return StepDisplayScale(Get(), direction) != Get(); }
};

// Held in memory, every change recorded; for tests, the console and headless runs.
class KeptDisplayScale final : public DisplayScale {
 public:
  float Get() const override { return scale_; }
  void Set(float scale) override {
    scale_ = ClampDisplayScale(scale);
    changes.push_back(scale_);
  }
  std::vector<float> changes;

 private:
  float scale_ = 1.0f;
};

}  // namespace orv
