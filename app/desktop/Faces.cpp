#include "desktop/Faces.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <string_view>
#include <vector>

#include "desktop/Icons.h"

namespace orv::desktop {

namespace {

constexpr float kPi = 3.14159265f;
constexpr ImU32 kWhite = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kBlack = IM_COL32(0, 0, 0, 255);
constexpr ImU32 kGreyHair = IM_COL32(0xD8, 0xD8, 0xD8, 255);
constexpr ImU32 kEye = IM_COL32(0x3B, 0x2A, 0x25, 255);
constexpr ImU32 kFrame = IM_COL32(0x3A, 0x3C, 0x48, 255);

// The face is laid out on a 100 x 100 grid; the head is an egg centred a touch below the middle
// so hair has room above it and long hair room below.
constexpr float kCx = 50.0f;
constexpr float kCy = 50.0f;
constexpr float kRx = 24.0f;
constexpr float kRy = 28.0f;

struct Canvas {
  ImDrawList* dl;
  ImVec2 o;
  float u;  // pixels per grid unit

  ImVec2 P(float x, float y) const { return ImVec2(o.x + x * u, o.y + y * u); }
  ImVec2 P(ImVec2 q) const { return P(q.x, q.y); }
  float W(float units) const { return std::max(1.0f, units * u); }

  void Disc(float x, float y, float r, ImU32 col) const {
    dl->AddCircleFilled(P(x, y), r * u, col);
  }
  void Oval(float x, float y, float rx, float ry, ImU32 col) const {
    for (int i = 0; i < 24; ++i) {
      const float a = static_cast<float>(i) * kPi / 12;
      dl->PathLineTo(P(x + rx * std::cos(a), y + ry * std::sin(a)));
    }
    dl->PathFillConvex(col);
  }
  void Curve(ImVec2 a, ImVec2 b, ImVec2 c, ImVec2 d, ImU32 col, float units) const {
    dl->AddBezierCubic(P(a), P(b), P(c), P(d), col, W(units));
  }
  void Line(float x0, float y0, float x1, float y1, ImU32 col, float units) const {
    dl->AddLine(P(x0, y0), P(x1, y1), col, W(units));
  }
  void Arc(float x, float y, float r, float a0, float a1, ImU32 col, float units) const {
    dl->PathArcTo(P(x, y), r * u, a0, a1);
    dl->PathStroke(col, ImDrawFlags_None, W(units));
  }
};

// Outline points in grid units, filled in one go as a (possibly concave) polygon.
class Shape {
 public:
  explicit Shape(ImVec2 start) { pts_.push_back(start); }

  Shape& To(float x, float y) {
    pts_.push_back(ImVec2(x, y));
    return *this;
  }
  Shape& Bez(ImVec2 b, ImVec2 c, ImVec2 d) {
    const ImVec2 a = pts_.back();
    for (int i = 1; i <= 12; ++i) {
      const float t = static_cast<float>(i) / 12.0f, s = 1.0f - t;
      const float k0 = s * s * s, k1 = 3 * s * s * t, k2 = 3 * s * t * t, k3 = t * t * t;
      pts_.push_back(ImVec2(k0 * a.x + k1 * b.x + k2 * c.x + k3 * d.x,
                            k0 * a.y + k1 * b.y + k2 * c.y + k3 * d.y));
    }
    return *this;
  }
  // Follows the head outline from angle a0 to a1 (screen angles: pi is the left ear, 1.5 pi the
  // crown), standing off by `side` at ear level and `top` at the crown: hair is fuller on top.
  Shape& Around(float a0, float a1, float side, float top) {
    const int n = std::max(2, static_cast<int>(std::fabs(a1 - a0) * 10.0f));
    for (int i = 0; i <= n; ++i) {
      const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
      const float up = std::max(0.0f, -std::sin(a));
      const float g = side + (top - side) * up * up;
      pts_.push_back(ImVec2(kCx + (kRx + g) * std::cos(a), kCy + (kRy + g) * std::sin(a)));
    }
    return *this;
  }
  void Fill(const Canvas& cv, ImU32 col) const {
    std::vector<ImVec2> px;
    px.reserve(pts_.size());
    for (const ImVec2& q : pts_) px.push_back(cv.P(q));
    FillPolygon(cv.dl, px.data(), static_cast<int>(px.size()), col);
  }

 private:
  std::vector<ImVec2> pts_;
};

struct Hair {
  ImU32 main;
  ImU32 back;  // the hair seen behind the head, a shade darker
  ImU32 line;  // strands and the parting
  ImU32 shine;
};

// A point on the head outline, `grow` units out.
ImVec2 Rim(float a, float grow) {
  return ImVec2(kCx + (kRx + grow) * std::cos(a), kCy + (kRy + grow) * std::sin(a));
}

void CurlRow(const Canvas& cv, float a0, float a1, int count, float grow, float r, ImU32 col) {
  for (int i = 0; i < count; ++i) {
    const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(count - 1);
    const ImVec2 q = Rim(a, grow);
    cv.Disc(q.x, q.y, r, col);
  }
}

// What shows behind the head: long hair, the bob's back, the bun, the ponytail, curly volume.
void HairBehind(const Canvas& cv, const FaceLook& look, const Hair& h, bool bald) {
  const std::string_view s = look.hairStyle;
  if (s == "long") {
    Shape({19.5f, 50.0f})
        .Around(kPi, 2 * kPi, 5.0f, 5.5f)
        .Bez({82.0f, 66.0f}, {85.0f, 82.0f}, {83.0f, 92.0f})
        .Bez({82.0f, 96.0f}, {78.0f, 97.0f}, {74.0f, 96.0f})
        .Bez({60.0f, 98.0f}, {40.0f, 98.0f}, {26.0f, 96.0f})
        .Bez({22.0f, 97.0f}, {18.0f, 96.0f}, {17.0f, 92.0f})
        .Bez({15.0f, 82.0f}, {18.0f, 66.0f}, {19.0f, 50.0f})
        .Fill(cv, h.back);
  } else if (s == "bob") {
    Shape({20.5f, 50.0f})
        .Around(kPi, 2 * kPi, 4.5f, 5.5f)
        .Bez({80.0f, 62.0f}, {80.5f, 72.0f}, {77.0f, 78.0f})
        .Bez({70.0f, 81.0f}, {30.0f, 81.0f}, {23.0f, 78.0f})
        .Bez({19.5f, 72.0f}, {20.0f, 62.0f}, {20.5f, 50.0f})
        .Fill(cv, h.back);
  } else if (s == "bun") {
    cv.Disc(50.0f, 13.5f, 10.5f, h.back);
    cv.Arc(50.0f, 13.5f, 6.0f, kPi * 1.1f, kPi * 1.7f, h.shine, 1.3f);
  } else if (s == "ponytail") {
    Shape({62.0f, 23.0f})
        .Bez({82.0f, 13.0f}, {93.0f, 30.0f}, {89.0f, 52.0f})
        .Bez({86.0f, 68.0f}, {80.0f, 78.0f}, {85.0f, 88.0f})
        .Bez({74.0f, 82.0f}, {72.0f, 66.0f}, {74.5f, 50.0f})
        .Bez({76.0f, 38.0f}, {72.0f, 30.0f}, {62.0f, 23.0f})
        .Fill(cv, h.back);
    cv.Curve({80.0f, 34.0f}, {85.0f, 46.0f}, {80.0f, 62.0f}, {80.5f, 74.0f}, h.line, 1.0f);
  } else if (s == "curly" && !bald) {
    if (look.female) {
      CurlRow(cv, kPi * 0.7f, kPi * 2.3f, 14, 4.0f, 8.5f, h.back);
    } else {
      CurlRow(cv, kPi * 0.92f, kPi * 2.08f, 11, 3.0f, 7.0f, h.back);
    }
  }
}

// What is left once the top has gone: a band round each side from the temple to behind the ear.
void Receded(const Canvas& cv, const FaceLook& look, const Hair& h) {
  const bool curly = look.hairStyle == "curly";
  const ImU32 col = look.hairStyle == "buzz" ? MixColour(h.main, look.skin, 0.3f) : h.main;
  for (float side : {-1.0f, 1.0f}) {
    // Angles for the left side; the right mirrors them about the crown.
    auto at = [&](float a) { return side < 0 ? a : 3 * kPi - a; };
    if (curly) {
      for (float a : {0.98f, 1.08f, 1.18f}) {
        const ImVec2 q = Rim(at(kPi * a), 1.0f);
        cv.Disc(q.x, q.y, 4.4f, col);
      }
      continue;
    }
    const float a0 = kPi * 0.96f, a1 = kPi * 1.2f;
    // The outer edge is tufted rather than cut smooth.
    Shape band(Rim(at(a0), 1.5f));
    for (int i = 1; i <= 12; ++i) {
      const float t = static_cast<float>(i) / 12.0f;
      const float tuft = 1.2f * std::fabs(std::sin(t * kPi * 3.0f));
      const ImVec2 q = Rim(at(a0 + (a1 - a0) * t), 1.5f + tuft * (1.0f - t * 0.5f));
      band.To(q.x, q.y);
    }
    // Back down the inside, thickest above the ear.
    for (int i = 8; i >= 0; --i) {
      const float t = static_cast<float>(i) / 8.0f;
      const ImVec2 q = Rim(at(a0 + (a1 - a0) * t), -4.0f * std::sin(t * kPi * 0.9f + 0.1f));
      band.To(q.x, q.y);
    }
    band.Fill(cv, col);
  }
}

// The hair on top of the head; sides and fringes per style.
void HairFront(const Canvas& cv, const FaceLook& look, const Hair& h) {
  const std::string_view s = look.hairStyle;
  if (s == "buzz") {
    Shape({25.3f, 47.0f})
        .Around(kPi, 2 * kPi, 0.6f, 1.6f)
        .To(74.7f, 47.0f)
        .To(72.0f, 47.0f)
        .To(72.0f, 38.0f)
        .Bez({63.0f, 30.0f}, {37.0f, 30.0f}, {28.0f, 38.0f})
        .To(28.0f, 47.0f)
        .Fill(cv, MixColour(h.main, look.skin, 0.3f));
  } else if (s == "short") {
    Shape({25.0f, 50.0f})
        .Around(kPi, 1.25f * kPi, 1.0f, 3.0f)
        .Bez({38.0f, 16.0f}, {56.0f, 14.0f}, {66.0f, 18.0f})
        .Bez({73.0f, 21.0f}, {76.0f, 30.0f}, {75.3f, 40.0f})
        .To(75.0f, 50.0f)
        .To(71.8f, 50.0f)
        .To(72.0f, 40.0f)
        .Bez({68.0f, 31.0f}, {58.0f, 30.0f}, {50.0f, 32.0f})
        .Bez({44.0f, 33.5f}, {36.0f, 33.0f}, {28.0f, 40.0f})
        .To(28.2f, 50.0f)
        .Fill(cv, h.main);
    cv.Curve({50.0f, 32.0f}, {52.0f, 27.0f}, {56.0f, 24.0f}, {63.0f, 23.0f}, h.line, 1.0f);
    cv.Curve({38.0f, 24.0f}, {44.0f, 20.5f}, {50.0f, 19.5f}, {56.0f, 20.0f}, h.shine, 1.2f);
  } else if (s == "side") {
    // A parting on the left, swept across to the right with a fuller wave over the brow.
    Shape({25.0f, 50.0f})
        .Around(kPi, 1.6f * kPi, 1.0f, 4.0f)
        .Bez({60.0f, 14.0f}, {76.0f, 18.0f}, {76.5f, 34.0f})
        .To(75.0f, 50.0f)
        .To(72.0f, 50.0f)
        .To(72.5f, 40.0f)
        .Bez({64.0f, 41.0f}, {54.0f, 37.0f}, {46.0f, 32.0f})
        .Bez({40.0f, 30.0f}, {31.0f, 32.5f}, {28.2f, 41.0f})
        .To(28.2f, 50.0f)
        .Fill(cv, h.main);
    cv.Curve({38.0f, 23.5f}, {38.5f, 26.0f}, {39.5f, 28.5f}, {41.0f, 30.5f}, h.line, 1.2f);
    cv.Curve({44.0f, 22.0f}, {54.0f, 20.0f}, {64.0f, 24.0f}, {70.0f, 34.0f}, h.shine, 1.2f);
  } else if (s == "quiff") {
    // Faded short at the sides, the front brushed up and back in a wave.
    Shape({25.2f, 48.0f})
        .Around(kPi, 2 * kPi, 0.6f, 1.6f)
        .To(72.0f, 48.0f)
        .To(72.0f, 38.0f)
        .To(28.0f, 38.0f)
        .Fill(cv, MixColour(h.main, look.skin, 0.35f));
    Shape({28.5f, 39.0f})
        .Bez({30.0f, 22.0f}, {40.0f, 11.0f}, {55.0f, 10.0f})
        .Bez({67.0f, 9.5f}, {75.0f, 17.0f}, {74.0f, 28.0f})
        .Bez({73.8f, 32.0f}, {73.0f, 36.0f}, {72.0f, 39.0f})
        .Bez({64.0f, 30.0f}, {40.0f, 30.0f}, {28.5f, 39.0f})
        .Fill(cv, h.main);
    cv.Curve({42.0f, 15.0f}, {50.0f, 12.0f}, {60.0f, 12.0f}, {68.0f, 16.0f}, h.shine, 1.4f);
    cv.Curve({34.0f, 30.0f}, {40.0f, 20.0f}, {54.0f, 16.0f}, {68.0f, 20.0f}, h.line, 1.0f);
  } else if (s == "pixie") {
    // Close at the back and sides, with a feathered fringe swept to one side.
    Shape({25.0f, 56.0f})
        .Around(kPi * 0.97f, 2.03f * kPi, 1.8f, 4.0f)
        .To(74.0f, 54.0f)
        .To(72.5f, 44.0f)
        .To(70.0f, 35.0f)
        .To(64.0f, 41.0f)
        .To(61.0f, 34.0f)
        .To(54.0f, 40.0f)
        .To(51.0f, 33.0f)
        .To(43.0f, 38.5f)
        .To(40.0f, 32.0f)
        .To(31.0f, 35.0f)
        .To(28.5f, 44.0f)
        .To(28.0f, 53.0f)
        .Fill(cv, h.main);
    cv.Curve({40.0f, 24.0f}, {50.0f, 20.0f}, {62.0f, 22.0f}, {68.0f, 28.0f}, h.shine, 1.2f);
  } else if (s == "bob") {
    // Blunt fringe and the sides cut level with the jaw, over the ears.
    Shape({20.5f, 50.0f})
        .Around(kPi, 2 * kPi, 4.5f, 5.5f)
        .Bez({80.0f, 62.0f}, {80.5f, 72.0f}, {77.0f, 78.0f})
        .Bez({75.5f, 79.0f}, {73.5f, 78.0f}, {73.0f, 76.0f})
        .Bez({73.5f, 64.0f}, {73.5f, 52.0f}, {72.0f, 41.0f})
        .Bez({62.0f, 37.5f}, {38.0f, 37.5f}, {28.0f, 41.0f})
        .Bez({26.5f, 52.0f}, {26.5f, 64.0f}, {27.0f, 76.0f})
        .Bez({26.5f, 78.0f}, {24.5f, 79.0f}, {23.0f, 78.0f})
        .Bez({19.5f, 72.0f}, {20.0f, 62.0f}, {20.5f, 50.0f})
        .Fill(cv, h.main);
    cv.Curve({34.0f, 26.0f}, {42.0f, 21.0f}, {54.0f, 20.0f}, {62.0f, 22.5f}, h.shine, 1.3f);
  } else if (s == "long") {
    // A middle parting, falling past the jaw to the shoulders.
    Shape({19.5f, 50.0f})
        .Around(kPi, 2 * kPi, 4.5f, 5.5f)
        .Bez({81.0f, 66.0f}, {82.5f, 80.0f}, {81.0f, 90.0f})
        .Bez({80.0f, 94.0f}, {76.0f, 95.0f}, {74.5f, 92.0f})
        .Bez({74.0f, 78.0f}, {74.5f, 60.0f}, {73.0f, 46.0f})
        .Bez({70.0f, 34.0f}, {60.0f, 27.0f}, {50.0f, 27.0f})
        .Bez({40.0f, 27.0f}, {30.0f, 34.0f}, {27.0f, 46.0f})
        .Bez({25.5f, 60.0f}, {26.0f, 78.0f}, {25.5f, 92.0f})
        .Bez({24.0f, 95.0f}, {20.0f, 94.0f}, {19.0f, 90.0f})
        .Bez({17.5f, 80.0f}, {19.0f, 66.0f}, {19.5f, 50.0f})
        .Fill(cv, h.main);
    cv.Line(50.0f, 20.0f, 50.0f, 27.0f, h.line, 1.2f);
    cv.Curve({76.0f, 50.0f}, {78.0f, 64.0f}, {78.0f, 76.0f}, {77.5f, 86.0f}, h.line, 1.0f);
    cv.Curve({24.0f, 50.0f}, {22.0f, 64.0f}, {22.0f, 76.0f}, {22.5f, 86.0f}, h.line, 1.0f);
  } else if (s == "bun" || s == "ponytail") {
    // Pulled back: a smooth cap; the ponytail's fringe dips to one side.
    Shape sh({25.5f, 49.0f});
    sh.Around(kPi, 2 * kPi, 1.5f, 3.0f).To(72.0f, 49.0f).To(72.5f, 40.0f);
    if (s == "bun") {
      sh.Bez({64.0f, 28.0f}, {36.0f, 28.0f}, {27.5f, 40.0f});
    } else {
      sh.Bez({66.0f, 29.0f}, {52.0f, 30.0f}, {44.0f, 36.0f})
          .Bez({38.0f, 33.0f}, {31.0f, 33.0f}, {27.5f, 42.0f});
    }
    sh.To(28.0f, 49.0f).Fill(cv, h.main);
    cv.Curve({36.0f, 33.0f}, {38.0f, 27.0f}, {41.0f, 24.5f}, {45.0f, 23.0f}, h.line, 1.0f);
    cv.Curve({64.0f, 33.0f}, {62.0f, 27.0f}, {59.0f, 24.5f}, {55.0f, 23.0f}, h.line, 1.0f);
    if (s == "bun") {
      cv.dl->AddRectFilled(cv.P(45.5f, 20.0f), cv.P(54.5f, 23.0f), h.line, 1.5f * cv.u);
    } else {
      cv.Disc(72.0f, 25.0f, 3.2f, h.line);
    }
  } else if (s == "curly") {
    Shape({25.5f, 48.0f})
        .Around(kPi, 2 * kPi, 1.5f, 3.0f)
        .To(72.0f, 48.0f)
        .To(72.0f, 40.0f)
        .Bez({62.0f, 31.0f}, {38.0f, 31.0f}, {28.0f, 40.0f})
        .To(28.0f, 48.0f)
        .Fill(cv, h.main);
    CurlRow(cv, kPi * 1.05f, kPi * 1.95f, 9, 1.5f, 5.5f, h.main);
    // A row of small curls along the hairline.
    for (int i = 0; i < 6; ++i) {
      const float t = static_cast<float>(i) / 5.0f;
      const float x = 31.0f + 38.0f * t;
      const float y = 38.0f - 7.0f * std::sin(t * kPi);
      cv.Disc(x, y, 4.2f, h.main);
      cv.Arc(x, y, 2.0f, kPi * 0.2f, kPi * 1.2f, h.line, 0.9f);
    }
  }
}

}  // namespace

ImU32 HexColour(std::string_view hex, ImU32 fallback) {
  if (hex.size() != 7 || hex[0] != '#') return fallback;
  unsigned value = 0;
  for (char ch : hex.substr(1)) {
    unsigned digit;
    if (ch >= '0' && ch <= '9') {
      digit = static_cast<unsigned>(ch - '0');
    } else if (ch >= 'a' && ch <= 'f') {
      digit = static_cast<unsigned>(ch - 'a' + 10);
    } else if (ch >= 'A' && ch <= 'F') {
      digit = static_cast<unsigned>(ch - 'A' + 10);
    } else {
      return fallback;
    }
    value = value * 16 + digit;
  }
  return IM_COL32((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF, 255);
}

void DrawFace(ImDrawList* dl, const FaceLook& look, ImVec2 topLeft, float size) {
  if (dl == nullptr || size <= 0.0f) return;
  // A style this code does not know gets the plainest cut rather than no hair at all.
  constexpr std::string_view kStyles[] = {"bob",   "bun",      "buzz",  "curly", "long",
                                          "pixie", "ponytail", "quiff", "short", "side"};
  FaceLook face = look;
  if (std::find(std::begin(kStyles), std::end(kStyles), face.hairStyle) == std::end(kStyles)) {
    face.hairStyle = "short";
  }
  // No texture-sampled thin lines, for the same reason as the icons.
  const ImDrawListFlags flags = dl->Flags;
  dl->Flags &= ~ImDrawListFlags_AntiAliasedLinesUseTex;
  const Canvas cv{dl, topLeft, size / 100.0f};
  const int lines = std::clamp(face.wrinkles, 0, 3);
  const float grey = std::clamp(face.grey, 0.0f, 1.0f);
  const bool bald = !face.female && face.stage >= 3;

  const ImU32 main = MixColour(face.hair, kGreyHair, grey);
  const Hair hair{main, MixColour(main, kBlack, 0.18f), MixColour(main, kBlack, 0.3f),
                  MixColour(main, kWhite, 0.22f)};
  const ImU32 shade = MixColour(face.skin, kBlack, 0.14f);
  const ImU32 crease = MixColour(face.skin, kBlack, 0.28f);
  const ImU32 brow = MixColour(MixColour(face.hair, kBlack, 0.25f), kGreyHair, grey * 0.85f);

  HairBehind(cv, face, hair, bald);

  // Neck, a shade darker so the chin reads against it; it fades out rather than ending on a
  // hard edge.
  const ImU32 clear = shade & ~IM_COL32_A_MASK;
  dl->AddRectFilled(cv.P(41.0f, 66.0f), cv.P(59.0f, 81.0f), shade);
  dl->AddRectFilledMultiColor(cv.P(41.0f, 80.0f), cv.P(59.0f, 96.0f), shade, shade, clear, clear);

  // Ears sit behind the head so only their outer half shows.
  for (float side : {-1.0f, 1.0f}) {
    const float x = kCx + side * (kRx - 0.5f);
    cv.Disc(x, 54.0f, 5.2f, face.skin);
    cv.Disc(x + side * 0.8f, 54.0f, 2.6f, shade);
  }

  // The jaw narrows to the chin; with age it softens and widens a little.
  const float taper = 0.24f - 0.05f * static_cast<float>(lines);
  const float drop = 0.6f * static_cast<float>(lines);
  for (int i = 0; i < 48; ++i) {
    const float a = static_cast<float>(i) * kPi / 24;
    const float s = std::sin(a);
    const float low = std::max(0.0f, s);
    const float x = kCx + kRx * std::cos(a) * (1.0f - taper * low * low);
    const float y = kCy + (s > 0 ? kRy + drop : kRy) * s;
    dl->PathLineTo(cv.P(x, y));
  }
  dl->PathFillConvex(face.skin);

  // Cheeks.
  cv.Disc(35.5f, 63.5f, 4.6f, IM_COL32(236, 110, 110, 64));
  cv.Disc(64.5f, 63.5f, 4.6f, IM_COL32(236, 110, 110, 64));

  // Age lines, drawn before the hair so a fringe covers the forehead ones.
  const ImU32 wrinkle = (crease & ~IM_COL32_A_MASK) | (140u << IM_COL32_A_SHIFT);
  for (int i = 0; i < lines; ++i) {
    // Spaced wide enough to stay apart at small sizes.
    const float y = 39.5f - 3.8f * static_cast<float>(i);
    const float half = 8.0f - 1.2f * static_cast<float>(i);
    cv.Curve({kCx - half, y + 0.8f}, {kCx - half / 3, y - 0.8f}, {kCx + half / 3, y - 0.8f},
             {kCx + half, y + 0.8f}, wrinkle, 1.0f);
  }
  if (lines >= 2) {
    for (float side : {-1.0f, 1.0f}) {
      // Crow's feet sit just outside where the glasses rims will be.
      const float x = kCx + side * 17.2f;
      cv.Line(x, 52.6f, x + side * 3.0f, 51.2f, wrinkle, 0.9f);
      cv.Line(x, 54.6f, x + side * 3.2f, 54.8f, wrinkle, 0.9f);
      cv.Line(x, 56.6f, x + side * 2.8f, 58.0f, wrinkle, 0.9f);
      cv.Curve({kCx + side * 5.5f, 60.0f}, {kCx + side * 9.0f, 62.0f}, {kCx + side * 9.5f, 66.0f},
               {kCx + side * 8.2f, 69.5f}, wrinkle, 1.0f);
    }
  } else if (lines == 1) {
    for (float side : {-1.0f, 1.0f}) {
      cv.Curve({kCx + side * 6.0f, 61.0f}, {kCx + side * 8.5f, 62.5f}, {kCx + side * 9.0f, 64.5f},
               {kCx + side * 8.5f, 66.5f}, wrinkle, 0.9f);
    }
  }
  if (lines >= 3) {
    for (float side : {-1.0f, 1.0f}) {
      cv.Arc(kCx + side * 10.0f, 55.5f, 3.5f, kPi * 0.25f, kPi * 0.75f, wrinkle, 0.9f);
      cv.Curve({kCx + side * 12.0f, 71.0f}, {kCx + side * 12.5f, 73.5f},
               {kCx + side * 11.0f, 75.5f}, {kCx + side * 9.0f, 76.5f}, wrinkle, 0.9f);
    }
  }

  if (bald) {
    Receded(cv, face, hair);
  } else {
    HairFront(cv, face, hair);
  }

  // Eyes with a highlight; lashes flick out at the outer corners on women.
  for (float side : {-1.0f, 1.0f}) {
    const float x = kCx + side * 10.0f;
    cv.Oval(x, 54.0f, 3.1f, 3.7f, kEye);
    cv.Disc(x + 1.0f, 52.6f, 1.15f, kWhite);
    if (face.female) cv.Line(x + side * 2.4f, 51.6f, x + side * 4.4f, 50.0f, kEye, 1.1f);
  }
  // Brows.
  const float bw = face.female ? 1.5f : 2.2f;
  for (float side : {-1.0f, 1.0f}) {
    const float x = kCx + side * 10.0f;
    cv.Curve({x - side * 5.0f, 47.0f}, {x - side * 2.0f, 44.6f}, {x + side * 2.0f, 44.2f},
             {x + side * 5.5f, 46.0f}, brow, bw);
  }

  // Nose and smile.
  cv.Arc(kCx, 59.5f, 2.8f, kPi * 0.15f, kPi * 0.85f, crease, 1.4f);
  const ImU32 lips =
      face.female ? IM_COL32(0xC2, 0x52, 0x5A, 255) : IM_COL32(0x8E, 0x3E, 0x3A, 255);
  dl->PathArcTo(cv.P(kCx, 65.0f), 6.5f * cv.u, kPi * 0.06f, kPi * 0.94f);
  dl->PathFillConvex(lips);
  dl->AddRectFilled(cv.P(kCx - 4.4f, 66.4f), cv.P(kCx + 4.4f, 68.0f), kWhite, 0.8f * cv.u,
                    ImDrawFlags_RoundCornersBottom);

  // Glasses from middle age: round rims joined by a bridge, arms back to the ears.
  if (face.stage >= 2) {
    for (float side : {-1.0f, 1.0f}) {
      const float x = kCx + side * 10.0f;
      cv.Disc(x, 54.0f, 6.4f, IM_COL32(255, 255, 255, 40));
      dl->AddCircle(cv.P(x, 54.0f), 6.4f * cv.u, kFrame, 0, cv.W(1.3f));
      cv.Line(kCx + side * 16.4f, 53.0f, kCx + side * 23.2f, 51.5f, kFrame, 1.3f);
    }
    cv.Curve({kCx - 3.6f, 53.4f}, {kCx - 1.5f, 51.6f}, {kCx + 1.5f, 51.6f}, {kCx + 3.6f, 53.4f},
             kFrame, 1.3f);
  }
  dl->Flags = flags;
}

}  // namespace orv::desktop
