/*
 * Draws the ui widget tree with Dear ImGui once per frame and keeps enough of each frame to answer
 * where a widget ended up. Draw sorts the root's screens by layout, draws status, panel and tabs
 * in one canvas window and stacks dialogs, overlays and toasts above it. Inside a screen
 * DrawWidget picks a method by kind, and the containers recurse through it, passing their
 * surroundings in ctx_. Remember notes rectangles and pointer hits, which Where, Box, Reached and
 * Aim read until the next Draw clears them. Presses are queued while drawing and run after it.
 * SetScale loads the fonts Draw needs, so it comes first.
 */
#include "desktop/Renderer.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "desktop/Faces.h"
#include "desktop/Icons.h"
#include "engine/device/Storage.h"

namespace orv::desktop {

namespace {

// The palette of the look guide.
constexpr unsigned kBackground = 0x232A36;
constexpr unsigned kRaised = 0x2D3646;  // the money strip and the tab bar on the background
constexpr unsigned kCard = 0xF7F3EA;
constexpr unsigned kInnerCard = 0xEDE5D5;  // a card inside a card
constexpr unsigned kText = 0x22252B;
constexpr unsigned kText2 = 0x6B6F78;
constexpr unsigned kOnBackground = 0xF2F4F7;
constexpr unsigned kOnBackground2 = 0xA9B1BF;
constexpr unsigned kAccent = 0x3A86FF;
constexpr unsigned kPressed = 0x2F6FD6;
constexpr unsigned kDisabled = 0x9DBBEA;
constexpr unsigned kPositive = 0x43AA8B;
constexpr unsigned kWarning = 0xF4A259;
constexpr unsigned kDanger = 0xE5484D;
constexpr unsigned kMoney = 0xE9C46A;
constexpr unsigned kTrack = 0xDDD6C8;
constexpr unsigned kTabIdle = 0x9AA3B2;

// Takes 0xRRGGBB, so 0x3A86FF becomes 58, 134, 255. Alpha is clamped before it is turned into a
// byte, and 0.5 becomes 127. The result ignores the style's alpha: use C for anything inside a
// window, and this one where the caller works out its own fade, as DrawToasts does.
ImU32 Rgb(unsigned hex, float alpha = 1.0f) {
  return IM_COL32((hex >> 16) & 0xFF, (hex >> 8) & 0xFF, hex & 0xFF,
                  static_cast<int>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}
// A colour with the current style alpha applied (dialogs and the overlay fade).
ImU32 C(unsigned hex, float alpha = 1.0f) { return ImGui::GetColorU32(Rgb(hex, alpha)); }
ImU32 C(ui::Color c) { return ImGui::GetColorU32(IM_COL32(c.r, c.g, c.b, c.a)); }
ImVec4 V(unsigned hex) { return ImGui::ColorConvertU32ToFloat4(Rgb(hex)); }

// Weighs the channels by how bright the eye finds them, on a scale of 0 to 255. The money colour
// 0xE9C46A comes to about 197 and counts as light, the accent 0x3A86FF to about 125 and does not.
// DrawButton chooses dark or light ink by this.
bool Light(ui::Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b > 170.0f; }

ui::Color Shade(ui::Color c, float k) {
  auto f = [k](std::uint8_t v) {
    return static_cast<std::uint8_t>(std::clamp(static_cast<float>(v) * k, 0.0f, 255.0f));
  };
  return ui::Color{f(c.r), f(c.g), f(c.b), c.a};
}

ui::Color FromHex(unsigned hex) {
  return ui::Color{static_cast<std::uint8_t>((hex >> 16) & 0xFF),
                   static_cast<std::uint8_t>((hex >> 8) & 0xFF),
                   static_cast<std::uint8_t>(hex & 0xFF), 255};
}

// Cubic ease-out: fast at first, slowing toward the end. Halfway through, 0.5 gives 1 - 0.125 =
// 0.875. The input is clamped, so callers may pass elapsed time over duration long after the
// motion has finished and still get 1.
float Ease(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
}

// Shared by the dialogs' opening and closing and by the toasts. Draw also drops a closing dialog
// once this time is reached, so the fade and the moment of removal stay in step.
constexpr float kMotionSeconds = 0.2f;

// What a badge says and which role colours it.
struct BadgeLook {
  // Compared with the sprite name after its "badge/" prefix, with upper and lower case as written.
  // The words are what the player reads, and the two may differ: "badge/FoodLess" shows "No food".
  const char* name;
  const char* words;
  unsigned colour;
};
constexpr BadgeLook kBadges[] = {
    {"Billionaire", "Billionaire", kMoney},
    {"Millionaire", "Millionaire", kMoney},
    {"Broke", "Broke", kDanger},
    {"Obesity", "Obesity", kWarning},
    {"Depression", "Depression", kWarning},
    {"HomeLess", "Homeless", kWarning},
    {"FoodLess", "No food", kDanger},
    {"Viral", "Viral infection", kDanger},
    {"Bacterial", "Bacterial infection", kDanger},
    {"Fever", "Fever", kDanger},
    {"RoomLess", "No room", kWarning},
};

// The sprite must begin with "badge/": the first six characters are cut off unchecked, and substr
// throws on a string shorter than that. DrawRow and DrawImage test the prefix before they get
// here. Null means the badge is not in the table, and DrawImage then uses the money colour.
const BadgeLook* BadgeOf(const std::string& sprite) {
  const std::string name = sprite.substr(6);
  for (const BadgeLook& b : kBadges) {
    if (name == b.name) return &b;
  }
  return nullptr;
}

// What a badge pill says: its words, or the sprite's own name for a badge not in the table.
const char* BadgeWords(const std::string& sprite) {
  const BadgeLook* look = BadgeOf(sprite);
  // For a badge not in the table the pointer leads into the sprite string itself, so it holds only
  // while that string lives unchanged. "badge/Lucky" would give "Lucky".
  return look ? look->words : sprite.c_str() + 6;
}

// Each stat its colour; health from red to green with its value.
ImU32 BarColour(ui::StatKind stat, float fill) {
  switch (stat) {
    case ui::StatKind::Health: {
      // Two blends meet at the warning colour. A fill of 0.25 is halfway from danger to warning,
      // 0.75 halfway from warning to positive. The blend uses plain Rgb colours and the style's
      // alpha is applied once to the result; blending colours made by C would apply it twice.
      const ImU32 mixed = fill < 0.5f
                              ? MixColour(Rgb(kDanger), Rgb(kWarning), fill * 2.0f)
                              : MixColour(Rgb(kWarning), Rgb(kPositive), fill * 2.0f - 1.0f);
      return ImGui::GetColorU32(mixed);
    }
    case ui::StatKind::Happiness:
      return C(kWarning);
    case ui::StatKind::IQ:
      return C(kAccent);
    case ui::StatKind::Looks:
      return C(0xE8719F);
    default:
      return C(kPositive);
  }
}

// Returns a fresh list in tree order, so the drawing methods count and index just the children
// that will appear. Sizing a row or grid from the raw children would leave gaps for hidden ones.
std::vector<ui::Widget*> Shown(const ui::Widget& w) {
  std::vector<ui::Widget*> out;
  for (ui::Widget* c : w.Children()) {
    if (c->Visible() && !c->Destroyed()) out.push_back(c);
  }
  return out;
}

// Matches a row of exactly two shown children, a label followed by a slider that cannot be moved.
// The out parameters may be set even when the answer is false, so use them only after true.
bool IsStatRow(ui::Widget& row, ui::Label*& caption, ui::Slider*& bar) {
  const auto kids = Shown(row);
  if (kids.size() != 2) return false;
  caption = dynamic_cast<ui::Label*>(kids[0]);
  bar = dynamic_cast<ui::Slider*>(kids[1]);
  return caption && bar && !bar->interactable;
}

// Accepts null, since a dynamic_cast of null yields null, and then returns an empty text.
// DrawStatusBar leans on this when a row has fewer labels than expected. Otherwise the pointer
// belongs to the label and lasts as long as its text is unchanged.
const char* TextOf(ui::Widget* w) {
  if (auto* l = dynamic_cast<ui::Label*>(w)) return l->text.c_str();
  return "";
}

ImVec2 Add(ImVec2 a, ImVec2 b) { return ImVec2(a.x + b.x, a.y + b.y); }

// Text centred in a box, each line on its own.
void CentredText(ImDrawList* dl, ImFont* font, ImVec2 min, ImVec2 max, ImU32 col,
                 const char* text) {
  // The whole block is measured once to find the first line's height, then each line is centred by
  // its own width. Positions are rounded down to whole pixels so that the glyphs stay sharp.
  const ImVec2 size = font->CalcTextSizeA(font->FontSize, FLT_MAX, 0.0f, text);
  float y = std::floor((min.y + max.y - size.y) * 0.5f);
  for (const char* line = text;;) {
    const char* end = std::strchr(line, '\n');
    if (!end) end = line + std::strlen(line);
    const float w = font->CalcTextSizeA(font->FontSize, FLT_MAX, 0.0f, line, end).x;
    dl->AddText(font, font->FontSize, ImVec2(std::floor((min.x + max.x - w) * 0.5f), y), col, line,
                end);
    if (*end == '\0') break;
    y += font->FontSize;
    line = end + 1;
  }
}

// Buttons that step back, decline or were passed over are drawn quieter than the one that
// goes on.
bool Quiet(const ui::Button& b) {
  switch (b.role) {
    case ui::ButtonRole::Secondary:
    case ui::ButtonRole::Cancel:
    case ui::ButtonRole::ToggleOff:
      return true;
    default:
      return false;
  }
}

const char* const kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The card table's felt, and the playing cards on it.
constexpr unsigned kFelt = 0x2E6B4F;
constexpr float kDealSeconds = 0.25f;

// A suit's mark, centred on c, about `size` across.
void DrawSuit(ImDrawList* dl, ui::Suit suit, ImVec2 c, float size, ImU32 col) {
  // All measures hang on this radius. Two circles set 0.95 r to each side reach 1.95 r from the
  // centre, which at 0.27 of the size makes the mark about 1.05 times the size across. Screen y
  // grows downward, so subtracting moves a part up.
  const float r = size * 0.27f;
  switch (suit) {
    case ui::Suit::Heart:
      dl->AddCircleFilled(ImVec2(c.x - r * 0.95f, c.y - r * 0.35f), r, col, 20);
      dl->AddCircleFilled(ImVec2(c.x + r * 0.95f, c.y - r * 0.35f), r, col, 20);
      dl->AddTriangleFilled(ImVec2(c.x - r * 1.9f, c.y - r * 0.05f),
                            ImVec2(c.x + r * 1.9f, c.y - r * 0.05f), ImVec2(c.x, c.y + r * 2.0f),
                            col);
      break;
    case ui::Suit::Diamond:
      dl->AddQuadFilled(ImVec2(c.x, c.y - size * 0.5f), ImVec2(c.x + size * 0.36f, c.y),
                        ImVec2(c.x, c.y + size * 0.5f), ImVec2(c.x - size * 0.36f, c.y), col);
      break;
    case ui::Suit::Spade:
      dl->AddCircleFilled(ImVec2(c.x - r * 0.95f, c.y + r * 0.25f), r, col, 20);
      dl->AddCircleFilled(ImVec2(c.x + r * 0.95f, c.y + r * 0.25f), r, col, 20);
      dl->AddTriangleFilled(ImVec2(c.x - r * 1.9f, c.y + r * 0.05f),
                            ImVec2(c.x + r * 1.9f, c.y + r * 0.05f), ImVec2(c.x, c.y - r * 2.1f),
                            col);
      dl->AddTriangleFilled(ImVec2(c.x, c.y + r * 0.4f), ImVec2(c.x + r * 0.8f, c.y + r * 1.9f),
                            ImVec2(c.x - r * 0.8f, c.y + r * 1.9f), col);
      break;
    case ui::Suit::Club:
      dl->AddCircleFilled(ImVec2(c.x, c.y - r * 0.95f), r * 0.9f, col, 20);
      dl->AddCircleFilled(ImVec2(c.x - r * 1.0f, c.y + r * 0.35f), r * 0.9f, col, 20);
      dl->AddCircleFilled(ImVec2(c.x + r * 1.0f, c.y + r * 0.35f), r * 0.9f, col, 20);
      dl->AddTriangleFilled(ImVec2(c.x, c.y - r * 0.2f), ImVec2(c.x + r * 0.8f, c.y + r * 1.9f),
                            ImVec2(c.x - r * 0.8f, c.y + r * 1.9f), col);
      break;
  }
}

// A card with its top left at min: white with the rank in two corners and the suit in the
// middle, or the accent-blue back.
void DrawPlayingCard(ImDrawList* dl, const ui::PlayingCard& card, ImVec2 min, ImVec2 size,
                     ImFont* rankFont, float px) {
  const ImVec2 max(min.x + size.x, min.y + size.y);
  const float round = px * 8.0f;
  // The shadow is the card's own shape moved down by two units and drawn first, so that just its
  // lower edge shows under the white face.
  dl->AddRectFilled(Add(min, ImVec2(0, px * 2)), Add(max, ImVec2(0, px * 2)), C(0x000000, 0.25f),
                    round);
  dl->AddRectFilled(min, max, C(0xFFFFFF), round);
  if (card.faceDown) {
    const ImVec2 in(min.x + px * 4, min.y + px * 4), out(max.x - px * 4, max.y - px * 4);
    dl->AddRectFilled(in, out, C(kAccent), round * 0.6f);
    dl->PushClipRect(in, out, true);
    // Each stripe rises to the right by the full card height. The first one therefore starts a
    // card height left of the back, or the upper left corner would stay bare. The clip rectangle
    // trims what runs over the edges.
    for (float x = in.x - size.y; x < out.x; x += px * 9)
      dl->AddLine(ImVec2(x, out.y), ImVec2(x + size.y, in.y), C(0xFFFFFF, 0.22f), px * 2);
    dl->PopClipRect();
    return;
  }
  dl->AddRect(min, max, C(kTrack), round, 0, px);
  const bool red = card.suit == ui::Suit::Heart || card.suit == ui::Suit::Diamond;
  const ImU32 ink = C(red ? kDanger : kText);
  const char* rank = card.rank.c_str();
  const ImVec2 text = rankFont->CalcTextSizeA(rankFont->FontSize, FLT_MAX, 0.0f, rank);
  dl->AddText(rankFont, rankFont->FontSize, ImVec2(min.x + px * 6, min.y + px * 4), ink, rank);
  // The second rank is set by its own measured size from the lower right corner, so "10" keeps the
  // same margin as "7". It is drawn upright, not turned round as on a printed card.
  dl->AddText(rankFont, rankFont->FontSize,
              ImVec2(max.x - px * 6 - text.x, max.y - px * 4 - text.y), ink, rank);
  DrawSuit(dl, card.suit, ImVec2((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f + px * 2),
           size.x * 0.42f, ink);
}

}  // namespace

// Hashes what decides the picture: the display's place and size, every vertex and index, and the
// fields of each draw command. Equal results for two frames mean, but for a rare collision, that
// the same draw data would be submitted again.
std::uint64_t Renderer::Fingerprint(const ImDrawData& data) {
  // Eight bytes at a time: multiply, xor and rotate (not for security, only for change).
  std::uint64_t h = 0x9E3779B97F4A7C15ull;
  auto word = [&h](std::uint64_t w) {
    h ^= w * 0xBF58476D1CE4E5B9ull;
    h = (h << 27 | h >> 37) * 0x94D049BB133111EBull;
  };
  auto mix = [&word](const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    std::size_t i = 0;
    // The bytes are copied into the word with memcpy because the buffers carry no promise of
    // eight-byte alignment.
    for (; i + 8 <= n; i += 8) {
      std::uint64_t w;
      std::memcpy(&w, b + i, 8);
      word(w);
    }
    // The tail starts from the length, so an empty buffer still changes the hash and a boundary
    // that moves between two buffers is noticed. With n = 4 no full word is read, and the tail is
    // 4 followed by the four bytes. With n = 16 the tail is the length alone.
    std::uint64_t tail = n;
    for (; i < n; ++i) tail = tail << 8 | b[i];
    word(tail);
  };
  mix(&data.DisplayPos, sizeof data.DisplayPos);
  mix(&data.DisplaySize, sizeof data.DisplaySize);
  for (int l = 0; l < data.CmdListsCount; ++l) {
    const ImDrawList* list = data.CmdLists[l];
    mix(list->VtxBuffer.Data, static_cast<std::size_t>(list->VtxBuffer.Size) * sizeof(ImDrawVert));
    mix(list->IdxBuffer.Data, static_cast<std::size_t>(list->IdxBuffer.Size) * sizeof(ImDrawIdx));
    // Commands are hashed field by field rather than as whole structs, because padding bytes and
    // members that do not touch the picture could differ between two equal frames. Of a callback
    // just its presence counts.
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      mix(&cmd.ClipRect, sizeof cmd.ClipRect);
      mix(&cmd.TextureId, sizeof cmd.TextureId);
      mix(&cmd.VtxOffset, sizeof cmd.VtxOffset);
      mix(&cmd.IdxOffset, sizeof cmd.IdxOffset);
      mix(&cmd.ElemCount, sizeof cmd.ElemCount);
      const bool callback = cmd.UserCallback != nullptr;
      mix(&callback, sizeof callback);
    }
  }
  return h;
}

float Renderer::ScaleFor(float pixelsWide, float pixelsHigh, float zoom) {
  return CanvasScale(pixelsWide, pixelsHigh, zoom);
}

// Returns true when the fonts and style were rebuilt, false when the change is below 0.005 and
// nothing was touched: from 1.25 to 1.253 is ignored. It replaces the font atlas, which ImGui
// locks during a frame, so call it between frames. After true the texture made from the old atlas
// no longer fits.
bool Renderer::SetScale(float scale) {
  if (std::fabs(scale - scale_) < 0.005f) return false;
  ImGuiIO& io = ImGui::GetIO();
  // This frees every ImFont handed out before. The five font members dangle from here until they
  // are loaded again below, so nothing in between may measure or draw text.
  io.Fonts->Clear();
  // Latin-1 and Latin Extended-A (the names players type), the dashes, ellipsis and currency
  // signs and the minus sign the texts use; static, because the atlas reads the ranges when it is
  // built.
  static const ImWchar kRanges[] = {0x0020, 0x017F, 0x2010, 0x2027, 0x20A0,
                                    0x20BF, 0x2212, 0x2212, 0};
  // Each face's file is read once; its sizes, and every later scale, use the same bytes.
  auto load = [&](FontFile& face, const char* file, float px) {
    // The flag is set before the read, so a file that failed once is not tried again at each later
    // scale. The two regular sizes share one face and the three bold sizes the other.
    if (!face.read) {
      face.read = true;
      // A file that cannot be read (missing, or no regular file) leaves no bytes: the
      // built-in face stands in.
      if (auto read = ReadRegularFile(file)) face.bytes.assign(read->begin(), read->end());
    }
    ImFontConfig cfg;
    cfg.OversampleH = 2;
    cfg.PixelSnapH = true;
    if (!face.bytes.empty()) {
      // The atlas keeps a pointer to these bytes and rasterises from them later. They stay the
      // property of the face and must outlive the atlas's use of them; were the atlas to own them
      // it would free memory that belongs to the vector.
      cfg.FontDataOwnedByAtlas = false;
      if (ImFont* f = io.Fonts->AddFontFromMemoryTTF(
              face.bytes.data(), static_cast<int>(face.bytes.size()), px * scale, &cfg, kRanges)) {
        return f;
      }
    }
    // The same config is used for the fallback, so ownership is put back to ImGui's default. The
    // size is given because the built-in font would otherwise come at its own fixed size, whatever
    // the scale.
    cfg.FontDataOwnedByAtlas = true;
    cfg.SizePixels = px * scale;
    return io.Fonts->AddFontDefault(&cfg);
  };
  // Sizes are in design units, multiplied by the scale inside load: 16 at a scale of 1.5 is baked
  // at 24 pixels. Body and strong share a size, so a text can change between them without changing
  // its line height.
  body_ = load(regularFile_, kRegularFont, 16.0f);
  caption_ = load(regularFile_, kRegularFont, 13.0f);
  strong_ = load(boldFile_, kBoldFont, 16.0f);
  title_ = load(boldFile_, kBoldFont, 22.0f);
  balance_ = load(boldFile_, kBoldFont, 26.0f);
  io.FontDefault = body_;

  // The style is filled once, in unscaled units, and kept as the master copy. Scaled sizes must
  // not be written into it.
  if (!haveBaseStyle_) {
    ImGuiStyle& st = baseStyle_;
    st.WindowRounding = 16.0f;
    st.ChildRounding = 0.0f;
    st.FrameRounding = 10.0f;
    st.GrabRounding = 10.0f;
    st.ScrollbarRounding = 4.0f;
    st.ScrollbarSize = 6.0f;
    st.WindowBorderSize = 0.0f;
    st.ChildBorderSize = 0.0f;
    st.FrameBorderSize = 1.0f;
    st.FramePadding = ImVec2(12, 10);
    st.ItemSpacing = ImVec2(12, 10);
    st.WindowPadding = ImVec2(20, 20);
    st.GrabMinSize = 20.0f;
    st.Colors[ImGuiCol_WindowBg] = V(kBackground);
    st.Colors[ImGuiCol_ChildBg] = ImVec4(0, 0, 0, 0);
    st.Colors[ImGuiCol_Text] = V(kOnBackground);
    st.Colors[ImGuiCol_ScrollbarBg] = ImVec4(0, 0, 0, 0);
    st.Colors[ImGuiCol_ScrollbarGrab] = ImVec4(1, 1, 1, 0.18f);
    st.Colors[ImGuiCol_ScrollbarGrabHovered] = ImVec4(1, 1, 1, 0.28f);
    st.Colors[ImGuiCol_ScrollbarGrabActive] = ImVec4(1, 1, 1, 0.36f);
    // Frames are white in all three states, which is how the text fields look. The movable slider
    // in DrawWidget pushes the track colour over the same three entries while it is drawn.
    st.Colors[ImGuiCol_FrameBg] = ImVec4(1, 1, 1, 1);
    st.Colors[ImGuiCol_FrameBgHovered] = ImVec4(1, 1, 1, 1);
    st.Colors[ImGuiCol_FrameBgActive] = ImVec4(1, 1, 1, 1);
    st.Colors[ImGuiCol_Border] = V(0xCFC6B4);
    st.Colors[ImGuiCol_SliderGrab] = V(kAccent);
    st.Colors[ImGuiCol_SliderGrabActive] = V(kPressed);
    st.Colors[ImGuiCol_TextSelectedBg] = ImVec4(0.227f, 0.525f, 1.0f, 0.35f);
    st.Colors[ImGuiCol_NavHighlight] = V(kPressed);
    haveBaseStyle_ = true;
  }
  // Start from the unscaled copy each time, because ScaleAllSizes multiplies the sizes in place.
  // Going from 1.5 to 2 turns a rounding of 16 into 32; scaling the already scaled style would
  // give 48.
  ImGui::GetStyle() = baseStyle_;
  ImGui::GetStyle().ScaleAllSizes(scale);
  scale_ = scale;
  return true;
}

ImFont* Renderer::FontOf(ui::TextStyle s) const {
  switch (s) {
    case ui::TextStyle::Title:
      return title_;
    case ui::TextStyle::Caption:
      return caption_;
    case ui::TextStyle::Balance:
      return balance_;
    default:
      return body_;
  }
}

// The answer depends on ctx_, so DrawRow, which reserves the width, and DrawImage, which draws the
// picture, must ask under the same context to agree.
float Renderer::AvatarSize() const { return Px(ctx_.dialog ? 96 : 84); }

// The words in the caption font plus 12 units of padding on each side. DrawPills breaks its lines
// by this width and DrawImage draws the pill with it, so both have to use this one method.
float Renderer::BadgeWidth(const std::string& sprite) const {
  return caption_->CalcTextSizeA(caption_->FontSize, FLT_MAX, 0.0f, BadgeWords(sprite)).x + Px(24);
}

// Copies last frame's entry into this frame's map and returns the copy for the caller to advance.
// Draw swaps the maps at the end, so a widget that is not asked for in a frame loses its age and
// starts its motion afresh next time. Ask once per widget and frame: a second call copies the old
// entry again and discards the time already added.
Renderer::Ages& Renderer::AgeOf(const ui::Widget* w) {
  auto it = ages_.find(w);
  Ages& age = agesSeen_[w] = it == ages_.end() ? Ages{} : it->second;
  return age;
}

// Answers from the last Draw. False means the widget was not laid out then. True does not mean it
// can be seen, since widgets scrolled out of view are recorded too; Reached makes that
// distinction.
bool Renderer::Where(const ui::Widget* w, ImVec2& centre) const {
  auto it = drawn_.find(w);
  if (it == drawn_.end()) return false;
  centre = ImVec2((it->second.min.x + it->second.max.x) * 0.5f,
                  (it->second.min.y + it->second.max.y) * 0.5f);
  return true;
}

bool Renderer::Box(const ui::Widget* w, ImVec2& min, ImVec2& max) const {
  auto it = drawn_.find(w);
  if (it == drawn_.end()) return false;
  min = it->second.min;
  max = it->second.max;
  return true;
}

// Call it right after the widget's item has been submitted and drawn. It reads ImGui's last item,
// so another item in between would record the wrong rectangle, and the focus ring has to land on
// top of the drawing. A dialog that is fading out leaves no trace here.
void Renderer::Remember(const ui::Widget& w) {
  if (inert_) return;
  const ImVec2 a = ImGui::GetItemRectMin();
  const ImVec2 b = ImGui::GetItemRectMax();
  // A pending scroll request is met when its target is laid out, and then cleared so that the
  // player can scroll away again. A target that is not drawn leaves the request standing for a
  // later frame.
  if (scrollTo_ == &w) {
    ImGui::SetScrollHereY(0.5f);
    scrollTo_ = nullptr;
  }
  // The clip rectangle is kept beside the widget's own, so that Reached can tell a widget scrolled
  // out of its view from one that is covered.
  const ImRect clip = ImGui::GetCurrentWindow()->ClipRect;
  drawn_[&w] = Placed{a, b, clip.Min, clip.Max};
  // The library's own test of what the pointer is over: its window on top at that place,
  // inside the view, and (for a press already held elsewhere) as the next press would find it.
  // A disabled button counts as reached here; it is refused as disabled before.
  if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem |
                           ImGuiHoveredFlags_AllowWhenDisabled)) {
    // The list grows in the order of drawing, so its last entry is the widget drawn latest under
    // the pointer. Reached names that one as the cover.
    underPointer_.push_back(&w);
  }
  if (focused_ == &w) {
    const float r = Px(3);
    ImGui::GetWindowDrawList()->AddRect(ImVec2(a.x - r, a.y - r), ImVec2(b.x + r, b.y + r),
                                        C(kPressed), Px(12), 0, Px(3));
  }
}

namespace {

// The screen a widget belongs to, or null.
const ui::Screen* ScreenOf(const ui::Widget& w) {
  for (const ui::Widget* p = &w; p; p = p->Parent()) {
    if (p->GetKind() == ui::Kind::Screen) return static_cast<const ui::Screen*>(p);
  }
  return nullptr;
}

// What a widget that takes no press is, for the message that says so; null for one that
// takes it (a button, a field, a slider that can be moved, a joystick).
const char* NoPress(const ui::Widget& w) {
  switch (w.GetKind()) {
    case ui::Kind::Button:
    case ui::Kind::InputField:
    case ui::Kind::Joystick:
      return nullptr;
    case ui::Kind::Slider:
      return static_cast<const ui::Slider&>(w).interactable ? nullptr : "a bar that shows a value";
    case ui::Kind::Label:
      return "a label";
    case ui::Kind::Image:
      return "a picture";
    case ui::Kind::Chart:
      return "a chart";
    case ui::Kind::Scene:
      return "a scene";
    case ui::Kind::List:
      return "a list";
    case ui::Kind::Screen:
      return "a screen";
    default:
      return "a group";
  }
}

}  // namespace

// Looks at the tree alone, not at any drawn frame, so it can be asked before drawing. An empty
// string means no objection. Hidden comes first, then disabled, then a kind that takes no press;
// the last two are checked just when a press is intended.
std::string Renderer::Refusal(const ui::Widget& w, bool press) {
  const std::string path = w.Path();
  if (!w.IsShown()) return path + " is hidden";
  if (press) {
    if (const auto* b = dynamic_cast<const ui::Button*>(&w); b && !b->enabled)
      return path + " is disabled";
    if (const char* what = NoPress(w)) return path + " takes no press (" + what + ")";
  }
  return {};
}

std::string Renderer::OffCanvas(const ui::Widget& w, ImVec2 at) const {
  // The visible part is the canvas cut to the display. For a canvas from x = -100 to 500 on a
  // display 400 wide it runs from 0 to 400. The upper bounds are outside, so x = 400 is already
  // refused, as there is no such pixel.
  const ImVec2 lo(std::max(canvasMin_.x, 0.0f), std::max(canvasMin_.y, 0.0f));
  const ImVec2 hi(std::min(canvasMax_.x, display_.x), std::min(canvasMax_.y, display_.y));
  if (at.x >= lo.x && at.y >= lo.y && at.x < hi.x && at.y < hi.y) return {};
  char where[160];
  std::snprintf(where, sizeof where, " (at %.0f,%.0f; the canvas shows %.0f,%.0f to %.0f,%.0f)",
                at.x, at.y, lo.x, lo.y, hi.x, hi.y);
  return w.Path() + " is outside the canvas" + where;
}

std::string Renderer::Reached(const ui::Widget& w, ImVec2 at) const {
  // Needs a frame drawn with the pointer already at this place, because the hits were gathered by
  // Remember during that frame. An empty string means the widget was hit. After a miss the tests
  // run from the most telling reason to the least, and the first that fits is reported.
  if (std::string off = OffCanvas(w, at); !off.empty()) return off;
  if (std::find(underPointer_.begin(), underPointer_.end(), &w) != underPointer_.end()) return {};
  // Why the pointer did not reach it: a dialog or overlay over it, its panel's view ending
  // before it, or another widget drawn over it.
  const std::string path = w.Path();
  if (!w.IsShown()) return path + " is hidden";
  const ui::Screen* own = ScreenOf(w);
  // Just dialogs and overlays are named as covering a widget. When the pointer is over another
  // kind of screen, the scroll and widget tests below explain the miss better.
  if (pointerScreen_ && pointerScreen_ != own &&
      (pointerScreen_->layout == ui::Layout::Dialog ||
       pointerScreen_->layout == ui::Layout::Overlay)) {
    return path + " is covered by " + pointerScreen_->Path();
  }
  auto it = drawn_.find(&w);
  if (it == drawn_.end()) return path + " is not on the screen";
  const Placed& p = it->second;
  // The far edges count as outside, the same half-open rule as in OffCanvas.
  if (at.x < p.clipMin.x || at.y < p.clipMin.y || at.x >= p.clipMax.x || at.y >= p.clipMax.y)
    return path + " is scrolled out of its view";
  if (!underPointer_.empty()) return path + " is covered by " + underPointer_.back()->Path();
  return path + " is not under the pointer at its place";
}

// Scrolls to a widget, points at it and confirms the hit, returning an empty string on success or
// the reason for failure. The place is written to at just on success. It draws three frames
// through the callback, each of which may run queued presses, so the tree can change meanwhile.
std::string Renderer::Aim(const ui::Widget& w, bool press, const std::function<void()>& frame,
                          const std::function<void(ImVec2)>& pointTo, ImVec2& at) {
  if (std::string no = Refusal(w, press); !no.empty()) return no;
  // A player scrolls what they want to press into view first.
  ScrollTo(&w);
  // Two frames are needed. In the first, Remember meets the target and asks ImGui to scroll, which
  // takes effect when the window begins again. The second draws it at its new place, and that is
  // the rectangle Where returns.
  frame();
  frame();
  ImVec2 centre;
  if (!Where(&w, centre)) return w.Path() + " is not on the screen";
  if (std::string off = OffCanvas(w, centre); !off.empty()) return off;
  pointTo(centre);
  // The pointer's new place is seen by ImGui at the start of a frame, so one more has to be drawn
  // before the hits can be trusted to belong to it.
  frame();
  if (std::string missed = Reached(w, centre); !missed.empty()) return missed;
  at = centre;
  return {};
}

// Walks the buttons listed by the last Draw, in drawing order, wrapping at both ends. With nothing
// focused a forward step starts at the first and any other step at the last. The new focus is also
// scrolled to, as the list includes buttons that are out of view.
void Renderer::MoveFocus(int step) {
  if (focusable_.empty()) return;
  const auto n = static_cast<long>(focusable_.size());
  auto it = std::find(focusable_.begin(), focusable_.end(), focused_);
  long i;
  if (it == focusable_.end()) {
    i = step > 0 ? 0 : n - 1;
  } else {
    // Adding n after the remainder keeps the index from going negative, because % keeps the sign
    // in C++. With n = 5, from place 0 a step of -1 gives (0 - 1 + 5) % 5 = 4, and a step of -7
    // gives (0 - 2 + 5) % 5 = 3.
    i = ((it - focusable_.begin()) + step % n + n) % n;
  }
  focused_ = focusable_[static_cast<std::size_t>(i)];
  scrollTo_ = focused_;
}

// The focused pointer is looked up in the last frame's list and the button is reached through that
// entry. A button that is disabled or under a dialog is not in the list, and the press is then
// refused with false.
bool Renderer::PressFocused() {
  auto it = std::find(focusable_.begin(), focusable_.end(), focused_);
  if (it == focusable_.end()) return false;
  return (*it)->Click();
}

// ---------------------------------------------------------------------------------------
// The canvas

void Renderer::NoteWindow(const ui::Screen* s, bool root) {
  const ImGuiWindow* hovered = GImGui->HoveredWindow;
  const ImGuiWindow* window = ImGui::GetCurrentWindow();
  // Must be called between the window's Begin and End. With root set, a pointer over a child
  // window also counts as being over this screen. The panel asks for an exact match, because its
  // root is the canvas, which also holds the status and the tabs. A later match replaces an
  // earlier one.
  if (hovered && (hovered == window || (root && hovered->RootWindow == window->RootWindow))) {
    pointerScreen_ = s;
  }
}

void Renderer::Draw(ui::Root& root, ImVec2 display) {
  // Time is capped at a tenth of a second, so that after a stall the motions go on from where they
  // were instead of jumping to their end.
  dt_ = std::clamp(ImGui::GetIO().DeltaTime, 0.0f, 0.1f);
  // From here until the widgets have been drawn again, the lookups have nothing to answer with.
  // They are meant to be asked between frames.
  drawn_.clear();
  underPointer_.clear();
  pointerScreen_ = nullptr;
  display_ = display;
  focusable_.clear();
  holding_ = false;
  const CanvasBox box = CanvasIn(display.x, display.y, scale_);
  const ImVec2 canvas(box.width, box.height);
  // Rounded down to a whole pixel, so that everything placed relative to the canvas stays on the
  // pixel grid. The values are negative when the canvas is larger than the display, which
  // OffCanvas allows for.
  const ImVec2 origin(std::floor((display.x - canvas.x) * 0.5f),
                      std::floor((display.y - canvas.y) * 0.5f));
  canvasMin_ = origin;
  canvasMax_ = Add(origin, canvas);

  ui::Screen* bar = nullptr;
  ui::Screen* panel = nullptr;
  ui::Screen* tabs = nullptr;
  std::vector<ui::Screen*> floating;
  // For the strip, the tabs and the panel the last visible screen in tree order wins. The floating
  // ones are all kept, in that order, which later becomes their stacking.
  for (ui::Widget* w : root.Children()) {
    auto* s = dynamic_cast<ui::Screen*>(w);
    if (!s || !s->Visible()) continue;
    switch (s->layout) {
      case ui::Layout::StatusStrip:
        bar = s;
        break;
      case ui::Layout::TabBar:
        tabs = s;
        break;
      case ui::Layout::Panel:
      case ui::Layout::Splash:
      case ui::Layout::FullScreen:
        // One full panel at a time: the start panels and the creation screen come later in
        // the tree than the switcher's panels and cover them.
        panel = s;
        break;
      case ui::Layout::Dialog:
      case ui::Layout::Overlay:
      case ui::Layout::Toasts:
        floating.push_back(s);
        break;
      default:
        break;
    }
  }
  // While a panel of its own is up, the status and the hubs wait.
  const bool splash = panel && panel->layout == ui::Layout::Splash;
  const bool flow = splash || (panel && panel->layout == ui::Layout::FullScreen);

  ImGui::SetNextWindowPos(origin);
  ImGui::SetNextWindowSize(canvas);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
  // The background is the colour the frame is cleared with: no second fill of the canvas.
  ImGui::Begin("##canvas", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoBringToFrontOnFocus |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollWithMouse);
  // Begin has read the padding and rounding by now, so they are taken back before any child window
  // inherits them.
  ImGui::PopStyleVar(2);
  float top = 0.0f;
  if (bar && !flow)
    top = DrawStatusBar(*bar, Add(origin, ImVec2(Px(16), Px(14))), canvas.x - Px(32));
  const float tabHeight = tabs && !flow ? Px(68) : 0.0f;
  if (splash) {
    DrawSplash(*panel, origin, canvas);
  } else if (panel) {
    if (flow) top = Px(16);
    // The panel gets what is left between the strip and the tabs. With a canvas 800 high, a top of
    // 130 and tabs of 68, that is 602.
    DrawPanel(*panel, ImVec2(origin.x, origin.y + top),
              ImVec2(canvas.x, canvas.y - top - tabHeight));
  }
  if (tabHeight > 0.0f) {
    DrawTabBar(*tabs, ImVec2(origin.x, origin.y + canvas.y - tabHeight), canvas.x, tabHeight);
  }
  ImGui::End();

  // The top dialog gets the dimmed screen under it; dialogs and overlays stack in tree order.
  ui::Screen* topDialog = nullptr;
  std::vector<const ui::Widget*> open;
  for (ui::Screen* s : floating) {
    if (s->layout == ui::Layout::Dialog) {
      topDialog = s;
      open.push_back(s);
    }
  }
  // A dialog that closed fades out over a fifth of a second under the others (screens stay
  // in the tree, so each is found there again rather than kept by pointer).
  for (const ui::Widget* was : openDialogs_) {
    // A dialog that was open in the last frame and is not open now has just closed, and its fade
    // starts at zero. These pointers are compared, not followed.
    if (std::find(open.begin(), open.end(), was) == open.end()) closing_[was] = 0.0f;
  }
  openDialogs_ = open;
  // An entry ends when its time is up, or at once when the dialog opens again; otherwise the same
  // dialog would be drawn twice in one frame under the same window name.
  for (auto it = closing_.begin(); it != closing_.end();) {
    it->second += dt_;
    const bool reopened = std::find(open.begin(), open.end(), it->first) != open.end();
    it = it->second >= kMotionSeconds || reopened ? closing_.erase(it) : std::next(it);
  }
  for (ui::Widget* w : root.Children()) {
    auto it = closing_.find(w);
    if (it == closing_.end() || w->GetKind() != ui::Kind::Screen) continue;
    // While this is set, the drawing leaves no rectangles, no focusable buttons and no presses,
    // and the windows take no input. The fading dialog is then a picture only. It must be cleared
    // before the open screens are drawn.
    inert_ = true;
    // The dimmed ground fades along with the dialog just when no other dialog is open, as an open
    // one brings its own. Halfway through, at 0.1 seconds, the opacity is 1 - 0.875 = 0.125.
    DrawDialog(static_cast<ui::Screen&>(*w), origin, canvas, !topDialog,
               1.0f - Ease(it->second / kMotionSeconds));
    inert_ = false;
  }
  for (ui::Screen* s : floating) {
    if (s->layout == ui::Layout::Toasts) {
      DrawToasts(*s, origin, canvas.x, origin.y + std::max(top, Px(16)));
      continue;
    }
    if (s->layout == ui::Layout::Overlay) {
      DrawOverlay(*s, origin, canvas);
      continue;
    }
    DrawDialog(*s, origin, canvas, s == topDialog);
  }

  // Focus does not survive a button that was not offered in this frame, because it was hidden,
  // disabled or put under a dialog. The check comes after all screens have had their chance to
  // fill or clear the list.
  if (std::find(focusable_.begin(), focusable_.end(), focused_) == focusable_.end()) {
    focused_ = nullptr;
  }
  // What was touched in this frame becomes the past for the next, and the older map is emptied.
  // Bars and motions that were not drawn are forgotten here, so no widget pointer lingers in these
  // maps.
  barShown_.swap(barSeen_);
  barSeen_.clear();
  ages_.swap(agesSeen_);
  agesSeen_.clear();
  // Presses run once the frame is drawn, so a handler that changes the tree does not change
  // what is being walked.
  std::vector<ui::Button*> pressed;
  // The queue is moved into a local list first, so that it is already empty when a handler leads
  // to more drawing or queues a press of its own.
  pressed.swap(pressed_);
  for (ui::Button* b : pressed) {
    // The test is repeated at the moment of the press, because the handler of an earlier button in
    // the same list may have hidden or disabled this one. The watcher is told before the click,
    // while the tree is still as the player saw it.
    if (watch_ && b->IsShown() && b->enabled) watch_->Pressed(*b);
    b->Click();
  }
}

float Renderer::DrawStatusBar(ui::Screen& bar, ImVec2 at, float width) {
  ImDrawList* dl = ImGui::GetWindowDrawList();
  // The strip's rows in order: the facts, the month's money, the boosts; and its button.
  std::vector<ui::Widget*> rows;
  ui::Button* pause = nullptr;
  for (ui::Widget* c : bar.Children()) {
    if (c->GetKind() == ui::Kind::Group) rows.push_back(c);
    if (c->GetKind() == ui::Kind::Button && !pause) pause = static_cast<ui::Button*>(c);
  }
  auto row = [&rows](std::size_t i) {
    // A strip with fewer groups than expected gives an empty row, and together with fact and
    // TextOf that shows as blank text instead of an access past the end.
    return i < rows.size() ? rows[i]->Children() : std::vector<ui::Widget*>{};
  };
  const auto facts = row(0);
  auto fact = [&facts](std::size_t i) { return i < facts.size() ? facts[i] : nullptr; };

  // First line: the date, the age and the free hours; the pause button on the right.
  const float line = Px(36);
  float x = at.x;
  // Each call draws an icon and its text and moves x past them, so the order of the calls is the
  // order on the line.
  auto item = [&](const char* icon, const char* text) {
    const float icon_size = Px(18);
    DrawIcon(dl, icon, ImVec2(x + icon_size * 0.5f, at.y + line * 0.5f), icon_size,
             C(kOnBackground2), C(kAccent));
    x += icon_size + Px(6);
    const ImVec2 size = strong_->CalcTextSizeA(strong_->FontSize, FLT_MAX, 0.0f, text);
    dl->AddText(strong_, strong_->FontSize, ImVec2(x, at.y + (line - size.y) * 0.5f),
                C(kOnBackground), text);
    x += size.x + Px(16);
  };
  // The date, the age and the free hours.
  item("calendar", TextOf(fact(0)));
  item("person", TextOf(fact(1)));
  item("clock", TextOf(fact(2)));
  if (pause && pause->Visible()) {
    const char* text = pause->text.c_str();
    const float w = strong_->CalcTextSizeA(strong_->FontSize, FLT_MAX, 0.0f, text).x + Px(52);
    // The width is computed first, because the button is anchored to the right edge and its left
    // side follows from the length of its text.
    ImGui::SetCursorScreenPos(ImVec2(at.x + width - w, at.y));
    DrawButton(*pause, w, false);
  }

  // The month's money on a raised strip: income, expenses, profit, and the balance.
  const float stripTop = at.y + line + Px(10);
  const float stripHeight = Px(62);
  dl->AddRectFilled(ImVec2(at.x, stripTop), ImVec2(at.x + width, stripTop + stripHeight),
                    C(kRaised), Px(14));
  // The month's figures in order, then the balance in its own style.
  ui::Widget* month[3] = {nullptr, nullptr, nullptr};
  ui::Widget* balance = nullptr;
  // The figures are told apart by order alone: the first three labels without the balance style
  // are income, expenses and profit. Further ones are passed over, and a missing one leaves a null
  // that shows as blank.
  std::size_t figuresFound = 0;
  for (ui::Widget* c : row(1)) {
    auto* l = dynamic_cast<ui::Label*>(c);
    if (!l) continue;
    if (l->style == ui::TextStyle::Balance) {
      if (!balance) balance = l;
    } else if (figuresFound < 3) {
      month[figuresFound++] = l;
    }
  }
  struct Figure {
    const char* caption;
    ui::Widget* value;
  } figures[] = {{"Income", month[0]}, {"Expenses", month[1]}, {"Profit", month[2]}};
  // The balance keeps 38 percent of the strip and the figures share the rest. For a width of 400
  // at scale 1 that is 152 for the balance and (400 - 152 - 16) / 3, about 77, for each figure.
  const float balanceWidth = width * 0.38f;
  const float column = (width - balanceWidth - Px(16)) / 3.0f;
  for (int i = 0; i < 3; ++i) {
    const float cx = at.x + Px(16) + column * static_cast<float>(i);
    dl->AddText(caption_, caption_->FontSize, ImVec2(cx, stripTop + Px(10)), C(kOnBackground2),
                figures[i].caption);
    const std::string text = TextOf(figures[i].value);
    const bool negative = text.find('-') != std::string::npos;
    // Income and expenses have fixed colours. Profit goes by a '-' in its text, as the strip has
    // just the finished words and not the number.
    const unsigned colour = i == 0 ? kPositive : i == 1 ? kDanger : negative ? kDanger : kPositive;
    dl->AddText(strong_, strong_->FontSize, ImVec2(cx, stripTop + Px(30)), C(colour), text.c_str());
    if (figures[i].value) {
      ImGui::SetCursorScreenPos(ImVec2(cx, stripTop + Px(30)));
      // Text put straight on the draw list is not an item for ImGui. An invisible one is laid over
      // it so that Remember has a rectangle to record.
      ImGui::Dummy(ImVec2(column - Px(8), strong_->FontSize));
      Remember(*figures[i].value);
    }
  }
  {
    const std::string text = TextOf(balance);
    const float right = at.x + width - Px(16);
    const ImVec2 size = balance_->CalcTextSizeA(balance_->FontSize, FLT_MAX, 0.0f, text.c_str());
    const ImVec2 cap = caption_->CalcTextSizeA(caption_->FontSize, FLT_MAX, 0.0f, "Balance");
    dl->AddText(caption_, caption_->FontSize, ImVec2(right - cap.x, stripTop + Px(8)),
                C(kOnBackground2), "Balance");
    const bool negative = text.find('-') != std::string::npos;
    dl->AddText(balance_, balance_->FontSize, ImVec2(right - size.x, stripTop + Px(24)),
                C(negative ? kDanger : kMoney), text.c_str());
    if (balance) {
      ImGui::SetCursorScreenPos(ImVec2(right - size.x, stripTop + Px(24)));
      ImGui::Dummy(size);
      Remember(*balance);
    }
  }
  float bottom = stripTop + stripHeight;

  // The time boosts, when there are any.
  std::string boosts;
  for (ui::Widget* boost : row(2)) {
    const std::string t = TextOf(boost);
    if (t.empty()) continue;
    if (!boosts.empty()) boosts += "   ";
    boosts += t;
  }
  if (!boosts.empty()) {
    dl->AddText(caption_, caption_->FontSize, ImVec2(at.x + Px(4), bottom + Px(8)),
                C(kOnBackground2), boosts.c_str());
    bottom += Px(8) + caption_->FontSize;
  }
  // The height used, measured from the top of the canvas: Draw places the strip 14 units down, so
  // those are added back, with 8 units of air below. Without boosts at scale 1 this is 14 + 36 +
  // 10 + 62 + 8 = 130. If the offset in Draw changes, this has to change with it.
  return bottom - (at.y - Px(14)) + Px(8);
}

void Renderer::DrawTabBar(ui::Screen& tabs, ImVec2 at, float width, float height) {
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddRectFilled(at, ImVec2(at.x + width, at.y + height), C(kRaised));
  dl->AddLine(at, ImVec2(at.x + width, at.y), C(0x3A4456), Px(1));
  std::vector<ui::Button*> buttons;
  std::vector<ui::Widget*> walk{&tabs};
  // Collects the buttons level by level, however deeply they sit in groups. It does not look
  // inside a button. Buttons at the same depth keep their tree order, which is the order of the
  // tabs from left to right.
  while (!walk.empty()) {
    ui::Widget* w = walk.front();
    walk.erase(walk.begin());
    for (ui::Widget* c : Shown(*w)) {
      if (auto* b = dynamic_cast<ui::Button*>(c)) {
        buttons.push_back(b);
      } else {
        walk.push_back(c);
      }
    }
  }
  if (buttons.empty()) return;
  // The division is reached just with at least one button, as an empty bar returned above. Each
  // cell is clickable over its full width and height, not just on its icon and words.
  const float cell = width / static_cast<float>(buttons.size());
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    ui::Button& b = *buttons[i];
    const ImVec2 min(at.x + cell * static_cast<float>(i), at.y);
    const ImVec2 max(min.x + cell, at.y + height);
    ImGui::SetCursorScreenPos(min);
    // All tabs use the same "##tab" label, so the button's address is pushed to keep their ids
    // apart.
    ImGui::PushID(&b);
    ImGui::BeginDisabled(!b.enabled);
    if (ImGui::InvisibleButton("##tab", ImVec2(cell, height))) pressed_.push_back(&b);
    const bool hovered = ImGui::IsItemHovered();
    ImGui::EndDisabled();
    ImGui::PopID();
    const unsigned colour = b.selected ? kAccent : hovered ? kOnBackground : kTabIdle;
    if (b.selected) {
      dl->AddRectFilled(ImVec2(min.x + cell * 0.3f, min.y),
                        ImVec2(max.x - cell * 0.3f, min.y + Px(3)), C(kAccent), Px(2));
    }
    DrawIcon(dl, b.icon, ImVec2((min.x + max.x) * 0.5f, min.y + Px(24)), Px(26), C(colour),
             C(b.selected ? kPressed : 0x6B7485));
    CentredText(dl, caption_, ImVec2(min.x, min.y + Px(40)), ImVec2(max.x, min.y + Px(60)),
                C(colour), b.text.c_str());
    Remember(b);
    if (b.enabled) focusable_.push_back(&b);
  }
}

void Renderer::DrawPanel(ui::Screen& panel, ImVec2 at, ImVec2 size) {
  ImGui::SetCursorScreenPos(at);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(Px(16), Px(4)));
  // ImGui ignores the padding of a child window without a border unless this flag asks for it. The
  // style value is read here, which is why it can be taken back on the next line.
  ImGui::BeginChild("##panel", size, false, ImGuiWindowFlags_AlwaysUseWindowPadding);
  ImGui::PopStyleVar();
  NoteWindow(&panel, false);
  // All panels share the child window "##panel" and with it one scroll position. A newly shown
  // panel therefore starts at the top instead of inheriting the place of the one before it.
  if (&panel != panelShown_) {
    panelShown_ = &panel;
    ImGui::SetScrollY(0.0f);
  }
  // A drag is spent once and cleared. The sign makes the content follow the hand: a positive
  // amount lowers the scroll position and moves the content down.
  if (dragScroll_ != 0.0f) {
    ImGui::SetScrollY(ImGui::GetScrollY() - dragScroll_);
    dragScroll_ = 0.0f;
  }
  const float width = ImGui::GetContentRegionAvail().x;
  ctx_ = Context{};
  ImGui::PushID(panel.Name().c_str());
  if (!panel.title.empty()) {
    ImGui::PushFont(title_);
    ImGui::TextUnformatted(panel.title.c_str());
    ImGui::PopFont();
  }
  DrawStack(panel, width);
  ImGui::Dummy(ImVec2(width, Px(8)));
  ImGui::PopID();
  ImGui::EndChild();
}

void Renderer::DrawDialog(ui::Screen& s, ImVec2 origin, ImVec2 canvas, bool top, float fade) {
  // A closing dialog uses the opacity it was given. An open one ignores that argument and works
  // out its own from the time it has been shown, which AgeOf starts again whenever the dialog has
  // been away for a frame.
  float ease = fade;
  if (!inert_) {
    Ages& age = AgeOf(&s);
    age.shown += dt_;
    ease = Ease(age.shown / kMotionSeconds);
  }
  const ImGuiWindowFlags inputs = inert_ ? ImGuiWindowFlags_NoInputs : 0;
  if (top) {
    ImGui::SetNextWindowPos(origin);
    ImGui::SetNextWindowSize(canvas);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0, 0, 0, 0.5f * ease));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::Begin(("##dim" + s.Name()).c_str(), nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoBringToFrontOnFocus |
                     ImGuiWindowFlags_NoFocusOnAppearing | inputs);
    // Raised in every frame, in drawing order, first the ground and then the dialog. That keeps
    // the stacking equal to the tree order, whatever ImGui last had in front.
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    NoteWindow(&s, true);
    ImGui::End();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
    // The screens drawn before have already listed their buttons. Dropping them leaves those of
    // this dialog and of anything drawn after it. An inert dialog must not do this, as the panel
    // under it is live again.
    if (!inert_) focusable_.clear();  // only the top dialog takes the keyboard
  }
  const float width = canvas.x - Px(48);
  ImGui::SetNextWindowPos(
      ImVec2(origin.x + canvas.x * 0.5f, origin.y + canvas.y * 0.46f + (1.0f - ease) * Px(24)),
      ImGuiCond_Always, ImVec2(0.5f, 0.5f));
  // The width is fixed by equal bounds and the height follows the content up to the canvas less 96
  // units. Beyond that the window scrolls.
  ImGui::SetNextWindowSizeConstraints(ImVec2(width, 0), ImVec2(width, canvas.y - Px(96)));
  // The fade reaches the content through the style's alpha, which C applies to colours drawn by
  // hand as ImGui does to its own. A colour made with plain Rgb in here would stay solid.
  ImGui::PushStyleVar(ImGuiStyleVar_Alpha, ease);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, V(kCard));
  ImGui::PushStyleColor(ImGuiCol_Text, V(kText));
  ImGui::PushStyleColor(ImGuiCol_ScrollbarGrab, ImVec4(0, 0, 0, 0.2f));
  ImGui::Begin(("##dialog" + s.Name()).c_str(), nullptr,
               ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize |
                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoBringToFrontOnFocus | inputs);
  ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
  NoteWindow(&s, true);
  const float inner = width - 2.0f * ImGui::GetStyle().WindowPadding.x;
  ctx_ = Context{true, true};
  ImGui::PushID(s.Name().c_str());
  // A dialog whose first line already says its title does not say it twice.
  const auto kids = Shown(s);
  const auto* first = kids.empty() ? nullptr : dynamic_cast<ui::Label*>(kids.front());
  if (!s.title.empty() && !(first && first->text == s.title)) {
    ImGui::PushFont(title_);
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + inner);
    ImGui::TextUnformatted(s.title.c_str());
    ImGui::PopTextWrapPos();
    ImGui::PopFont();
  }
  DrawStack(s, inner);
  ImGui::PopID();
  ctx_ = Context{};
  ImGui::End();
  ImGui::PopStyleColor(3);
  ImGui::PopStyleVar();
}

void Renderer::DrawMark(ImDrawList* dl, ImVec2 centre) {
  // Three rings outside the disc with radii 44, 62 and 80 and opacities 0.5, 0.35 and 0.2, so that
  // the mark seems to spread outward.
  for (int k = 0; k < 3; ++k) {
    dl->AddCircle(centre, Px(44.0f + 18.0f * static_cast<float>(k)),
                  C(kAccent, 0.5f - 0.15f * static_cast<float>(k)), 0, Px(3));
  }
  dl->AddCircleFilled(centre, Px(34), C(kAccent));
  DrawIcon(dl, "person", centre, Px(40), C(kOnBackground), C(kAccent));
}

void Renderer::DrawSplash(ui::Screen& panel, ImVec2 origin, ImVec2 canvas) {
  // The start panel: the mark, then its title and choices in the middle of the screen.
  const ImVec2 mark(origin.x + canvas.x * 0.5f, origin.y + Px(230));
  DrawMark(ImGui::GetWindowDrawList(), mark);
  ImGui::SetCursorScreenPos(ImVec2(origin.x + Px(40), mark.y + Px(120)));
  ctx_ = Context{};
  // Makes DrawLabel centre its text within the width. It is cleared again afterwards, so that the
  // setting does not reach the next screen.
  ctx_.centred = true;
  ImGui::PushID(panel.Name().c_str());
  ImGui::BeginGroup();
  DrawStack(panel, canvas.x - Px(80));
  ImGui::EndGroup();
  ImGui::PopID();
  ctx_ = Context{};
}

void Renderer::DrawOverlay(ui::Screen& s, ImVec2 origin, ImVec2 canvas) {
  const float alpha = ui::OverlayOpacity(s);
  ImGui::SetNextWindowPos(origin);
  ImGui::SetNextWindowSize(canvas);
  ImGui::PushStyleVar(ImGuiStyleVar_Alpha, alpha);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(Px(32), Px(32)));
  // Once it fades, the life under it is already running and takes the input.
  const bool fading = alpha < 1.0f;
  ImGui::Begin(("##overlay" + s.Name()).c_str(), nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoBringToFrontOnFocus |
                   (fading ? ImGuiWindowFlags_NoInputs : 0));
  ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
  NoteWindow(&s, true);
  // The keyboard's list is set aside and emptied, so a full overlay offers just its own buttons.
  // Once it is fading, the list from below is put back at the end, matching the window flag that
  // lets the pointer through.
  const std::vector<ui::Button*> under = focusable_;
  focusable_.clear();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const float inner = canvas.x - Px(64);
  // The mark over the step of the start-up (which names the game) in a card.
  const ImVec2 mark(origin.x + canvas.x * 0.5f, origin.y + Px(230));
  DrawMark(dl, mark);
  ImGui::SetCursorScreenPos(ImVec2(origin.x + Px(32), mark.y + Px(130)));
  ctx_ = Context{};
  ImGui::PushID(s.Name().c_str());
  ImGui::BeginGroup();
  DrawStack(s, inner);
  ImGui::EndGroup();
  ImGui::PopID();
  ImGui::End();
  ImGui::PopStyleVar(3);
  if (fading) focusable_ = under;
}

void Renderer::DrawToasts(ui::Screen& s, ImVec2 origin, float width, float top) {
  // Short messages slide down from under the status panel, newest at the bottom, and slide
  // up and fade out on their hide animation; they never take input.
  ImDrawList* dl = ImGui::GetForegroundDrawList();
  float y = top + Px(4);
  // Drawn on the foreground list, outside any window, so no style alpha applies. Each toast's own
  // alpha goes into its colours through Rgb.
  const float left = origin.x + Px(16), inner = width - Px(32);
  std::vector<ui::Widget*> bars;
  for (ui::Widget* holder : Shown(s)) {
    for (ui::Widget* b : Shown(*holder)) bars.push_back(b);
  }
  for (ui::Widget* b : bars) {
    // One clock runs from the first sight of the toast and a second one from the moment it stops
    // being active. A negative hiding time means it has not begun; the first inactive frame sets
    // it to zero and later ones add to it.
    Ages& age = AgeOf(b);
    age.shown += dt_;
    if (!b->animator.GetBool("ItsActive")) {
      age.hiding = age.hiding < 0.0f ? 0.0f : age.hiding + dt_;
    }
    const float in = Ease(age.shown / kMotionSeconds);
    const float out = age.hiding < 0.0f ? 0.0f : Ease(age.hiding / kMotionSeconds);
    const float alpha = in * (1.0f - out);
    // The toast comes in from 18 units above its place and leaves the same way. New and settled it
    // goes from -18 to 0, and when hidden it is back at -18.
    const float shift = -(1.0f - in) * Px(18) - out * Px(18);
    std::string text;
    for (ui::Widget* c : Shown(*b)) {
      if (auto* l = dynamic_cast<ui::Label*>(c)) text += l->text;
    }
    const float textWidth = inner - Px(36);
    const ImVec2 size = body_->CalcTextSizeA(body_->FontSize, FLT_MAX, textWidth, text.c_str());
    const float h = size.y + Px(24);
    const ImVec2 min(left, y + shift), max(left + inner, y + shift + h);
    dl->AddRectFilled(Add(min, ImVec2(0, Px(3))), Add(max, ImVec2(0, Px(3))),
                      Rgb(0x000000, 0.25f * alpha), Px(12));
    dl->AddRectFilled(min, max, Rgb(kCard, alpha), Px(12));
    dl->AddRectFilled(min, ImVec2(min.x + Px(8), max.y), Rgb(kAccent, alpha), Px(12),
                      ImDrawFlags_RoundCornersLeft);
    dl->AddText(body_, body_->FontSize, ImVec2(min.x + Px(22), min.y + Px(12)), Rgb(kText, alpha),
                text.c_str(), nullptr, textWidth);
    // Recorded by hand because there is no ImGui item here. The toast can be found by its place,
    // but it is not among the widgets under the pointer.
    drawn_[b] = Placed{min, max};
    // The room it takes shrinks as it leaves, so the ones below move up smoothly. A toast 44 high
    // takes 52 units, and 26 when it is half gone.
    y += (h + Px(8)) * (1.0f - out);
  }
}

// ---------------------------------------------------------------------------------------
// Charts: the values as a line in the accent colour (or bars in the positive and danger
// colours), on thin grid lines in the secondary text colour, the scale's ends labelled with
// the game's own texts.

namespace {
void DrawChartBody(const ui::Chart& c, float width, float px, ImFont* font, bool onCard) {
  const float height = 120.0f * px;
  ImGui::Dummy(ImVec2(width, height));
  // The space is taken before this return, so a chart out of view costs no drawing while the panel
  // keeps its height and scroll position.
  if (!ImGui::IsItemVisible()) return;
  const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const unsigned ink2 = onCard ? kText2 : kOnBackground2;
  if (c.values.empty()) {
    const ImVec2 size = font->CalcTextSizeA(font->FontSize, FLT_MAX, 0.0f, c.emptyText.c_str());
    dl->AddText(font, font->FontSize,
                ImVec2(min.x + (width - size.x) * 0.5f, min.y + (height - size.y) * 0.5f), C(ink2),
                c.emptyText.c_str());
    return;
  }
  // The scale's labels take a column on the left; the plot keeps a margin for the line.
  const float labelWidth =
      std::max(font->CalcTextSizeA(font->FontSize, FLT_MAX, 0.0f, c.highText.c_str()).x,
               font->CalcTextSizeA(font->FontSize, FLT_MAX, 0.0f, c.lowText.c_str()).x);
  const ImVec2 plotMin(min.x + labelWidth + 8.0f * px, min.y + font->FontSize * 0.5f);
  const ImVec2 plotMax(max.x - 4.0f * px, max.y - font->FontSize * 0.5f);
  float high = *std::max_element(c.values.begin(), c.values.end());
  float low = *std::min_element(c.values.begin(), c.values.end());
  // Bars grow from the zero line, so zero has to lie within the scale. Values from 20 to 50 are
  // drawn on a scale from 0 to 50; a line chart would use 20 to 50.
  if (c.chart == ui::ChartKind::Bars) {
    high = std::max(high, 0.0f);
    low = std::min(low, 0.0f);
  }
  // When all values are equal the span would be zero and the division below would fail. It becomes
  // 1, and yOf puts the flat line at half height.
  const float span = high > low ? high - low : 1.0f;
  auto yOf = [&](float v) {
    const float t = high > low ? (v - low) / span : 0.5f;
    return plotMax.y - t * (plotMax.y - plotMin.y);
  };
  for (int i = 0; i < 3; ++i) {
    const float y = plotMin.y + (plotMax.y - plotMin.y) * static_cast<float>(i) / 2.0f;
    dl->AddLine(ImVec2(plotMin.x, y), ImVec2(plotMax.x, y), C(ink2, 0.35f), std::max(1.0f, px));
  }
  dl->AddText(font, font->FontSize, ImVec2(min.x, yOf(high) - font->FontSize * 0.5f), C(ink2),
              c.highText.c_str());
  // On a flat scale both labels would land on the same height and overlap, so just the high one is
  // written.
  if (high > low) {
    dl->AddText(font, font->FontSize, ImVec2(min.x, yOf(low) - font->FontSize * 0.5f), C(ink2),
                c.lowText.c_str());
  }
  const std::size_t n = c.values.size();
  // n values have n - 1 gaps: five values on 200 pixels stand 50 apart. Counting at least two
  // values keeps a single one from dividing by zero.
  const float step = (plotMax.x - plotMin.x) / static_cast<float>(std::max<std::size_t>(n, 2) - 1);
  if (c.chart == ui::ChartKind::Bars) {
    const float bar = std::max(2.0f * px, step * 0.6f);
    const float zero = yOf(0.0f);
    for (std::size_t i = 0; i < n; ++i) {
      const float x = plotMin.x + step * static_cast<float>(i);
      const float y = yOf(c.values[i]);
      dl->AddRectFilled(ImVec2(x - bar * 0.5f, std::min(y, zero)),
                        ImVec2(x + bar * 0.5f, std::max(y, zero)),
                        C(c.values[i] < 0.0f ? kDanger : kPositive), 2.0f * px);
    }
    return;
  }
  std::vector<ImVec2> points;
  points.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const float x =
        n == 1 ? (plotMin.x + plotMax.x) * 0.5f : plotMin.x + step * static_cast<float>(i);
    points.emplace_back(x, yOf(c.values[i]));
  }
  if (n > 1) {
    dl->AddPolyline(points.data(), static_cast<int>(n), C(kAccent), ImDrawFlags_None, 2.5f * px);
  }
  // The latest month stands out as a dot at the end of the line.
  dl->AddCircleFilled(points.back(), 4.0f * px, C(kAccent));
}
}  // namespace

// ---------------------------------------------------------------------------------------
// Widgets

void Renderer::DrawWidget(ui::Widget& w, float width) {
  if (!w.Visible() || w.Destroyed()) return;
  // Remembered before anything is drawn; with the cursor afterwards it gives the height that
  // BringIntoView needs at the end.
  const float top = ImGui::GetCursorScreenPos().y;
  // The widget's address sets its id apart, so short labels such as "##b" and "##in" can repeat.
  // The id, and with it a field being edited or a slider being held, lasts as long as the widget
  // object does.
  ImGui::PushID(&w);
  switch (w.GetKind()) {
    case ui::Kind::Label:
      DrawLabel(static_cast<ui::Label&>(w), width);
      break;
    case ui::Kind::Button:
      DrawButton(static_cast<ui::Button&>(w), width, false);
      break;
    case ui::Kind::Image:
      DrawImage(static_cast<ui::Image&>(w), width);
      break;
    case ui::Kind::Slider: {
      auto& s = static_cast<ui::Slider&>(w);
      if (!s.interactable) {
        DrawBar(s, width, Px(22));
        break;
      }
      float v = s.Value();
      ImGui::SetNextItemWidth(width);
      ImGui::PushStyleColor(ImGuiCol_FrameBg, V(kTrack));
      ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, V(kTrack));
      ImGui::PushStyleColor(ImGuiCol_FrameBgActive, V(kTrack));
      ImGui::PushStyleColor(ImGuiCol_Text, V(kText));
      // ImGui edits a local copy, and the change reaches the slider through SetValue just when
      // there is one.
      if (ImGui::SliderFloat("##s", &v, s.minValue, s.maxValue, s.wholeNumbers ? "%.0f" : "%.2f")) {
        s.SetValue(v);
      }
      if (watch_ && !inert_) {
        // Dragged by its grab, it is recorded as the pointer's places, frame by frame.
        const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
        const ImVec2 m = ImGui::GetIO().MousePos;
        if (ImGui::IsItemActive()) {
          // The pointer's distance from the middle of the bar, in design units rather than pixels,
          // with up as positive. At a scale of 2, a pointer 60 pixels right of the middle is noted
          // as 30, which makes it independent of the window's size.
          watch_->Thumb(s, (m.x - (a.x + b.x) * 0.5f) / scale_,
                        -(m.y - (a.y + b.y) * 0.5f) / scale_);
        } else if (ImGui::IsItemDeactivated()) {
          watch_->ThumbLifted(s);
        }
      }
      ImGui::PopStyleColor(4);
      Remember(s);
      break;
    }
    case ui::Kind::InputField: {
      auto& f = static_cast<ui::InputField&>(w);
      char buf[256];
      // The buffer is refilled from the field in each frame. It holds 255 bytes and the closing
      // zero, so a longer text is shown and edited cut to that length.
      std::snprintf(buf, sizeof buf, "%s", f.Text().c_str());
      ImGui::SetNextItemWidth(width);
      ImGui::PushStyleColor(ImGuiCol_Text, V(kText));
      ImGui::PushStyleColor(ImGuiCol_TextDisabled, V(kText2));
      ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(Px(14), Px(12)));
      const bool changed = ImGui::InputTextWithHint("##in", f.placeholder.c_str(), buf, sizeof buf);
      // Beginning, change and end are reported in that order even when they fall in one frame, and
      // the change is stored in the field before the watcher hears of it.
      if (watch_ && !inert_ && ImGui::IsItemActivated()) watch_->EditBegan(f);
      if (changed) {
        f.SetText(buf);
        if (watch_ && !inert_) watch_->Edited(f);
      }
      if (watch_ && !inert_ && ImGui::IsItemDeactivated()) watch_->EditEnded(f);
      ImGui::PopStyleVar();
      ImGui::PopStyleColor(2);
      Remember(f);
      break;
    }
    case ui::Kind::Group:
      switch (w.layout) {
        case ui::Layout::Card:
          DrawCard(w, width);
          break;
        case ui::Layout::Felt: {
          // The table's top, drawn under its content; a row on it holds playing cards,
          // each sliding in from the top right as it is dealt.
          ImDrawList* dl = ImGui::GetWindowDrawList();
          ImDrawListSplitter split;
          // The content goes to the upper channel first, because the felt's height is known just
          // after it has been laid out. The felt is then drawn into the lower channel and the
          // merge puts it underneath.
          split.Split(dl, 2);
          split.SetCurrentChannel(dl, 1);
          const float pad = Px(16);
          const ImVec2 start = ImGui::GetCursorScreenPos();
          ImGui::SetCursorScreenPos(ImVec2(start.x + pad, start.y + pad));
          const Context saved = ctx_;
          ctx_.onCard = false;
          const float inner = width - 2.0f * pad;
          const ImVec2 cardSize(Px(62), Px(88));
          // The deal times live in the window's own storage, keyed by id, so they persist between
          // frames without a member in this class.
          ImGuiStorage* seen = ImGui::GetStateStorage();
          const double now = ImGui::GetTime();
          ImGui::BeginGroup();
          for (ui::Widget* c : Shown(w)) {
            if (c->GetKind() != ui::Kind::Group || c->layout != ui::Layout::Row) {
              DrawWidget(*c, inner);
              continue;
            }
            const auto cards = Shown(*c);
            ImGui::Dummy(ImVec2(inner, cardSize.y));
            const ImVec2 at = ImGui::GetItemRectMin();
            const float gap = Px(8);
            const float n = static_cast<float>(cards.size());
            // Cards stand side by side while they fit and overlap when they do not. At scale 1
            // with 300 units of room, seven cards step by min(70, 238 / 6), about 40, so the last
            // one ends exactly at the right edge.
            const float step =
                n > 1.0f ? std::min(cardSize.x + gap, (inner - cardSize.x) / (n - 1.0f)) : 0.0f;
            // Times of the cards' deals, by place in the row; a row emptied for a new game
            // forgets them.
            const ImGuiID row = ImGui::GetID(c);
            // The row remembers how many cards it had. Places that have emptied since are set back
            // to -1, so a new card dealt there slides in again instead of appearing at once.
            const int held = seen->GetInt(row, 0);
            for (int k = static_cast<int>(cards.size()); k < held; ++k)
              seen->SetFloat(row + 1 + static_cast<ImGuiID>(k), -1.0f);
            seen->SetInt(row, static_cast<int>(cards.size()));
            for (std::size_t k = 0; k < cards.size(); ++k) {
              auto* card = dynamic_cast<ui::PlayingCard*>(cards[k]);
              if (!card) continue;
              const ImGuiID key = row + 1 + static_cast<ImGuiID>(k);
              // A negative time marks a place not dealt yet, and the first frame in which a card
              // is seen there starts its slide. The time belongs to the place and not to the card,
              // so swapping the card in a held place shows no motion.
              float dealt = seen->GetFloat(key, -1.0f);
              if (dealt < 0.0f) {
                dealt = static_cast<float>(now);
                seen->SetFloat(key, dealt);
              }
              const float t = Ease((static_cast<float>(now) - dealt) / kDealSeconds);
              const ImVec2 to(at.x + step * static_cast<float>(k), at.y);
              const ImVec2 from(at.x + inner - cardSize.x, at.y - Px(60));
              const ImVec2 pos(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
              DrawPlayingCard(dl, *card, pos, cardSize, strong_, Px(1));
              // Recorded where the card is at this moment of its slide. It goes straight into the
              // map, since the row is one ImGui item and Remember would store the whole row for
              // each card.
              drawn_[card] = {pos, Add(pos, cardSize)};
            }
          }
          ImGui::EndGroup();
          ctx_ = saved;
          const ImVec2 end(start.x + width, ImGui::GetItemRectMax().y + pad);
          split.SetCurrentChannel(dl, 0);
          dl->AddRectFilled(Add(start, ImVec2(0, Px(2))), Add(end, ImVec2(0, Px(2))),
                            C(0x000000, 0.18f), Px(14));
          dl->AddRectFilled(start, end, C(kFelt), Px(14));
          split.Merge(dl);
          // The cursor goes back to the start and one item the size of the felt is placed, so the
          // padding counts in the layout and Remember sees the whole table.
          ImGui::SetCursorScreenPos(start);
          ImGui::Dummy(ImVec2(width, end.y - start.y));
          Remember(w);
          break;
        }
        case ui::Layout::Row:
          DrawRow(w, width);
          break;
        case ui::Layout::ScaleSetting:
          DrawScaleSetting(w, width);
          break;
        case ui::Layout::Grid:
        case ui::Layout::TileGrid:
          DrawGrid(w, width);
          break;
        default:
          DrawStack(w, width);
          break;
      }
      break;
    case ui::Kind::Scene:
      DrawScene(static_cast<ui::Scene&>(w), width);
      break;
    case ui::Kind::Joystick:
      DrawJoystick(static_cast<ui::Joystick&>(w), width);
      break;
    case ui::Kind::Chart:
      // The chart body is a free function, so the scale, the font and the surroundings are handed
      // to it instead of being read from the renderer.
      DrawChartBody(static_cast<ui::Chart&>(w), width, Px(1.0f), caption_, ctx_.onCard);
      break;
    case ui::Kind::List:
      if (static_cast<ui::List&>(w).IsVirtual()) {
        DrawVirtualList(static_cast<ui::List&>(w), width);
      } else {
        DrawStack(w, width);
      }
      break;
    default:
      DrawStack(w, width);
      break;
  }
  ImGui::PopID();
  // The test for inert comes first, so a dialog that is fading out does not consult the request or
  // scroll anything.
  if (!inert_ && w.TakeIntoView()) BringIntoView(top, ImGui::GetCursorScreenPos().y);
}

void Renderer::BringIntoView(float top, float bottom) {
  // The window being drawn (the panel, or a dialog's own) scrolls from the next frame on,
  // only as far as it must: the top in sight when the widget is taller than the view.
  const float margin = Px(8);
  const float seenTop = ImGui::GetWindowPos().y + margin;
  const float seenBottom = ImGui::GetWindowPos().y + ImGui::GetWindowSize().y - margin;
  float by = 0.0f;
  // Take a view from 108 to 492 after its margins. A widget from 480 to 530 ends 38 too low, so
  // the scroll grows by 38. One taller than 384 cannot fit and is aligned at its top, so that
  // reading starts at the beginning.
  if (top < seenTop || bottom - top > seenBottom - seenTop) {
    by = top - seenTop;
  } else if (bottom > seenBottom) {
    by = bottom - seenBottom;
  }
  if (by != 0.0f) ImGui::SetScrollY(std::max(0.0f, ImGui::GetScrollY() + by));
}

void Renderer::DrawVirtualList(ui::List& list, float width) {
  ImGui::BeginGroup();
  const std::size_t n = list.RowCount();
  if (n == 0) {
    ImGui::EndGroup();
    return;
  }
  // The rows under the part of the panel that can be seen are the list's view. Rows are
  // laid out at the heights measured when they were last drawn, or the list's estimate.
  const ImVec2 top = ImGui::GetCursorScreenPos();
  // The window's edges in the list's own coordinates. With the window at y = 100 and the list's
  // top scrolled to -900, the view starts 1000 into the list. A negative start means the list
  // begins below the window's top edge.
  const float seenTop = ImGui::GetWindowPos().y - top.y;
  const float seenBottom = seenTop + ImGui::GetWindowSize().y;
  std::size_t first = 0, count = 0;
  if (list.ContentHeight() <= 0.0f) {
    count = std::min(n, ui::List::kDefaultView);  // nothing measured yet: the first rows
  } else if (seenBottom > 0.0f && seenTop < list.ContentHeight()) {
    first = list.RowAt(std::max(0.0f, seenTop));
    // RowAt names the row at the lower edge, which is itself partly in view, hence the one added
    // to turn two indices into a count.
    count = list.RowAt(seenBottom) + 1 - first;
  } else if (seenTop > 0.0f) {
    first = n;  // scrolled past the list
  }
  list.SetView(first, count);
  const std::size_t margin = list.margin;
  // The margin rows above and below are drawn as well. The test before subtracting matters because
  // the indices are unsigned and would wrap below zero.
  const std::size_t from = first > margin ? first - margin : 0;
  const std::size_t to = std::min(n, first + count + margin);
  auto draw = [&](std::size_t a, std::size_t b) {
    ImGui::SetCursorScreenPos(ImVec2(top.x, top.y + list.RowTop(a)));
    for (std::size_t i = a; i < b; ++i) {
      ui::Widget* row = list.Row(i);
      const float y = ImGui::GetCursorScreenPos().y;
      DrawWidget(*row, width);
      // The measured height includes the spacing after the row, as the cursor has already moved
      // past it. The heights therefore add up to the real distance from row to row.
      list.SetRowHeight(i, ImGui::GetCursorScreenPos().y - y);
    }
  };
  // Drawn: the view and its margins (out of sight they are only placed)...
  std::size_t wantedFrom = from, wantedTo = to;
  // ...and, when a row out of view is to be scrolled to, the rows around it too: placed
  // and measured now, they stand where they will be drawn once the panel has scrolled.
  const ui::Widget* wanted = scrollTo_;
  while (wanted && wanted->Parent() != &list) wanted = wanted->Parent();
  if (wanted) {
    const std::size_t i = list.IndexOfRow(*wanted);
    const std::size_t span = std::max<std::size_t>(count, 1) + margin;
    // Without this, a row out of view would not be drawn and Remember could not meet the scroll
    // request. With 8 rows in view and a margin of 2 the span is 10, so for row 50 the rows 40 to
    // 60 are laid out too.
    if (i < n && (i < from || i >= to)) {
      wantedFrom = i > span ? i - span : 0;
      wantedTo = std::min(n, i + span + 1);
    }
  }
  // Two ranges apart from each other are drawn separately, leaving out the rows between them. If
  // they touch or overlap they are joined into one pass, because drawing a row twice would repeat
  // its ids in the frame.
  if (wantedTo < from || wantedFrom > to) {
    draw(from, to);
    draw(wantedFrom, wantedTo);
  } else {
    draw(std::min(from, wantedFrom), std::max(to, wantedTo));
  }
  // The whole height, so that the panel scrolls over every row.
  const float spacing = ImGui::GetStyle().ItemSpacing.y;
  // The content height already includes the spacing after the last row, and ImGui adds spacing
  // after the item placed here. One of the two is taken off so that it does not count twice.
  ImGui::SetCursorScreenPos(ImVec2(top.x, top.y + list.ContentHeight() - spacing));
  ImGui::Dummy(ImVec2(width, 0.0f));
  ImGui::EndGroup();
}

void Renderer::DrawStack(ui::Widget& w, float width) {
  // Screens and lists come here whatever their layout, so a grid layout on one of them is passed
  // on from this place.
  if (w.layout == ui::Layout::Grid || w.layout == ui::Layout::TileGrid) {
    DrawGrid(w, width);
    return;
  }
  ImGui::BeginGroup();
  for (ui::Widget* c : Shown(w)) DrawWidget(*c, width);
  ImGui::EndGroup();
}

void Renderer::DrawRow(ui::Widget& w, float width) {
  ui::Label* caption = nullptr;
  ui::Slider* bar = nullptr;
  // Special rows are recognised by their content, in this order: a stat with its bar, a row made
  // of badges alone, and then the general row.
  if (IsStatRow(w, caption, bar)) {
    DrawStatRow(*caption, *bar, width);
    return;
  }
  const auto kids = Shown(w);
  if (kids.empty()) return;
  const bool badges = std::all_of(kids.begin(), kids.end(), [](ui::Widget* c) {
    auto* im = dynamic_cast<ui::Image*>(c);
    return im && im->sprite.rfind("badge/", 0) == 0;
  });
  if (badges) {
    DrawPills(kids, width);
    return;
  }
  const float gap = Px(10);
  const bool buttons = std::all_of(kids.begin(), kids.end(),
                                   [](ui::Widget* c) { return c->GetKind() == ui::Kind::Button; });
  const float share =
      (width - gap * static_cast<float>(kids.size() - 1)) / static_cast<float>(kids.size());
  // Buttons share the row equally; when a word would not fit its share, each button gets
  // its words' width and the rest is shared, so every word keeps the buttons' size.
  std::vector<float> widths(kids.size(), share);
  bool choices = false;
  if (buttons) {
    float words = 0.0f;
    bool tight = false;
    for (std::size_t i = 0; i < kids.size(); ++i) {
      auto& b = static_cast<ui::Button&>(*kids[i]);
      const char* text = b.text.empty() ? b.Name().c_str() : b.text.c_str();
      widths[i] = strong_->CalcTextSizeA(strong_->FontSize, FLT_MAX, 0.0f, text).x + Px(24);
      words += widths[i];
      tight = tight || widths[i] > share;
      choices = choices || b.selected;
    }
    const float spare = width - gap * static_cast<float>(kids.size() - 1) - words;
    // With 300 units of room, gaps of 10 and words needing 130, 60 and 50, the equal share is 93
    // and the first does not fit. The spare 40 is split in three, giving about 143, 73 and 63.
    // When even the words do not fit together, all go back to equal shares and DrawButton sets
    // long words smaller.
    for (float& w2 : widths) {
      w2 = tight && spare >= 0.0f ? w2 + spare / static_cast<float>(kids.size()) : share;
    }
  }
  float left = width;
  const Context saved = ctx_;
  // A row of buttons one of which is chosen (tabs): the others are drawn quieter.
  ctx_.choices = choices;
  ImGui::BeginGroup();
  for (std::size_t i = 0; i < kids.size(); ++i) {
    ui::Widget& c = *kids[i];
    if (i > 0) ImGui::SameLine(0.0f, gap);
    // A child with no natural width of its own takes all that is left on the line, so it belongs
    // at the end of the row.
    float w2 = left;
    if (buttons) {
      w2 = widths[i];
    } else if (auto* l = dynamic_cast<ui::Label*>(&c)) {
      ImFont* f = FontOf(l->style);
      // One pixel more than measured, so that rounding does not push the last word onto a new
      // line.
      w2 = std::min(left, f->CalcTextSizeA(f->FontSize, FLT_MAX, 0.0f, l->text.c_str()).x + 1.0f);
    } else if (auto* im = dynamic_cast<ui::Image*>(&c)) {
      if (im->sprite.rfind("avatar/", 0) == 0) {
        w2 = std::min(left, AvatarSize());
      } else if (im->sprite.rfind("badge/", 0) == 0) {
        w2 = BadgeWidth(im->sprite);
      } else if (HasIcon(im->sprite)) {
        // An icon beside a text takes its own size, as DrawImage draws it.
        w2 = std::min(left, Px(48));
      }
    } else if (auto* b = dynamic_cast<ui::Button*>(&c)) {
      w2 = std::min(
          left,
          strong_->CalcTextSizeA(strong_->FontSize, FLT_MAX, 0.0f, b->text.c_str()).x + Px(36));
    }
    // Each child is wrapped in a group, so one made of several items counts as a single item when
    // SameLine places its neighbour.
    ImGui::BeginGroup();
    DrawWidget(c, std::max(w2, 1.0f));
    ImGui::EndGroup();
    // The room left stops at zero, and the width passed on above is at least 1, so a crowded row
    // squeezes its last children instead of giving them a negative width.
    left = std::max(0.0f, left - w2 - gap);
  }
  ImGui::EndGroup();
  ctx_ = saved;
}

void Renderer::DrawPills(const std::vector<ui::Widget*>& pills, float width) {
  // As many on a line as fit; the rest wrap onto the next lines.
  const float gap = Px(8);
  float x = 0.0f;
  ImGui::BeginGroup();
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(gap, gap));
  for (ui::Widget* c : pills) {
    // Every entry must be an image with a badge sprite, as the cast is not checked. DrawRow makes
    // sure of this before calling.
    const float w = std::min(BadgeWidth(static_cast<ui::Image*>(c)->sprite), width);
    // x is the width used on the current line. With 200 units, pills of 90 and 80 fit as 90 + 8 +
    // 80 = 178; a third of 60 would reach 246 and starts a new line. The first pill on a line
    // skips the test, so one as wide as the row still gets its place.
    if (x > 0.0f && x + gap + w <= width) {
      ImGui::SameLine(0.0f, gap);
      x += gap;
    } else {
      x = 0.0f;
    }
    DrawWidget(*c, w);
    x += w;
  }
  ImGui::PopStyleVar();
  ImGui::EndGroup();
}

void Renderer::DrawGrid(ui::Widget& w, float width) {
  const auto kids = Shown(w);
  if (kids.empty()) return;
  // A column count of zero or less is treated as one, which keeps both the division and the
  // remainder below from dividing by zero. Three columns on 360 units with gaps of 12 are 112 wide
  // each.
  const int columns = std::max(1, w.columns);
  const float gap = Px(12);
  const float cell = (width - gap * static_cast<float>(columns - 1)) / static_cast<float>(columns);
  // The buttons of a tile grid are large tiles with their pictures.
  const bool tiles = w.layout == ui::Layout::TileGrid;
  ImGui::BeginGroup();
  for (std::size_t i = 0; i < kids.size(); ++i) {
    if (i % static_cast<std::size_t>(columns) != 0) ImGui::SameLine(0.0f, gap);
    ImGui::BeginGroup();
    auto* tile = tiles ? dynamic_cast<ui::Button*>(kids[i]) : nullptr;
    if (tile) {
      // Tiles go straight to DrawButton to ask for the tile look, so the id that DrawWidget would
      // push has to be pushed here.
      ImGui::PushID(tile);
      DrawButton(*tile, cell, true);
      ImGui::PopID();
    } else {
      DrawWidget(*kids[i], cell);
    }
    ImGui::EndGroup();
  }
  ImGui::EndGroup();
}

void Renderer::DrawCard(ui::Widget& w, float width) {
  const auto kids = Shown(w);
  if (kids.empty()) return;
  // Content first on the upper channel, then the card behind it, as tall as the content.
  ImDrawList* dl = ImGui::GetWindowDrawList();
  // Each card has a splitter of its own on the stack, because the one built into a draw list
  // cannot be nested and cards may hold cards.
  ImDrawListSplitter split;
  split.Split(dl, 2);
  split.SetCurrentChannel(dl, 1);
  const bool nested = ctx_.onCard;
  const float pad = Px(nested ? 12 : 16);
  const ImVec2 start = ImGui::GetCursorScreenPos();
  ImGui::SetCursorScreenPos(ImVec2(start.x + pad, start.y + pad));
  const Context saved = ctx_;
  ctx_.onCard = true;
  ImGui::BeginGroup();
  // A status strip (an image "card/status") runs along the card's top edge; the card's
  // icon picture sits in the top right corner, beside the title.
  ui::Image* strip = nullptr;
  ui::Image* icon = nullptr;
  // The strip and the icon belong to the frame of the card, not to its content. They are picked
  // out first so that the title knows about the icon before it is laid out. The first image with
  // an icon is used; later ones are drawn as ordinary content.
  for (ui::Widget* c : kids) {
    auto* im = dynamic_cast<ui::Image*>(c);
    if (im && im->sprite == "card/status") {
      strip = im;
    } else if (im && !icon && HasIcon(im->sprite)) {
      icon = im;
    }
  }
  // DrawLabel takes this off the width of titles, so that a long title wraps before it runs under
  // the icon in the corner.
  ctx_.titleInset = icon ? Px(52) : 0.0f;
  for (ui::Widget* c : kids) {
    if (c == strip || c == icon) continue;
    DrawWidget(*c, width - 2.0f * pad);
  }
  if (icon && ImGui::IsRectVisible(ImVec2(start.x + width - pad - Px(40), start.y),
                                   ImVec2(start.x + width, start.y + pad + Px(40)))) {
    const float r = Px(20);
    const ImVec2 centre(start.x + width - pad - r, start.y + pad + r);
    dl->AddCircleFilled(centre, r, C(0xDCE8FF));
    DrawIcon(dl, icon->sprite, centre, Px(26), C(kAccent), C(kPressed));
  }
  ImGui::EndGroup();
  ctx_ = saved;
  // The last item is now the group with the content, so its lower edge plus the padding is the
  // bottom of the card.
  const ImVec2 end(start.x + width, ImGui::GetItemRectMax().y + pad);
  split.SetCurrentChannel(dl, 0);
  if (!nested) {
    dl->AddRectFilled(Add(start, ImVec2(0, Px(2))), Add(end, ImVec2(0, Px(2))), C(0x000000, 0.18f),
                      Px(14));
  }
  dl->AddRectFilled(start, end, C(nested ? kInnerCard : kCard), Px(nested ? 12 : 14));
  if (strip) {
    dl->AddRectFilled(start, ImVec2(end.x, start.y + Px(6)), C(strip->tint), Px(14),
                      ImDrawFlags_RoundCornersTop);
  }
  split.Merge(dl);
  ImGui::SetCursorScreenPos(start);
  ImGui::Dummy(ImVec2(width, end.y - start.y));
  // The context is already restored, so this asks about the surroundings and not about the card
  // itself. A card on the background gets two more units for its shadow; an inner card has none.
  if (ctx_.onCard) return;
  ImGui::Dummy(ImVec2(width, Px(2)));
}

void Renderer::DrawLabel(ui::Label& l, float width) {
  // An empty label takes no room and is not recorded, so Where reports it as not drawn even though
  // it is visible in the tree.
  if (l.text.empty()) return;
  if (l.style == ui::TextStyle::Title) width = std::max(Px(40), width - ctx_.titleInset);
  unsigned colour;
  if (ctx_.onCard) {
    colour = l.style == ui::TextStyle::Caption ? kText2 : kText;
  } else {
    colour = l.style == ui::TextStyle::Caption ? kOnBackground2 : kOnBackground;
  }
  // The role replaces the colour that follows from the surroundings. A label with a colour of its
  // own goes before both, as white stands for no colour set.
  if (l.role == ui::TextRole::Refusal) colour = kDanger;
  if (l.role == ui::TextRole::Achieved) colour = kPositive;
  ImGui::PushFont(FontOf(l.style));
  if (l.color == ui::kWhite) {
    ImGui::PushStyleColor(ImGuiCol_Text, V(colour));
  } else {
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(l.color.r / 255.0f, l.color.g / 255.0f,
                                                l.color.b / 255.0f, l.color.a / 255.0f));
  }
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
  if (ctx_.centred) {
    // Measured with the same wrap width as the text is drawn with, so a text of several lines is
    // centred by its widest one. One that fills the width is not moved.
    const float w = ImGui::CalcTextSize(l.text.c_str(), nullptr, false, width).x;
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0f, (width - w) * 0.5f));
  }
  ImGui::TextUnformatted(l.text.c_str());
  ImGui::PopTextWrapPos();
  ImGui::PopStyleColor();
  ImGui::PopFont();
  Remember(l);
}

void Renderer::DrawButton(ui::Button& b, float width, bool tile) {
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const float height = tile ? Px(92) : Px(44);
  ImGui::BeginDisabled(!b.enabled);
  // The press is queued and Draw runs it after the walk. The width is kept at 1 or more because
  // ImGui does not accept an invisible button of zero size.
  if (ImGui::InvisibleButton("##b", ImVec2(std::max(width, 1.0f), height)) && !inert_) {
    pressed_.push_back(&b);
  }
  const bool hovered = ImGui::IsItemHovered();
  const bool held = ImGui::IsItemActive();
  ImGui::EndDisabled();
  const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
  // Placed (found by automation, reached by the keyboard) whether drawn or not; the focus
  // ring goes over what is drawn.
  auto place = [&] {
    // Relies on the invisible button still being ImGui's last item. Everything drawn in between
    // goes straight to the draw list; a new ImGui item there would record the wrong rectangle.
    Remember(b);
    if (b.enabled && !inert_) focusable_.push_back(&b);
  };
  if (!ImGui::IsItemVisible()) {  // scrolled out of view: placed, not drawn
    place();
    return;
  }
  // A button that cannot be taken back is tinted in the danger colour unless the rules tint it.
  const bool danger = b.role == ui::ButtonRole::Danger && b.tint == ui::kWhite;
  // A tint means the colour carries meaning. Such a button is shaded when held and turned half
  // transparent when disabled, where a plain one changes to the fixed pressed and disabled
  // colours.
  const bool tinted = !(b.tint == ui::kWhite) || danger;
  ui::Color fill = danger ? FromHex(kDanger) : tinted ? b.tint : FromHex(kAccent);
  if (!b.enabled) {
    fill = tinted ? ui::Color{fill.r, fill.g, fill.b, 110} : FromHex(kDisabled);
  } else if (held) {
    fill = tinted ? Shade(fill, 0.85f) : FromHex(kPressed);
  } else if (hovered) {
    fill = Shade(fill, 1.06f);
  }
  if (tile) {
    const unsigned face = ctx_.onCard ? kInnerCard : kCard;
    dl->AddRectFilled(Add(min, ImVec2(0, Px(2))), Add(max, ImVec2(0, Px(2))), C(0x000000, 0.18f),
                      Px(14));
    dl->AddRectFilled(min, max, held ? C(0xE4DCCB) : hovered ? C(0xFFFBF2) : C(face), Px(14));
    // The chosen tile of a set (a gift) is ringed in the accent.
    if (b.selected) dl->AddRect(min, max, C(kAccent), Px(14), 0, Px(3));
    const ImVec2 centre((min.x + max.x) * 0.5f, min.y + Px(34));
    dl->AddCircleFilled(centre, Px(22), C(fill));
    DrawIcon(dl, b.icon, centre, Px(28), C(kOnBackground), C(Shade(fill, 0.75f)));
    CentredText(dl, strong_, ImVec2(min.x + Px(4), min.y + Px(60)),
                ImVec2(max.x - Px(4), max.y - Px(8)), C(b.enabled ? kText : kText2),
                b.text.empty() ? b.Name().c_str() : b.text.c_str());
  } else {
    ImU32 ink;
    // In a row of choices the buttons that are not chosen are outlined whatever their role, so the
    // filled one stands out. The extra ring for a selected button is then left out further down.
    if (Quiet(b) || (ctx_.choices && !b.selected)) {
      // Outlined in the accent, on the card or the background.
      const unsigned face =
          ctx_.onCard ? (held ? 0xE4DCCB : 0xFFFBF2) : (held ? 0x38435A : kRaised);
      dl->AddRectFilled(min, max, C(face), Px(10));
      dl->AddRect(min, max, C(b.enabled ? kAccent : kDisabled), Px(10), 0, Px(1.5f));
      ink = C(b.enabled ? (ctx_.onCard ? kPressed : 0x8DB8FF) : kDisabled);
    } else {
      dl->AddRectFilled(min, max, C(fill), Px(10));
      // Dark ink needs a fill that is both light and nearly solid. A disabled tint has alpha 110
      // and shows mostly what lies under it, so it keeps the light ink.
      ink = Light(fill) && fill.a > 200 ? C(kText) : C(kOnBackground);
    }
    if (b.selected && !ctx_.choices) dl->AddRect(min, max, C(kText), Px(10), 0, Px(2));
    const char* text = b.text.empty() ? b.Name().c_str() : b.text.c_str();
    const ImVec2 size = strong_->CalcTextSizeA(strong_->FontSize, FLT_MAX, 0.0f, text);
    // The icon and the words are centred as one block: 22 for the icon, 8 between them, then the
    // text. Buttons of 120 units or less leave the icon out to keep room for the words.
    if (!b.icon.empty() && HasIcon(b.icon) && width > Px(120)) {
      const float total = Px(22) + Px(8) + size.x;
      const float x0 = (min.x + max.x - total) * 0.5f;
      DrawIcon(dl, b.icon, ImVec2(x0 + Px(11), (min.y + max.y) * 0.5f), Px(22), ink,
               C(Shade(fill, 0.75f)));
      dl->AddText(strong_, strong_->FontSize,
                  ImVec2(x0 + Px(30), std::floor((min.y + max.y - size.y) * 0.5f)), ink, text);
    } else {
      // A word too long for a narrow button is set smaller.
      ImFont* font = size.x > width - Px(12) ? caption_ : strong_;
      // Words that are too long even in the small font are cut at the button's edge and do not run
      // over its neighbour.
      ImGui::PushClipRect(min, max, true);
      CentredText(dl, font, min, max, ink, text);
      ImGui::PopClipRect();
    }
  }
  place();
}

void Renderer::DrawBar(ui::Slider& s, float width, float height) {
  const float span = s.maxValue - s.minValue;
  const float value = std::clamp(s.Value(), s.minValue, s.maxValue);
  // Bars fill smoothly to their new value.
  float shown = barShown_.count(&s) ? barShown_[&s] : value;
  // Covers a share of the remaining way that depends on the time passed and not on the number of
  // frames: about 15 percent in a sixtieth of a second, 63 percent in a tenth. A bar that was not
  // drawn in the last frame starts at its value without moving.
  shown += (value - shown) * (1.0f - std::exp(-dt_ * 10.0f));
  // The approach alone would come ever closer without arriving, so the last bit is skipped.
  if (std::fabs(shown - value) < 0.05f) shown = value;
  barSeen_[&s] = shown;
  const float fill = span > 0 ? (shown - s.minValue) / span : 0.0f;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  ImGui::Dummy(ImVec2(width, height));
  const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
  if (!ImGui::IsItemVisible()) {
    Remember(s);
    return;
  }
  dl->AddRectFilled(min, max, C(ctx_.onCard ? kTrack : kRaised), height * 0.5f);
  if (fill > 0.0f) {
    // The fill is at least as wide as the bar is high. A narrower one could not show its round
    // ends, and a small value would look broken.
    const float w = std::max(height, (max.x - min.x) * fill);
    dl->AddRectFilled(min, ImVec2(min.x + w, max.y), BarColour(s.stat, fill), height * 0.5f);
  }
  char text[32];
  // The number is the real value, rounded, while the bar may still be on its way to it.
  std::snprintf(text, sizeof text, "%d", static_cast<int>(std::lround(s.Value())));
  const ImVec2 size = strong_->CalcTextSizeA(caption_->FontSize, FLT_MAX, 0.0f, text);
  const float tx = max.x - size.x - Px(10);
  // The number sits at the right end, so it turns white just when the fill has reached its left
  // edge; until then it stands on the pale track.
  const bool overFill = min.x + (max.x - min.x) * fill > tx;
  dl->AddText(strong_, caption_->FontSize, ImVec2(tx, std::floor((min.y + max.y - size.y) * 0.5f)),
              C(overFill ? 0xFFFFFF : kText), text);
  Remember(s);
}

void Renderer::DrawStatRow(ui::Label& caption, ui::Slider& bar, float width) {
  const float column = Px(92);
  const float height = Px(22);
  // A bar with a trend keeps a column on its right for the arrow and the change in words.
  const float trendColumn = bar.trend.shown ? Px(88) : 0.0f;
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const unsigned quiet = ctx_.onCard ? kText2 : kOnBackground2;
  dl->AddText(body_, caption_->FontSize + Px(1),
              ImVec2(at.x, at.y + (height - caption_->FontSize) * 0.5f - Px(1)), C(quiet),
              caption.text.c_str());
  ImGui::SetCursorScreenPos(ImVec2(at.x + column, at.y));
  DrawBar(bar, width - column - trendColumn, height);
  // The last item is still the one DrawBar placed, so its rectangle can be read here. Nothing else
  // may be submitted between that call and this line.
  if (bar.trend.shown && ImGui::IsItemVisible()) {
    const ui::BarTrend& t = bar.trend;
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    // The target: a tick across the bar, a little taller than it.
    const float span = bar.maxValue - bar.minValue;
    // The target's place on the bar's own scale: 75 on a bar from 0 to 100 stands at three
    // quarters. Targets beyond the scale stop at its ends, and the next line keeps the whole tick
    // inside the bar.
    const float share = span > 0 ? std::clamp((t.target - bar.minValue) / span, 0.0f, 1.0f) : 0.0f;
    const float x = std::clamp(min.x + (max.x - min.x) * share, min.x + Px(2), max.x - Px(2));
    dl->AddRectFilled(ImVec2(x - Px(1.5f), min.y - Px(3)), ImVec2(x + Px(1.5f), max.y + Px(3)),
                      C(ctx_.onCard ? kText : kOnBackground), Px(1.5f));
    // A course into an illness rings the bar.
    if (t.warning) dl->AddRect(min, max, C(kWarning), height * 0.5f, 0, Px(2));
    const unsigned ink = t.warning ? kWarning : t.perMonth > 0 ? kPositive : quiet;
    const float left = max.x + Px(8);
    const float mid = (min.y + max.y) * 0.5f;
    const float r = Px(5);
    if (t.perMonth > 0) {
      dl->AddTriangleFilled(ImVec2(left + r, mid - r), ImVec2(left + 2 * r, mid + r * 0.8f),
                            ImVec2(left, mid + r * 0.8f), C(ink));
    } else if (t.perMonth < 0) {
      dl->AddTriangleFilled(ImVec2(left, mid - r * 0.8f), ImVec2(left + 2 * r, mid - r * 0.8f),
                            ImVec2(left + r, mid + r), C(ink));
    }
    const float textAt = t.perMonth != 0 ? left + 2 * r + Px(4) : left;
    ImFont* font = t.warning ? strong_ : body_;
    dl->AddText(font, caption_->FontSize,
                ImVec2(textAt, std::floor(mid - caption_->FontSize * 0.5f)), C(ink),
                t.text.c_str());
  }
  // The row is closed as one item of full width from its start, so the layout goes on below it
  // whether or not the trend column was drawn.
  ImGui::SetCursorScreenPos(at);
  ImGui::Dummy(ImVec2(width, height));
}

void Renderer::DrawScaleSetting(ui::Widget& w, float width) {
  // The caption on the left; the step down, the value and the step up kept together on the
  // right, the value between them at a width that does not move as it changes.
  ui::Label* caption = nullptr;
  ui::Label* value = nullptr;
  std::vector<ui::Button*> steps;
  // Roles follow from order. The first label before any button is the caption and a later one the
  // value; the first button steps down and the second up.
  for (ui::Widget* c : Shown(w)) {
    if (auto* b = dynamic_cast<ui::Button*>(c)) {
      steps.push_back(b);
    } else if (auto* l = dynamic_cast<ui::Label*>(c)) {
      (steps.empty() && !caption ? caption : value) = l;
    }
  }
  // Anything not made of a value and exactly two buttons is drawn as an ordinary row, so an
  // unusual group still appears.
  if (!value || steps.size() != 2) {
    DrawRow(w, width);
    return;
  }
  const float button = Px(48), shown = Px(72), gap = Px(8), height = Px(44);
  // At scale 1 this is 2 x 48 + 72 + 2 x 8 = 184 units, set against the right edge. In a narrower
  // place the controls start at the left.
  const float controls = 2.0f * button + shown + 2.0f * gap;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::BeginGroup();
  if (caption) {
    dl->AddText(body_, body_->FontSize,
                ImVec2(at.x, std::floor(at.y + (height - body_->FontSize) * 0.5f)),
                C(ctx_.onCard ? kText : kOnBackground), caption->text.c_str());
  }
  ImGui::SetCursorScreenPos(ImVec2(at.x + std::max(0.0f, width - controls), at.y));
  DrawWidget(*steps[0], button);
  ImGui::SameLine(0.0f, gap);
  ImGui::Dummy(ImVec2(shown, height));
  CentredText(dl, strong_, ImGui::GetItemRectMin(), ImGui::GetItemRectMax(),
              C(ctx_.onCard ? kText : kOnBackground), value->text.c_str());
  Remember(*value);
  ImGui::SameLine(0.0f, gap);
  DrawWidget(*steps[1], button);
  ImGui::EndGroup();
  ImGui::SetCursorScreenPos(at);
  ImGui::Dummy(ImVec2(width, height));
}

void Renderer::DrawImage(ui::Image& im, float width) {
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const std::string& sprite = im.sprite;
  if (auto* card = dynamic_cast<ui::PlayingCard*>(&im)) {
    // A playing card that is not in a row on the felt is drawn in place, without the slide of a
    // deal.
    const ImVec2 size(std::min(width, Px(62)), Px(88));
    ImGui::Dummy(size);
    DrawPlayingCard(dl, *card, ImGui::GetItemRectMin(), size, strong_, Px(1));
    Remember(im);
    return;
  }
  if (sprite.rfind("avatar/", 0) == 0) {
    // The picture's kind is read from the prefix of the sprite's name. An avatar is a square of
    // this size, kept to the width the row gave it.
    const float size = std::min(width, AvatarSize());
    ImGui::Dummy(ImVec2(size, size));
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 centre(min.x + size * 0.5f, min.y + size * 0.5f);
    dl->AddCircleFilled(centre, size * 0.5f, C(ctx_.onCard ? 0xE3D9C6 : kRaised));
    DrawFace(sprite, min, size);
    Remember(im);
    return;
  }
  if (sprite.rfind("badge/", 0) == 0) {
    const BadgeLook* look = BadgeOf(sprite);
    ImGui::Dummy(ImVec2(std::min(BadgeWidth(sprite), width), Px(26)));
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    dl->AddRectFilled(min, max, C(look ? look->colour : kMoney), Px(13));
    CentredText(dl, caption_, min, max, C(kText), BadgeWords(sprite));
    Remember(im);
    return;
  }
  // The loading bar, and a progress bar toward what a row leads to.
  if (sprite == "bar/loading" || sprite == "bar/progress") {
    ImGui::Dummy(ImVec2(width, Px(12)));
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    dl->AddRectFilled(min, max, C(ctx_.onCard ? kTrack : kRaised), Px(6));
    const float fill = std::clamp(im.fillAmount, 0.0f, 1.0f);
    if (fill > 0.0f) {
      // The filled part is at least as wide as the bar is high, so that it keeps its round ends.
      // Any progress above zero is therefore visible.
      dl->AddRectFilled(min, ImVec2(min.x + std::max(Px(12), (max.x - min.x) * fill), max.y),
                        C(sprite == "bar/loading" ? kAccent : kPositive), Px(6));
    }
    Remember(im);
    return;
  }
  // Reached when the strip is not inside a card; DrawCard takes it out of its own children and
  // paints it along the top edge.
  if (sprite == "card/status") {
    ImGui::Dummy(ImVec2(width, Px(6)));
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    dl->AddRectFilled(min, max, C(im.tint), Px(3));
    return;
  }
  // The last case: a sprite that matches nothing above and has no icon draws nothing, takes no
  // room and is not recorded.
  if (HasIcon(sprite)) {
    const float size = std::min(width, Px(48));
    ImGui::Dummy(ImVec2(size, size));
    const ImVec2 min = ImGui::GetItemRectMin();
    DrawIcon(dl, sprite, ImVec2(min.x + size * 0.5f, min.y + size * 0.5f), size, C(kAccent),
             C(kText));
    Remember(im);
  }
}

void Renderer::DrawScene(ui::Scene& scene, float width) {
  // The aspect is height over width. It is held at 0.2 or more, so a scene with no aspect set
  // still has some height.
  const float height = std::floor(width * std::max(0.2f, scene.aspect));
  ImGui::Dummy(ImVec2(width, height));
  const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
  Remember(scene);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->PushClipRect(min, max, true);
  dl->AddRectFilled(min, max, C(0x151920), Px(10));
  // 2 x size world units fill the height; +y of the floor is up on the screen.
  const float unit = scene.size > 0.0f ? height / (2.0f * scene.size) : 1.0f;
  const ImVec2 mid((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
  auto at = [&](ui::ScenePoint p) {
    return ImVec2(mid.x + (p.x - scene.centre.x) * unit, mid.y - (p.y - scene.centre.y) * unit);
  };
  auto colour = [](ui::SceneLook look) -> ImU32 {
    switch (look) {
      case ui::SceneLook::Floor:
        return C(0x1B2029);
      case ui::SceneLook::Wall:
        return C(kCard);
      case ui::SceneLook::Gate:
        return C(kWarning, 0.85f);
      case ui::SceneLook::GateFill:
        return C(kPositive);
      case ui::SceneLook::Exit:
        return C(kPositive, 0.35f);
      case ui::SceneLook::Money:
        return C(kPositive);
      case ui::SceneLook::Gold:
        return C(kMoney);
      case ui::SceneLook::Diamond:
        return C(0x9ED8F0);
      case ui::SceneLook::Guard:
        return C(0x0E1116);
      case ui::SceneLook::Cone:
        return C(kWarning, 0.28f);
      case ui::SceneLook::ConeChasing:
        return C(kDanger, 0.32f);
      case ui::SceneLook::Figure:
        return C(kAccent);
    }
    return C(kCard);
  };
  // Shapes are painted in list order, so later ones cover earlier ones. The first point is the
  // corner, the centre or the tip, depending on the kind, and a shape without points is skipped.
  for (const ui::SceneShape& sh : scene.shapes) {
    if (sh.points.empty()) continue;
    const ImU32 col = colour(sh.look);
    const ImVec2 p0 = at(sh.points[0]);
    const float r = sh.radius * unit;
    switch (sh.shape) {
      case ui::SceneShapeKind::Box: {
        if (sh.points.size() < 2) break;
        const ImVec2 p1 = at(sh.points[1]);
        // The two points may be any opposite corners. They are sorted after the change to screen
        // coordinates, because that turns y over and the world's upper corner ends up with the
        // smaller y.
        const ImVec2 a(std::min(p0.x, p1.x), std::min(p0.y, p1.y));
        const ImVec2 b(std::max(p0.x, p1.x), std::max(p0.y, p1.y));
        dl->AddRectFilled(a, b, col);
        if (sh.look == ui::SceneLook::Exit) dl->AddRect(a, b, C(kPositive), 0.0f, 0, Px(2));
        break;
      }
      case ui::SceneShapeKind::Disc:
        if (sh.look == ui::SceneLook::GateFill) {
          // The ring of a gate being unlocked, filling clockwise from the top.
          dl->AddCircle(p0, r, C(kOnBackground2, 0.5f), 32, Px(3));
          const float f = std::clamp(sh.fill, 0.0f, 1.0f);
          if (f > 0.0f) {
            constexpr float kTop = -1.5707964f;
            // The angle starts at minus a quarter turn, which is the top, and grows clockwise
            // because screen y points down. A fill of 0.25 ends at the right-hand side.
            dl->PathArcTo(p0, r, kTop, kTop + f * 6.2831855f, 32);
            dl->PathStroke(col, 0, Px(4));
          }
          break;
        }
        {
          // People stay big enough to follow on a small plan.
          const float rr = std::max(r, Px(sh.look == ui::SceneLook::Figure ? 8.0f : 7.0f));
          dl->AddCircleFilled(p0, rr, col, 24);
          if (sh.look == ui::SceneLook::Guard) dl->AddCircle(p0, rr, C(kDanger), 24, Px(2));
          if (sh.look == ui::SceneLook::Figure) dl->AddCircle(p0, rr, C(kOnBackground), 24, Px(2));
        }
        break;
      case ui::SceneShapeKind::Fan: {
        // Without the anti-aliased fringe, neighbouring triangles do not show their seams.
        const ImDrawListFlags flags = dl->Flags;
        dl->Flags &= ~ImDrawListFlags_AntiAliasedFill;
        // The first point is shared by all triangles, and each neighbouring pair of the others
        // adds one: five points make three triangles. Fewer than three points draw nothing.
        for (std::size_t i = 1; i + 1 < sh.points.size(); ++i) {
          dl->AddTriangleFilled(p0, at(sh.points[i]), at(sh.points[i + 1]), col);
        }
        // Put back to what it was before and not simply switched on, so that a list drawn without
        // the fringe stays that way.
        dl->Flags = flags;
        break;
      }
      case ui::SceneShapeKind::Icon: {
        const float h = std::max(r, Px(7));
        if (sh.look == ui::SceneLook::Money) {
          // A coin: a disc with a darker rim and a mark.
          dl->AddCircleFilled(p0, h, C(kMoney), 20);
          dl->AddCircle(p0, h, C(0xB8932F), 20, Px(1.5f));
          dl->AddLine(ImVec2(p0.x, p0.y - h * 0.55f), ImVec2(p0.x, p0.y + h * 0.55f), C(0xB8932F),
                      Px(1.5f));
        } else if (sh.look == ui::SceneLook::Gold) {
          // A gold bar: a trapezoid.
          const ImVec2 a(p0.x - h, p0.y + h * 0.55f), b(p0.x + h, p0.y + h * 0.55f);
          const ImVec2 c(p0.x + h * 0.6f, p0.y - h * 0.55f), d(p0.x - h * 0.6f, p0.y - h * 0.55f);
          dl->AddQuadFilled(a, b, c, d, C(0xE9B93A));
          dl->AddQuad(a, b, c, d, C(0xA9801E), Px(1.5f));
        } else {
          // A diamond: a rhombus with a facet line.
          const ImVec2 t(p0.x, p0.y - h), rr(p0.x + h * 0.8f, p0.y), bt(p0.x, p0.y + h),
              l(p0.x - h * 0.8f, p0.y);
          dl->AddQuadFilled(t, rr, bt, l, C(0x9ED8F0));
          dl->AddQuad(t, rr, bt, l, C(0x4A9CC0), Px(1.5f));
          dl->AddLine(l, rr, C(0x4A9CC0), Px(1.0f));
        }
        break;
      }
    }
  }
  dl->PopClipRect();
}

void Renderer::DrawJoystick(ui::Joystick& stick, float width) {
  const float size = std::min(width, Px(132));
  ImGui::InvisibleButton("##stick", ImVec2(size, size));
  const ImVec2 min = ImGui::GetItemRectMin();
  Remember(stick);
  const ImVec2 centre(min.x + size * 0.5f, min.y + size * 0.5f);
  // How far the knob's centre may move: at full size 66 - 18 = 48 units. The pointer's offset
  // divided by this is the push, so 24 units to the right give 0.5, and a pointer further out
  // gives more than 1.
  const float reach = size * 0.5f - Px(18);
  // The keyboard's steering is handed over in every frame, whether or not the pointer holds the
  // stick.
  stick.keyX = steerX_;
  stick.keyY = steerY_;
  const bool held = ImGui::IsItemActive() && !inert_;
  if (held) {
    const ImVec2 m = ImGui::GetIO().MousePos;
    // Up on the screen is a smaller y, so the sign is turned to make up positive for the stick.
    // The watcher gets the same direction in design units instead of shares of the reach.
    stick.SetKnob((m.x - centre.x) / reach, -(m.y - centre.y) / reach);
    if (watch_) watch_->Thumb(stick, (m.x - centre.x) / scale_, -(m.y - centre.y) / scale_);
  } else if (stick.dragging) {
    stick.Release();
    if (watch_) watch_->ThumbLifted(stick);
  }
  stick.dragging = held;
  holding_ = held;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddCircleFilled(centre, size * 0.5f, C(kRaised), 40);
  dl->AddCircle(centre, size * 0.5f, C(kOnBackground2, 0.6f), 40, Px(2));
  const ImVec2 knob(centre.x + stick.KnobX() * reach, centre.y - stick.KnobY() * reach);
  dl->AddCircleFilled(knob, Px(22), C(held ? kPressed : kAccent), 32);
}

void Renderer::DrawFace(const std::string& sprite, ImVec2 topLeft, float size) {
  int id = 0, stage = 0;
  // "avatar/12/3" gives character 12 at stage 3. Numbers that are missing leave the zeros set
  // above, and so do names that do not match the pattern.
  std::sscanf(sprite.c_str(), "avatar/%d/%d", &id, &stage);
  FaceLook look{};
  look.skin = IM_COL32(233, 196, 160, 255);
  look.hair = IM_COL32(60, 40, 30, 255);
  look.hairStyle = "short";
  look.stage = std::max(0, stage);
  const auto& avatars = data_.AllCharacterAvatars;
  // The look is filled with defaults first, so an id outside the list still gives a face. The cast
  // to an unsigned type is sound because negative ids are ruled out before it.
  if (id >= 0 && static_cast<std::size_t>(id) < avatars.size()) {
    const Character& c = avatars[static_cast<std::size_t>(id)];
    look.skin = HexColour(c.skin, look.skin);
    look.hairStyle = c.hairStyle;
    look.female = c.IsFemale;
    if (!c.FaceStageSprites.empty()) {
      // A stage past the last one uses the last: with five stages, stage 7 reads index 4. The list
      // is known not to be empty here, so the subtraction does not wrap.
      const auto& f = c.FaceStageSprites[std::min<std::size_t>(static_cast<std::size_t>(look.stage),
                                                               c.FaceStageSprites.size() - 1)];
      look.hair = HexColour(f.hair, look.hair);
      look.wrinkles = f.wrinkles;
      look.grey = f.grey;
    }
  }
  // Faded with the dialog or overlay around it.
  const float alpha = ImGui::GetStyle().Alpha;
  auto fade = [alpha](ImU32 c) {
    // Just the alpha byte is scaled; the colour bits pass through the mask. At a style alpha of
    // 0.5, 255 becomes 127.
    const auto a = static_cast<float>((c >> IM_COL32_A_SHIFT) & 0xFF) * alpha;
    return (c & ~IM_COL32_A_MASK) | (static_cast<ImU32>(a) << IM_COL32_A_SHIFT);
  };
  look.skin = fade(look.skin);
  look.hair = fade(look.hair);
  // The full name is needed because inside the class a plain DrawFace means this member, not the
  // free function that paints the face.
  orv::desktop::DrawFace(ImGui::GetWindowDrawList(), look, topLeft, size);
}

}  // namespace orv::desktop
