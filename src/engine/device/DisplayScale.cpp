/*
 * Rounds a scale to tenths before limiting it, so repeated steps gather no float error.
 */
#include "engine/device/DisplayScale.h"

#include <algorithm>
#include <cmath>

namespace orv {

namespace {
float WholeTenths(float v) { return std::round(v * 10.0f) / 10.0f; }
}  // namespace

float ClampDisplayScale(float scale) {
  // Infinity too gives 1, not an end of the range.
  if (!std::isfinite(scale)) return 1.0f;
  return std::clamp(WholeTenths(scale), kMinDisplayScale, kMaxDisplayScale);
}

float StepDisplayScale(float scale, int direction) {
  return ClampDisplayScale(scale + kDisplayScaleStep * static_cast<float>(direction));
}

}  // namespace orv
