#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orv {

// A calendar date and time of day, as the device clock reports it.
struct CivilTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;

  // Seconds since 1970-01-01 00:00:00 of the same zone.
  std::int64_t ToSeconds() const;
  static CivilTime FromSeconds(std::int64_t seconds);
  // "YYYY-MM-DD HH:MM:SS"
  std::string ToString() const;
  // Accepts "YYYY-MM-DD HH:MM:SS" (or "YYYY-MM-DD", midnight) with a valid calendar date.
  static std::optional<CivilTime> Parse(const std::string& text);
  friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual CivilTime UtcNow() const = 0;
  virtual CivilTime LocalNow() const = 0;
};

class SystemWallClock final : public WallClock {
 public:
  CivilTime UtcNow() const override;
  CivilTime LocalNow() const override;
};

// A clock that stands still until told to move; local time is UTC plus a fixed offset.
class FakeWallClock final : public WallClock {
 public:
  explicit FakeWallClock(CivilTime local = {2026, 1, 1, 12, 0, 0}, int utcOffsetSeconds = 0)
      : local_(local.ToSeconds()), offset_(utcOffsetSeconds) {}
  void SetLocal(const CivilTime& local) { local_ = local.ToSeconds(); }
  void Advance(std::int64_t seconds) { local_ += seconds; }
  CivilTime UtcNow() const override { return CivilTime::FromSeconds(local_ - offset_); }
  CivilTime LocalNow() const override { return CivilTime::FromSeconds(local_); }

 private:
  std::int64_t local_;
  int offset_;
};

}  // namespace orv
