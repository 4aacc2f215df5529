#include <benchmark/benchmark.h>

#include <cstdlib>

#include "batch/BatchRunner.h"
#include "batch/Policy.h"
#include "data/DesignData.h"

namespace {

const orv::DesignData& Data() {
  static const orv::DesignData data = [] {
    auto loaded = orv::LoadDesignData();
    if (!loaded.data) std::abort();
    return *loaded.data;
  }();
  return data;
}

// Whole lives of one policy on one thread, a different seed each: lives a second.
void Lives(benchmark::State& state, const char* policyName, std::optional<int> played) {
  std::int64_t index = 0;
  long long years = 0;
  for (auto _ : state) {
    auto policy = orv::batch::MakePolicy(policyName);
    const auto seed = orv::batch::LifeSeed(1, index);
    auto life = orv::batch::PlayLife(Data(), index++, seed, policyName, *policy, played);
    years += life.ageAtEnd - 18;
    benchmark::DoNotOptimize(life);
  }
  state.SetItemsProcessed(state.iterations());  // items: lives
  state.counters["years_a_life"] =
      benchmark::Counter(static_cast<double>(years) / static_cast<double>(index));
}

// An idle life, to its end.
void BM_BatchIdleLife(benchmark::State& state) { Lives(state, "idle", std::nullopt); }
BENCHMARK(BM_BatchIdleLife)->Unit(benchmark::kMillisecond);

// Ten years of a diligent life: a job, study, a home, savings.
void BM_BatchDiligentDecade(benchmark::State& state) { Lives(state, "diligent", 10); }
BENCHMARK(BM_BatchDiligentDecade)->Unit(benchmark::kMillisecond);

}  // namespace
