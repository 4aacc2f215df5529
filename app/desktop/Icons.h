#pragma once

#include <imgui.h>

#include <string_view>

namespace orv::desktop {

// Flat icons drawn from a few strokes and shapes. `centre` and `size` in pixels (the icon fits
// a size x size square); `ink` is the main colour, `accent` the second. Returns false and draws
// nothing for a name it does not know.
bool DrawIcon(ImDrawList* dl, std::string_view name, ImVec2 centre, float size, ImU32 ink,
              ImU32 accent);
bool HasIcon(std::string_view name);

// ImDrawList only fills convex shapes; this fills any simple polygon (no self-crossing) with an
// anti-aliased edge. Use opaque colours: the edge is drawn over the fill.
void FillPolygon(ImDrawList* dl, const ImVec2* points, int count, ImU32 col);

// Blends a toward b by t (0..1), alpha included.
ImU32 MixColour(ImU32 a, ImU32 b, float t);

}  // namespace orv::desktop
