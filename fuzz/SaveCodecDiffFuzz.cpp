// libFuzzer target comparing the two decoders of the save record: the direct one and the
// generic one through the object graph. Both get the same bytes; the run aborts when one
// accepts what the other refuses, when they read different records, or when DecodeSaveData
// refuses with other words than the generic reader. Built by scripts/fuzz.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "save/SaveCodec.h"
#include "save/SaveData.h"

namespace {

[[noreturn]] void Disagree(const char* what) {
  std::fprintf(stderr, "the save decoders disagree: %s\n", what);
  std::abort();
}

// Floats bit for bit, NaNs included.
std::vector<std::uint8_t> Canonical(const orv::SaveData& d) {
  return orv::EncodeSaveDataGeneric(d, "L");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  // The direct decoder first: it then builds its record in the one the last input left,
  // which the generic reader's record would otherwise take.
  const auto direct = orv::DecodeSaveDataDirect(bytes);
  const auto generic = orv::DecodeSaveDataGeneric(bytes);
  if (direct && !generic.ok()) Disagree("the direct decoder accepts what the generic refuses");
  if (direct && Canonical(*direct) != Canonical(*generic)) Disagree("a different record");
  const auto chosen = orv::DecodeSaveData(bytes);
  if (chosen.ok() != generic.ok()) Disagree("accepted by one, refused by the other");
  if (!chosen.ok() && chosen.error() != generic.error()) Disagree("refused in other words");
  if (chosen.ok() && Canonical(*chosen) != Canonical(*generic)) Disagree("a different record");
  // What is accepted is written back the same way by both encoders.
  if (chosen.ok() &&
      orv::EncodeSaveData(*chosen, "Fuzz") != orv::EncodeSaveDataGeneric(*chosen, "Fuzz")) {
    Disagree("the encoders write different bytes");
  }
  return 0;
}
