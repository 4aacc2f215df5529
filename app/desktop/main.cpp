// orvanta: the game in a window.
#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <stb_image_write.h>

#include <CLI/CLI.hpp>
#include <iostream>
#include <vector>

#include "data/DesignData.h"
#include "desktop/ClientScript.h"
#include "desktop/Renderer.h"
#include "engine/device/Links.h"
#include "engine/device/Storage.h"
#include "engine/device/WallClock.h"
#include "engine/random/Random.h"
#include "game/Game.h"

int main(int argc, char** argv) {
  CLI::App app{"orvanta: a life, one month at a time"};
  std::string dataOverride, dataDir;
  bool headless = false;
  long long frames = -1;
  std::string screenshot, script;
  app.add_option("--data", dataOverride, "load design data from this directory")
      ->check(CLI::ExistingDirectory);
  app.add_option("--data-dir", dataDir, "keep the save in this directory");
  app.add_flag("--headless", headless, "draw off screen with the software renderer");
  app.add_option("--frames", frames, "quit after this many frames");
  app.add_option("--screenshot", screenshot, "write the last frame to this PNG file");
  app.add_option("--script", script, "play a script through the real screen and input")
      ->check(CLI::ExistingFile);
  CLI11_PARSE(app, argc, argv);

  auto loaded = orv::LoadDesignData(
      dataOverride.empty() ? std::nullopt : std::optional<std::filesystem::path>(dataOverride));
  if (!loaded.data) {
    std::cerr << "orvanta: cannot start: " << loaded.error << "\n";
    return 2;
  }
  std::filesystem::path dir;
  if (!dataDir.empty()) {
    dir = dataDir;
  } else if (auto d = orv::Storage::DefaultDataDir()) {
    dir = *d;
  } else {
    std::cerr << "orvanta: no data directory: set HOME or XDG_DATA_HOME, or pass --data-dir\n";
    return 2;
  }

  if (headless) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    std::cerr << "orvanta: cannot open a window: " << SDL_GetError() << "\n";
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Orvanta", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        450, 900, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  const Uint32 flags =
      headless ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, flags) : nullptr;
  if (!renderer && window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!window || !renderer) {
    std::cerr << "orvanta: cannot draw: " << SDL_GetError() << "\n";
    return 1;
  }

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  // Latin-1 plus the dashes, ellipsis and currency signs the texts use; kept alive until the
  // atlas is built.
  static const ImWchar kRanges[] = {0x0020, 0x00FF, 0x2010, 0x2027, 0x20A0, 0x20BF, 0};
  const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!io.Fonts->AddFontFromFileTTF(font, 16.0f, nullptr, kRanges)) io.Fonts->AddFontDefault();
  ImGuiStyle& style = ImGui::GetStyle();
  style.FrameRounding = 10.0f;
  style.WindowRounding = 14.0f;
  style.ChildRounding = 14.0f;
  style.FramePadding = ImVec2(12, 8);
  style.ItemSpacing = ImVec2(12, 12);
  style.WindowPadding = ImVec2(16, 16);
  ImGui_ImplSDL2_InitForSDLRenderer(window);
  ImGui_ImplSDLRenderer_Init(renderer);

  orv::SeededRandom random(static_cast<std::uint32_t>(SDL_GetTicks() ^ 0x5eed));
  orv::SystemWallClock wall;
  orv::DesktopLinks links;
  orv::Game game(*loaded.data, random, wall, dir, &links);
  orv::desktop::Renderer draw(*loaded.data);

  // The pointer as the events left it; set on ImGui each frame, because on the off-screen
  // driver the window never has focus and the backend would drop synthetic events.
  ImVec2 pointer(-1, -1);
  bool pointerDown = false;
  bool running = true;

  // One frame: events, the game, the drawing; shot (if set) is written before presenting.
  auto step = [&](double dt, const std::string& shot) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      ImGui_ImplSDL2_ProcessEvent(&e);
      if (e.type == SDL_QUIT) running = false;
      if (e.type == SDL_MOUSEMOTION)
        pointer = ImVec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
        pointer = ImVec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (e.button.button == SDL_BUTTON_LEFT) pointerDown = e.type == SDL_MOUSEBUTTONDOWN;
      }
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_SPACE && !io.WantTextInput) {
        game.M().timeCode.PausedResume();
      }
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE &&
          game.M().dialogs.InfoDialogBoxObj->IsShown()) {
        game.M().dialogs.infodialogbox->DisableThisDialog();
      }
    }
    game.Frame(dt);
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    io.MousePos = pointer;
    io.MouseDown[0] = pointerDown;
    ImGui::NewFrame();
    int w = 450, h = 900;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    draw.Draw(game.Ui(), static_cast<float>(w), static_cast<float>(h));
    ImGui::Render();
    SDL_SetRenderDrawColor(renderer, 0x23, 0x2A, 0x36, 0xFF);
    SDL_RenderClear(renderer);
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    bool ok = true;
    if (!shot.empty()) {
      // Read back before presenting: afterwards the buffer is undefined.
      std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) *
                                        4);
      ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(),
                                w * 4) == 0 &&
           stbi_write_png(shot.c_str(), w, h, 4, pixels.data(), w * 4) != 0;
    }
    SDL_RenderPresent(renderer);
    return ok;
  };

  if (!script.empty()) {
    const int rc = orv::desktop::RunClientScript(script, game, draw, step);
    running = false;
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return rc;
  }

  Uint64 last = SDL_GetPerformanceCounter();
  for (long long frame = 0; running && (frames < 0 || frame < frames); ++frame) {
    const Uint64 now = SDL_GetPerformanceCounter();
    double dt =
        static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
    last = now;
    if (dt > 0.25) dt = 0.25;  // a stalled window does not jump the game
    const bool lastFrame = frames >= 0 && frame == frames - 1;
    if (!step(headless ? 1.0 / 60.0 : dt, lastFrame ? screenshot : "")) {
      std::cerr << "orvanta: cannot write " << screenshot << "\n";
    }
    if (headless) continue;
    const Uint64 spent = SDL_GetPerformanceCounter() - now;
    const double ms =
        1000.0 * static_cast<double>(spent) / static_cast<double>(SDL_GetPerformanceFrequency());
    if (ms < 16.0) SDL_Delay(static_cast<Uint32>(16.0 - ms));
  }

  ImGui_ImplSDLRenderer_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
