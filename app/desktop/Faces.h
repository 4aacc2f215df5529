#pragma once

#include <imgui.h>

#include <string_view>

namespace orv::desktop {

struct FaceLook {
  ImU32 skin;                  // face colour
  ImU32 hair;                  // hair colour (already chosen for the life stage)
  std::string_view hairStyle;  // "bob", "bun", "buzz", "curly", "long", "pixie", "ponytail",
                               // "quiff", "short", "side"
  int wrinkles = 0;            // 0..3, grows with the life stage
  float grey = 0.0f;           // 0..1: how grey the hair and brows are (blend toward #D8D8D8)
  bool female = false;
  int stage = 0;  // life stage 0 (young adult) .. 3 (old man; women stop at 2)
};

// Draws the face inside the square at topLeft with side size (pixels): hair behind and on top of
// the head per style, head, ears, eyes with a highlight, brows, nose, mouth (a smile), cheeks;
// later stages show wrinkles (forehead lines, crow's feet, nasolabial lines, a softer jaw), grey
// blended into hair and brows, receding hair for older men (stage 3), glasses from stage 2.
// The backdrop behind the face is the caller's.
void DrawFace(ImDrawList* dl, const FaceLook& look, ImVec2 topLeft, float size);

// Parses "#RRGGBB"; fallback for anything else.
ImU32 HexColour(std::string_view hex, ImU32 fallback);

}  // namespace orv::desktop
