// Our side of the comparison with the runtime's own formatter (bench/mono-reference.sh):
//   orvanta_save_reference write DIR   writes the long and the short life's saves to DIR
//   orvanta_save_reference time FILE   decodes FILE and encodes what it read, in-process
//                                      after warm-up, and copies its bytes (the floor);
//                                      prints "FILE decode_us encode_us memcpy_us direct",
//                                      each the median of 15 rounds
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../SaveLives.h"
#include "save/SaveCodec.h"
#include "save/SaveData.h"

namespace {

// The median time of one call, in microseconds: 15 rounds of as many calls as fill ~20 ms.
template <class F>
double MedianMicros(F&& f) {
  using Clock = std::chrono::steady_clock;
  for (int i = 0; i < 50; ++i) f();  // warm-up
  std::size_t calls = 1;
  for (;;) {
    const auto t0 = Clock::now();
    for (std::size_t i = 0; i < calls; ++i) f();
    if (Clock::now() - t0 > std::chrono::milliseconds(20)) break;
    calls *= 2;
  }
  std::vector<double> rounds;
  for (int r = 0; r < 15; ++r) {
    const auto t0 = Clock::now();
    for (std::size_t i = 0; i < calls; ++i) f();
    const std::chrono::duration<double, std::micro> took = Clock::now() - t0;
    rounds.push_back(took.count() / static_cast<double>(calls));
  }
  std::sort(rounds.begin(), rounds.end());
  return rounds[rounds.size() / 2];
}

bool Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: orvanta_save_reference write DIR | time FILE\n");
    return 2;
  }
  const std::string mode = argv[1];
  const std::string arg = argv[2];
  if (mode == "write") {
    const auto big = orv::SaveData::FromGame(orv::bench::BigLife().game->M());
    const auto small = orv::SaveData::FromGame(orv::bench::ShortLife().game->M());
    const bool ok = Write(arg + "/large.save", orv::EncodeSaveData(big, orv::bench::kLibrary)) &&
                    Write(arg + "/short.save", orv::EncodeSaveData(small, orv::bench::kLibrary));
    return ok ? 0 : 1;
  }
  if (mode != "time") return 2;
  std::ifstream in(arg, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  auto read = orv::DecodeSaveData(bytes);
  if (!read.ok()) {
    std::fprintf(stderr, "%s: %s\n", arg.c_str(), read.error().c_str());
    return 1;
  }
  const orv::SaveData record = std::move(read.value());
  volatile std::size_t sink = 0;
  const double decode = MedianMicros([&] {
    auto d = orv::DecodeSaveData(bytes);
    sink = sink + d.ok();
  });
  const double encode = MedianMicros([&] {
    auto e = orv::EncodeSaveData(record, orv::bench::kLibrary);
    sink = sink + e.size();
  });
  // The copy lands half a page away from the source, modulo the page: a destination a whole
  // number of pages from its source makes the processor take every store for a possible
  // overwrite of a load still to come, and the copy runs many times slower than it can.
  std::vector<std::uint8_t> buffer(bytes.size() + 4096);
  const auto gap = (reinterpret_cast<std::uintptr_t>(buffer.data()) -
                    reinterpret_cast<std::uintptr_t>(bytes.data())) %
                   4096;
  std::uint8_t* copy = buffer.data() + (2048 + 4096 - gap) % 4096;
  const double copied = MedianMicros([&] {
    std::memcpy(copy, bytes.data(), bytes.size());
    sink = sink + copy[bytes.size() / 2];
  });
  const bool direct = orv::DecodeSaveDataDirect(bytes).has_value();
  std::printf("%s %.3f %.3f %.4f %s\n", arg.c_str(), decode, encode, copied,
              direct ? "direct" : "generic");
  return 0;
}
