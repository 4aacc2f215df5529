#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "career/Catalogue.h"
#include "engine/base/Result.h"
#include "save/SaveData.h"

namespace orv {

// Fits a record to the catalogues it is loaded with: arrays indexed by job or course id are
// padded (0, false) when the catalogue grew since the save was made and cut back when it
// shrank, as long as what is cut holds nothing (0, false; the months left of a course not in
// progress mean nothing and are cut whatever they are). Returns the first reason the record
// cannot be fitted (an id outside a catalogue, a count of a job or course that is gone,
// parallel arrays of different lengths).
Status FitSaveToCatalogue(SaveData& d, const Catalogue& c);

// Holds a record to what play can produce, so that no rule overflows or stalls on it: a
// calendar date outside the calendar or a number that is not finite refuses the record (the
// reason is returned); every other value outside its range is clamped to the nearest one
// inside.
Status FitSaveToPlay(SaveData& d);

// Brings what play left in the record into the ranges the reader holds it to, so that the
// next launch reads back every save the game writes: a float past its range becomes the
// largest finite value of its sign (one that is no number becomes 0), a partner who is not a
// contact becomes no partner, a day past its month's end the month's last day, and other
// values outside their ranges the nearest inside. The year is not fitted: play never takes
// it past the calendar's last day.
void FitSaveForWriting(SaveData& d);

// The whole way from bytes to a record the game restores: decoding, the catalogue fit and the
// range fit. The game's load and `orvanta-save check` use this one path.
Result<SaveData> ReadSaveForGame(std::span<const std::uint8_t> bytes, const Catalogue& c);

}  // namespace orv
