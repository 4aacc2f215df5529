// The desktop client's share of a frame without a window: building the interface of a
// screen into draw data, and the fingerprint that decides whether it is drawn again.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cstdlib>
#include <filesystem>

#include "data/DesignData.h"
#include "desktop/Renderer.h"
#include "engine/device/WallClock.h"
#include "engine/random/Random.h"
#include "game/Game.h"

namespace {

struct ClientBench {
  orv::SeededRandom random{1};
  orv::FakeWallClock wall;
  std::optional<orv::DesignData> data;
  std::unique_ptr<orv::Game> game;
  std::unique_ptr<orv::desktop::Renderer> renderer;

  explicit ClientBench(int panel) {
    auto loaded = orv::LoadDesignData();
    if (!loaded.data) std::abort();
    data = std::move(*loaded.data);
    game = std::make_unique<orv::Game>(
        *data, random, wall, std::filesystem::temp_directory_path() / "orvanta-client-bench");
    game->SkipStartUp();
    game->M().buttonMap.ActivatePanel(panel);
    game->Frame(1.0 / 60.0);
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    renderer = std::make_unique<orv::desktop::Renderer>(*data);
    renderer->SetScale(1.0f);
    unsigned char* pixels;
    int w, h;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);  // built as a backend would
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(1)));
    io.DisplaySize = ImVec2(orv::desktop::kCanvasWidth, orv::desktop::kCanvasHeight);
    io.DeltaTime = 1.0f / 60.0f;
    for (int k = 0; k < 3; ++k) Build();  // windows measure themselves in their first frames
  }
  ~ClientBench() { ImGui::DestroyContext(); }
  ImDrawData* Build() {
    ImGui::NewFrame();
    renderer->Draw(game->Ui(), ImGui::GetIO().DisplaySize);
    ImGui::Render();
    return ImGui::GetDrawData();
  }
};

void BuildScreen(benchmark::State& state, int panel) {
  ClientBench b(panel);
  for (auto _ : state) benchmark::DoNotOptimize(b.Build());
  state.counters["vertices"] = static_cast<double>(b.Build()->TotalVtxCount);
}

// The main screen: status panel, player card with face and bars, tiles, tab bar.
void BM_BuildMainScreen(benchmark::State& state) { BuildScreen(state, 2); }
BENCHMARK(BM_BuildMainScreen);

// The job board: the longest panel, most of it scrolled out of view.
void BM_BuildJobBoard(benchmark::State& state) { BuildScreen(state, 13); }
BENCHMARK(BM_BuildJobBoard);

void BM_FingerprintMainScreen(benchmark::State& state) {
  ClientBench b(2);
  ImDrawData* d = b.Build();
  for (auto _ : state) benchmark::DoNotOptimize(orv::desktop::Renderer::Fingerprint(*d));
}
BENCHMARK(BM_FingerprintMainScreen);

}  // namespace
