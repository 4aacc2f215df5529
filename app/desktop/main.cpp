// orvanta: the game in a window.
#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <stb_image_write.h>

#include <sys/resource.h>
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <vector>

#include "ads/Consent.h"

#include "data/DesignData.h"
#include "desktop/ClientScript.h"
#include "desktop/InputPacer.h"
#include "desktop/Renderer.h"
#include "desktop/SessionRecorder.h"
#include "desktop/Settings.h"
#include "desktop/Shortcuts.h"
#include "desktop/SteerKeys.h"
#include "desktop/WindowSize.h"
#include "engine/device/DesktopNotifications.h"
#include "engine/device/Links.h"
#include "engine/device/Storage.h"
#include "engine/device/WallClock.h"
#include "engine/random/Random.h"
#include "game/Game.h"
#include "save/SaveManager.h"

namespace {

// Set by SIGTERM and SIGINT (to the signal's number); the frame loop reads it and leaves the
// way a closed window does (saving the life). A handler may do no more than this.
volatile std::sig_atomic_t quitSignal = 0;

extern "C" void OnQuitSignal(int signal) { quitSignal = signal; }

void CatchQuitSignals() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

// What an event changes, for the frame that will see it.
orv::desktop::InputChange ChangeOf(const SDL_Event& e) {
  using W = orv::desktop::InputChange::What;
  switch (e.type) {
    case SDL_MOUSEMOTION:
      return {W::Pointer, 0};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return {W::Button, e.button.button};
    case SDL_KEYDOWN:
      // A held key's repeats keep it down: no change of its state.
      if (e.key.repeat) return {W::Other, 0};
      return {W::Key, static_cast<int>(e.key.keysym.scancode)};
    case SDL_KEYUP:
      return {W::Key, static_cast<int>(e.key.keysym.scancode)};
    case SDL_TEXTINPUT:
      return {W::Text, 0};
    default:
      return {W::Other, 0};
  }
}

}  // namespace

int main(int argc, char** argv) {
  const auto launched = std::chrono::steady_clock::now();
  CLI::App app{"orvanta: a life, one month at a time"};
  std::string dataOverride, dataDir;
  bool headless = false;
  long long frames = -1;
  std::string screenshot, script;
  app.add_option("--data", dataOverride, "load design data from this directory")
      ->check(CLI::ExistingDirectory);
  app.add_option("--data-dir", dataDir, "keep the save in this directory");
  app.add_flag("--headless", headless, "draw off screen with the software renderer");
  std::string size = "450x900";
  auto* sizeOption = app.add_option("--size", size, "the window's size, WIDTHxHEIGHT")
                         ->check([](const std::string& v) -> std::string {
                           return orv::desktop::ParseWindowSize(v) ? std::string()
                                                                   : orv::desktop::WindowSizeRule();
                         });
  app.add_option("--frames", frames, "quit after this many frames");
  bool stats = false;
  app.add_flag("--stats", stats,
               "at exit, print the time to the first frame, frame times and peak memory");
  app.add_option("--screenshot", screenshot, "write the last frame to this PNG file");
  app.add_option("--script", script, "play a script through the real screen and input")
      ->check(CLI::ExistingFile);
  std::string record;
  app.add_option("--record", record,
                 "write the session to this file as a script that plays it again (--script)");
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

  // A script's first lines may fix the seed, the wall clock and the life at start (a recorded
  // session's do): they are applied before the game starts.
  const orv::desktop::ScriptHeader header =
      script.empty() ? orv::desktop::ScriptHeader{} : orv::desktop::ReadScriptHeader(script);
  if (!header.error.empty()) {
    std::cerr << "orvanta: " << header.error << "\n";
    return 2;
  }
  if (header.setsStartSave && dataDir.empty()) {
    std::cerr << "orvanta: " << script
              << " puts a life of its own in the data directory: pass --data-dir with a "
                 "directory for it, not the one your life is kept in\n";
    return 2;
  }
  std::ofstream recordFile;
  if (!record.empty()) {
    recordFile.open(record, std::ios::out | std::ios::trunc);
    if (!recordFile) {
      std::cerr << "orvanta: cannot record into " << record << ": " << std::strerror(errno) << "\n";
      return 2;
    }
  }
  const orv::Storage files(dir);
  if (header.setsStartSave) {
    const auto set = header.startSave
                         ? files.WriteAtomic(orv::SaveSystem::kFileName, *header.startSave)
                         : files.Remove(orv::SaveSystem::kFileName);
    if (!set) {
      std::cerr << "orvanta: cannot put the life at start in " << dir.string() << ": "
                << set.error() << "\n";
      return 2;
    }
  }
  // The life at start, for the recording.
  std::optional<std::string> startSave;
  if (!record.empty() && files.Occupied(orv::SaveSystem::kFileName)) {
    auto bytes = files.Read(orv::SaveSystem::kFileName);
    if (!bytes) {
      std::cerr << "orvanta: cannot record the life at start: " << bytes.error() << "\n";
      return 2;
    }
    startSave = std::move(bytes).value();
  }

  if (headless) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  // Our own handlers for SIGTERM and SIGINT, installed once SDL is up.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    std::cerr << "orvanta: cannot open a window: " << SDL_GetError() << "\n";
    return 1;
  }
  CatchQuitSignals();
  // The scale and the window's place from the last run; --size wins over the kept size.
  const auto settingsFile = orv::desktop::DefaultSettingsFile();
  orv::desktop::Settings settings;
  if (settingsFile) {
    auto kept = orv::desktop::LoadSettings(*settingsFile);
    if (!kept.message.empty()) std::cerr << kept.message << "\n";
    settings = kept.settings;
  }
  orv::desktop::WindowSize windowSize{settings.width, settings.height};
  if (sizeOption->count() > 0) {
    windowSize = orv::desktop::ParseWindowSize(size).value_or(orv::desktop::WindowSize{});
  }
  const bool placed = settings.x && settings.y && sizeOption->count() == 0;
  SDL_Window* window =
      SDL_CreateWindow("Orvanta", placed ? *settings.x : SDL_WINDOWPOS_CENTERED,
                       placed ? *settings.y : SDL_WINDOWPOS_CENTERED, windowSize.width,
                       windowSize.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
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
  io.IniFilename = nullptr;  // nothing is written into the working directory
  io.LogFilename = nullptr;
  ImGui_ImplSDL2_InitForSDLRenderer(window);
  ImGui_ImplSDLRenderer_Init(renderer);

  const std::uint32_t seed =
      header.seed.value_or(static_cast<std::uint32_t>(SDL_GetTicks() ^ 0x5eed));
  orv::SeededRandom random(seed);
  // A recorded or replayed session runs on a wall clock that moves with the frames played,
  // from the time it began: the replay reads the same times in the same frames.
  orv::SystemWallClock systemWall;
  const bool recording = !record.empty();
  const bool paced = recording || header.wallClock;
  orv::CivilTime startLocal = header.wallClock.value_or(systemWall.LocalNow());
  int utcOffset = header.utcOffset;
  if (!header.wallClock) {
    const std::int64_t ahead = startLocal.ToSeconds() - systemWall.UtcNow().ToSeconds();
    utcOffset = static_cast<int>(std::llround(static_cast<double>(ahead) / 60.0) * 60);
  }
  orv::FakeWallClock pacedWall(startLocal, utcOffset);
  double pacedCarry = 0.0;  // seconds played not yet on the paced clock
  orv::WallClock& wall = paced ? static_cast<orv::WallClock&>(pacedWall) : systemWall;
  orv::DesktopLinks links;
  // Reminders go to the desktop's user timers, except in scripted, recorded and headless
  // runs, which keep them in the game's own record (no test leaves a timer behind; a replay
  // meets the same reminders).
  orv::SpawnedProcesses processes;
  const bool played = script.empty() && !headless && !recording;
  orv::DesktopNotifications desktopNotifications(
      processes, played && orv::DesktopNotifications::UserServiceManagerPresent(),
      wall.UtcNow().ToSeconds());
  // The options screen's scale row changes the zoom the Ctrl keys do, kept in the settings.
  orv::desktop::SettingsDisplayScale displayScale(settings);
  orv::Game game(*loaded.data, random, wall, dir, &links, played ? &desktopNotifications : nullptr,
                 &displayScale);
  orv::desktop::Renderer draw(*loaded.data);
  std::optional<orv::desktop::SessionRecorder> recorder;
  if (recording) {
    recorder.emplace(recordFile);
    recorder->Header(seed, startLocal, utcOffset, startSave);
    draw.Watch(&*recorder);
  }

  // The pointer as the events left it, in window coordinates; set on ImGui each frame,
  // because on the off-screen driver the window never has focus and the backend would drop
  // synthetic events.
  ImVec2 pointer(-1, -1);
  bool pointerDown = false;
  // A press that moves more than a few pixels up or down becomes a drag of the panel (as a
  // finger on a phone): the button under it is not pressed.
  ImVec2 pressedAt(0, 0);
  bool dragging = false;
  orv::desktop::SteerKeys steer;  // arrows and WASD held, for the heist's joystick
  bool running = true;
  float ratio = 1.0f;  // drawable pixels per window coordinate (high-density displays)

  std::vector<double> frameMs, drawnMs;  // frames that changed nothing; frames drawn
  double firstFrameMs = -1.0;
  std::uint64_t lastPicture = 0;
  int redraw = 2;  // frames to draw whatever they show (the window was exposed or resized)

  // A key that acted, for the recording: the name the client script's `key` gives it.
  auto keyed = [&](const std::string& name) {
    if (recorder) recorder->Key(name);
  };
  auto handle = [&](const SDL_Event& e) {
    if (e.type == SDL_QUIT ||
        (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
      if (recorder) recorder->Closed();
      running = false;
    }
    if (e.type == SDL_WINDOWEVENT) redraw = 2;
    if (e.type == SDL_MOUSEMOTION) {
      const ImVec2 now(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      if (pointerDown && !dragging && !draw.HoldsPointer() &&
          std::fabs(now.y - pressedAt.y) * ratio > 10.0f * draw.Scale()) {
        dragging = true;
        draw.ScrollBy((now.y - pressedAt.y) * ratio);
      } else if (dragging) {
        draw.ScrollBy((now.y - pointer.y) * ratio);
      }
      pointer = now;
    }
    if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
      pointer = ImVec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      if (e.button.button == SDL_BUTTON_LEFT) {
        pointerDown = e.type == SDL_MOUSEBUTTONDOWN;
        if (pointerDown) pressedAt = pointer;
      }
    }
    if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && !io.WantTextInput) {
      steer.Set(e.key.keysym.sym, e.type == SDL_KEYDOWN);
      draw.SetSteering(steer.X(), steer.Y());
      const char* name = orv::desktop::SteerKeyName(e.key.keysym.sym);
      if (recorder && name && !e.key.repeat) recorder->SteerKey(name, e.type == SDL_KEYDOWN);
    }
    if (e.type == SDL_KEYDOWN) {
      const SDL_Keycode key = e.key.keysym.sym;
      const bool typing = io.WantTextInput;
      if (key == SDLK_SPACE && !typing) {
        keyed("space");
        game.M().timeCode.PausedResume();
      } else if (key == SDLK_ESCAPE && !typing) {
        keyed("escape");
        game.Ui().PressCancel();
      } else if (key == SDLK_TAB) {
        const bool back = (e.key.keysym.mod & KMOD_SHIFT) != 0;
        keyed(back ? "shift-tab" : "tab");
        draw.MoveFocus(back ? -1 : 1);
      } else if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && !typing) {
        keyed("enter");
        draw.PressFocused();
      } else if (e.key.keysym.mod & KMOD_CTRL) {
        // The zoom is how the session looks, not what happens in it: not recorded.
        // Ctrl+= (or +) larger, Ctrl+- smaller, Ctrl+0 back to the fitted size.
        if (key == SDLK_EQUALS || key == SDLK_PLUS || key == SDLK_KP_PLUS) {
          displayScale.Step(+1);
        } else if (key == SDLK_MINUS || key == SDLK_KP_MINUS) {
          displayScale.Step(-1);
        } else if (key == SDLK_0 || key == SDLK_KP_0) {
          displayScale.Set(1.0f);
        }
      } else if (key >= SDLK_1 && key <= SDLK_9 && !typing && !e.key.repeat) {
        keyed(std::to_string(key - SDLK_0));
        orv::desktop::PressTab(game.Ui(), static_cast<int>(key - SDLK_0));
      } else if (key == SDLK_BACKSPACE && !typing && !e.key.repeat) {
        keyed("backspace");
        orv::desktop::PressBack(game.Ui());
      }
    }
  };

  // Events wait here in order until a frame can see them (see InputPacer).
  std::deque<SDL_Event> waiting;
  orv::desktop::InputPacer pacer;

  // One frame: events, the game, the drawing; shot (if set) is written before presenting.
  // Events are handled before the game's frame, while last frame's widgets still exist.
  auto step = [&](double dt, const std::string& shot) {
    const auto began = std::chrono::steady_clock::now();
    if (recorder) recorder->BeginFrame();
    if (paced) {
      pacedCarry += dt;
      const double whole = std::floor(pacedCarry);
      pacedWall.Advance(static_cast<std::int64_t>(whole));
      pacedCarry -= whole;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) waiting.push_back(e);
    pacer.NextFrame();
    while (!waiting.empty() && pacer.Admit(ChangeOf(waiting.front()))) {
      e = waiting.front();
      waiting.pop_front();
      // Keys the game uses are not also sent to the interface library's own navigation.
      const bool own = e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_TAB;
      if (!own) ImGui_ImplSDL2_ProcessEvent(&e);
      handle(e);
    }
    if (quitSignal) {
      if (recorder && running) recorder->Signalled(quitSignal == SIGINT ? "int" : "term");
      running = false;
    }
    game.Frame(dt);
    // Openers of links that ended since the last frame; one that failed is said.
    if (links.Reap() > 0) game.M().dialogs.ShowMiniDialog(orv::kLinkNotOpened);
    int ww = 450, wh = 900, pw = 450, ph = 900;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    if (pw <= 0 || ph <= 0 || ww <= 0 || wh <= 0)
      return shot.empty();  // minimised: nothing to draw
    ratio = static_cast<float>(pw) / static_cast<float>(ww);
    draw.SetPixelRatio(ratio);
    if (draw.SetScale(orv::desktop::Renderer::ScaleFor(static_cast<float>(pw),
                                                       static_cast<float>(ph), settings.scale))) {
      ImGui_ImplSDLRenderer_DestroyFontsTexture();  // rebuilt by the next NewFrame
    }
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // Everything is drawn in drawable pixels.
    io.DisplaySize = ImVec2(static_cast<float>(pw), static_cast<float>(ph));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    io.DeltaTime = static_cast<float>(dt > 0 ? dt : 1.0 / 60.0);
    if (dragging) {
      io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
      io.MouseDown[0] = false;
    } else {
      io.MousePos = ImVec2(pointer.x * ratio, pointer.y * ratio);
      io.MouseDown[0] = pointerDown;
    }
    if (!pointerDown) dragging = false;
    ImGui::NewFrame();
    draw.Draw(game.Ui(), io.DisplaySize);
    ImGui::Render();
    // Most frames of a life change nothing on the screen (a day is a second long): those are
    // not drawn again. The window keeps showing the last picture.
    const std::uint64_t picture = orv::desktop::Renderer::Fingerprint(*ImGui::GetDrawData());
    const bool drawn = picture != lastPicture || redraw > 0 || !shot.empty();
    if (redraw > 0) --redraw;
    bool ok = true;
    if (drawn) {
      lastPicture = picture;
      SDL_SetRenderDrawColor(renderer, 0x23, 0x2A, 0x36, 0xFF);
      SDL_RenderClear(renderer);
      ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
      if (!shot.empty()) {
        std::error_code ec;
        const std::filesystem::path file(shot);
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        // Read back before presenting: afterwards the buffer is undefined.
        std::vector<unsigned char> pixels(static_cast<std::size_t>(pw) *
                                          static_cast<std::size_t>(ph) * 4);
        ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(),
                                  pw * 4) == 0 &&
             stbi_write_png(shot.c_str(), pw, ph, 4, pixels.data(), pw * 4) != 0;
      }
      // The software renderer rasterises its queue here.
      SDL_RenderPresent(renderer);
    }
    const auto done = std::chrono::steady_clock::now();
    if (firstFrameMs < 0.0) {
      firstFrameMs = std::chrono::duration<double, std::milli>(done - launched).count();
    } else if (stats && shot.empty()) {
      (drawn ? drawnMs : frameMs)
          .push_back(std::chrono::duration<double, std::milli>(done - began).count());
    }
    return ok;
  };
  // Prints what --stats measured.
  auto report = [&] {
    if (!stats) return;
    // A frame: events, the game's frame, the interface built and (when the picture changed)
    // drawn, headless by the software rasteriser; a window with vertical sync also waits for
    // the display.
    auto line = [](const char* what, std::vector<double>& ms) {
      std::sort(ms.begin(), ms.end());
      double sum = 0.0;
      for (double v : ms) sum += v;
      const auto at = [&](double q) {
        return ms.empty() ? 0.0
                          : ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1))];
      };
      std::printf("%s %zu: mean %.2f ms, median %.2f ms, 95%% %.2f ms\n", what, ms.size(),
                  ms.empty() ? 0.0 : sum / static_cast<double>(ms.size()), at(0.5), at(0.95));
    };
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("first frame after %.1f ms\n", firstFrameMs);
    line("frames drawn", drawnMs);
    line("frames unchanged", frameMs);
    std::printf("peak memory %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  };

  int rc = 0;
  if (!script.empty()) {
    rc = orv::desktop::RunClientScript(
        script, game, draw, step, [&] { return !running; },
        [&](const std::string& line) {
          if (recorder) recorder->Command(line);
        });
  } else {
    Uint64 last = SDL_GetPerformanceCounter();
    for (long long frame = 0; running && (frames < 0 || frame < frames); ++frame) {
      const Uint64 now = SDL_GetPerformanceCounter();
      double dt =
          static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
      last = now;
      if (dt > 0.25) dt = 0.25;  // a stalled window does not jump the game
      const bool lastFrame = frames >= 0 && frame == frames - 1;
      // A recorded session plays whole sixtieths, as its replay will.
      if (!step(headless || recording ? 1.0 / 60.0 : dt, lastFrame ? screenshot : "")) {
        std::cerr << "orvanta: cannot write " << screenshot << "\n";
      }
      if (headless) continue;
      const Uint64 spent = SDL_GetPerformanceCounter() - now;
      const double ms =
          1000.0 * static_cast<double>(spent) / static_cast<double>(SDL_GetPerformanceFrequency());
      if (ms < 16.0) SDL_Delay(static_cast<Uint32>(16.0 - ms));
    }
  }

  // However the program ends (the window closed, a signal, the frames or the script done),
  // what happened since the last save is kept, and the recording reaches the last frame.
  if (recorder) recorder->Finish();
  game.SaveOnQuit();
  if (settingsFile) {
    // A size given for this run, or an off-screen window, is not the player's window.
    if (sizeOption->count() == 0 && !headless) {
      SDL_GetWindowSize(window, &settings.width, &settings.height);
      int x = 0, y = 0;
      SDL_GetWindowPosition(window, &x, &y);
      settings.x = x;
      settings.y = y;
    }
    if (const std::string failed = orv::desktop::SaveSettings(*settingsFile, settings);
        !failed.empty()) {
      std::cerr << "orvanta: the settings were not kept: " << failed << "\n";
    }
  }
  report();
  ImGui_ImplSDLRenderer_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return rc;
}
