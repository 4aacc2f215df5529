// The desktop client's share of a frame without a window: building the interface of a
// screen into draw data, and the fingerprint that decides whether it is drawn again.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "data/DesignData.h"
#include "desktop/Renderer.h"
#include "engine/device/WallClock.h"
#include "engine/random/Random.h"
#include "game/Game.h"
#include "game/Managers.h"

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

// The contact list (panel 36) with 10,000 people in the roster, drawn each frame; `step`
// pixels of scrolling before each frame (0: standing still).
void FrameWithLongList(benchmark::State& state, float step) {
  ClientBench b(2);
  orv::Managers& m = b.game->M();
  for (int i = 0; i < 10000; ++i) {
    const int relation = i % 3 == 0 ? static_cast<int>(orv::RelationType::Ex)
                                    : static_cast<int>(orv::RelationType::Friend);
    m.characters.AddNewCharacter(i % 16, "Friend" + std::to_string(i), 1, 20 + i % 40,
                                 20 + i % 80, i % 60, relation, 1);
  }
  m.timeCode.isPaused = true;
  m.buttonMap.ActivatePanel(orv::Panel::ContactList);
  b.game->Frame(1.0 / 60.0);
  b.game->Frame(1.0 / 60.0);
  for (int k = 0; k < 3; ++k) b.Build();
  long frame = 0;
  for (auto _ : state) {
    // Down 5,000 frames (some 1,500 cards), then back up as far.
    if (step != 0.0f) b.renderer->ScrollBy((frame++ / 5000) % 2 ? step : -step);
    benchmark::DoNotOptimize(b.Build());
  }
  state.counters["vertices"] = static_cast<double>(b.Build()->TotalVtxCount);
}

// The frame with the list standing still.
void BM_FrameLongList(benchmark::State& state) { FrameWithLongList(state, 0.0f); }
BENCHMARK(BM_FrameLongList);

// Frames scrolling through the list, 40 pixels a frame (new rows bound most frames).
void BM_FrameLongListScrolling(benchmark::State& state) { FrameWithLongList(state, 40.0f); }
BENCHMARK(BM_FrameLongListScrolling);

// The first frame of the list: created, shown and drawn once.
void BM_ShowLongList(benchmark::State& state) {
  ClientBench b(2);
  int n = 0;
  for (auto _ : state) {
    auto& screen = b.game->Ui().Add<orv::ui::Screen>("LongList" + std::to_string(n++));
    screen.Add<orv::ui::List>(
        "People",
        [] {
          auto row = std::make_unique<orv::ui::Group>("Contact", orv::ui::Layout::Card);
          row->Add<orv::ui::Label>("Name", "", orv::ui::TextStyle::Title);
          row->Add<orv::ui::Button>("Call", "Call");
          return row;
        },
        10000,
        [](orv::ui::Widget& row, std::size_t i) {
          row.FindAs<orv::ui::Label>("Name")->text = "Person " + std::to_string(i);
        });
    benchmark::DoNotOptimize(b.Build());
    state.PauseTiming();
    screen.Destroy();
    b.game->Ui().Collect();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ShowLongList);

void BM_FingerprintMainScreen(benchmark::State& state) {
  ClientBench b(2);
  ImDrawData* d = b.Build();
  for (auto _ : state) benchmark::DoNotOptimize(orv::desktop::Renderer::Fingerprint(*d));
}
BENCHMARK(BM_FingerprintMainScreen);

}  // namespace
