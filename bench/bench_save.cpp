/*
 * Times turning a game into save bytes and back, both as one round trip and as separate encode and
 * decode runs. The separate runs take their record from Record, so the direct and generic codecs
 * work on the same long or short life and their times compare. A plain copy of the same encoded
 * bytes gives the lower bound to read them against.
 */
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "SaveLives.h"
#include "save/SaveCodec.h"
#include "save/SaveData.h"

namespace {

using orv::bench::BigLife;
using orv::bench::kLibrary;
using orv::bench::ShortLife;

void BM_SaveBuildEncodeDecode(benchmark::State& state) {
  BigLife life;
  std::size_t bytes = 0;
  for (auto _ : state) {
    // The record is built inside the loop, so its cost counts here, unlike in the encode and
    // decode runs below.
    const auto encoded = orv::EncodeSaveData(orv::SaveData::FromGame(life.game->M()), kLibrary);
    bytes = encoded.size();
    auto decoded = orv::DecodeSaveData(encoded);
    benchmark::DoNotOptimize(decoded);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveBuildEncodeDecode)->Unit(benchmark::kMicrosecond);

// The record of a life, built once; range(0) picks the life: 0 the long one, 1 the short.
orv::SaveData Record(std::int64_t which) {
  // The temporary life lasts until the whole return expression is done, so its managers are still
  // there while FromGame reads them.
  if (which == 0) return orv::SaveData::FromGame(BigLife().game->M());
  return orv::SaveData::FromGame(ShortLife().game->M());
}

template <bool kDirect>
void BM_SaveEncode(benchmark::State& state) {
  const orv::SaveData d = Record(state.range(0));
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto encoded =
        kDirect ? orv::EncodeSaveData(d, kLibrary) : orv::EncodeSaveDataGeneric(d, kLibrary);
    bytes = encoded.size();
    benchmark::DoNotOptimize(encoded.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
  // Turns the time into a byte rate: 100 iterations of a 2,000-byte file count as 200,000 bytes.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_SaveEncode<true>)
    ->Name("BM_SaveEncodeDirect")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveEncode<false>)
    ->Name("BM_SaveEncodeGeneric")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

template <bool kDirect>
void BM_SaveDecode(benchmark::State& state) {
  // Both decoders get bytes from EncodeSaveData, made before timing starts, so only the decoding
  // differs.
  const auto bytes = orv::EncodeSaveData(Record(state.range(0)), kLibrary);
  for (auto _ : state) {
    auto decoded = kDirect ? orv::DecodeSaveData(bytes) : orv::DecodeSaveDataGeneric(bytes);
    if (!decoded.ok()) state.SkipWithError(decoded.error().c_str());
    benchmark::DoNotOptimize(decoded);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SaveDecode<true>)
    ->Name("BM_SaveDecodeDirect")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveDecode<false>)
    ->Name("BM_SaveDecodeGeneric")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// The floor: copying the file's bytes.
void BM_SaveMemcpy(benchmark::State& state) {
  const auto bytes = orv::EncodeSaveData(Record(state.range(0)), kLibrary);
  std::vector<std::uint8_t> copy(bytes.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), bytes.data(), bytes.size());
    // Nothing reads the copy, so without this pair the compiler could drop the memcpy and time an
    // empty loop.
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SaveMemcpy)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
