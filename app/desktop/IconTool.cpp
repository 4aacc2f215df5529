// orvanta-icon: draws the game's mark (the splash screen's figure in its rings) into a PNG
// for the desktop's application menus. Run at build time; drawn by the client's own icon
// code on SDL's software renderer, no window.
#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdlrenderer.h>
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "desktop/Icons.h"

namespace {

ImU32 Rgb(unsigned hex, float alpha = 1.0f) {
  return IM_COL32((hex >> 16) & 0xFF, (hex >> 8) & 0xFF, hex & 0xFF,
                  static_cast<int>(alpha * 255.0f));
}

// The look guide's background, accent and text on the background.
constexpr unsigned kBackground = 0x232A36;
constexpr unsigned kAccent = 0x3A86FF;
constexpr unsigned kOnBackground = 0xF2F4F7;

void DrawMark(ImDrawList* dl, float size) {
  const ImVec2 centre(size * 0.5f, size * 0.5f);
  const float u = size / 256.0f;
  // A rounded square of the background colour; the corners stay clear.
  dl->AddRectFilled(ImVec2(8 * u, 8 * u), ImVec2(size - 8 * u, size - 8 * u), Rgb(kBackground),
                    48 * u);
  for (int k = 0; k < 2; ++k) {
    dl->AddCircle(centre, u * (74.0f + 22.0f * static_cast<float>(k)),
                  Rgb(kAccent, 0.55f - 0.2f * static_cast<float>(k)), 0, 5 * u);
  }
  dl->AddCircleFilled(centre, 58 * u, Rgb(kAccent));
  orv::desktop::DrawIcon(dl, "person", centre, 70 * u, Rgb(kOnBackground), Rgb(kAccent));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: orvanta-icon SIZE FILE.png\n");
    return 2;
  }
  const int size = std::atoi(argv[1]);
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "orvanta-icon: a size is 16 to 1024 pixels\n");
    return 2;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ABGR8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "orvanta-icon: cannot draw: %s\n", SDL_GetError());
    return 1;
  }
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.DisplaySize = ImVec2(static_cast<float>(size), static_cast<float>(size));
  io.DeltaTime = 1.0f / 60.0f;
  ImGui_ImplSDLRenderer_Init(renderer);
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui::NewFrame();
  DrawMark(ImGui::GetForegroundDrawList(), static_cast<float>(size));
  ImGui::Render();

  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
  SDL_RenderPresent(renderer);
  std::vector<unsigned char> pixels(static_cast<std::size_t>(size) *
                                    static_cast<std::size_t>(size) * 4);
  bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(),
                                 size * 4) == 0 &&
            stbi_write_png(argv[2], size, size, 4, pixels.data(), size * 4) != 0;
  ImGui_ImplSDLRenderer_Shutdown();
  ImGui::DestroyContext();
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  if (!ok) {
    std::fprintf(stderr, "orvanta-icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
