// libFuzzer target of the save codec's reader. Besides not crashing, whatever the reader
// accepts must survive the writer: written, it reads back (within the default limits: the
// writer may lay the same graph out in a few more records), and written again gives the same
// bytes. Built by the ORVANTA_FUZZ option and run by scripts/fuzz.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <variant>
#include <vector>

#include "save/nrbf/Nrbf.h"

namespace {

// Small enough for inputs of a few kilobytes to reach every limit.
orv::nrbf::Limits FuzzLimits() {
  orv::nrbf::Limits limits;
  limits.maxRecords = 1u << 11;
  limits.maxObjects = 1u << 13;
  limits.maxStringBytes = 1u << 10;
  limits.maxArrayLength = 1u << 14;
  limits.maxMemory = 4u << 20;
  limits.maxDepth = 48;  // the seeds nest 40 and 60 deep
  return limits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orv::nrbf;
  static const Limits limits = FuzzLimits();
  const auto first = Read(std::span(data, size), limits);
  if (const auto* error = std::get_if<Error>(&first)) {
    if (error->record.empty() || error->offset > size) {
      std::fprintf(stderr, "error without record or past the input: %s\n",
                   error->ToString().c_str());
      std::abort();
    }
    return 0;
  }
  const std::vector<std::uint8_t> written = Write(*std::get<ObjectRef>(first));
  const auto second = Read(written);
  if (const auto* error = std::get_if<Error>(&second)) {
    std::fprintf(stderr, "the writer's bytes for an accepted graph are refused: %s\n",
                 error->ToString().c_str());
    std::abort();
  }
  if (Write(*std::get<ObjectRef>(second)) != written) {
    std::fprintf(stderr, "writing what was read back gives other bytes\n");
    std::abort();
  }
  return 0;
}
