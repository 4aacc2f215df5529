/*
 * Draws small named icons as flat filled shapes and strokes on an ImGui draw list. DrawIcon looks
 * the name up in a table, builds a Pen for the requested centre and size, and runs that icon's
 * function. The function works in the pen's -1..1 space, and the pen turns each point into pixels.
 * ImGui's own fills cover simple convex shapes; outlines that may be concave go through
 * FillPolygon, which cuts them into triangles. Shapes are painted back to front, so the order of
 * calls inside an icon decides what covers what. Both DrawIcon and FillPolygon change the list's
 * flags while they work and put them back before returning.
 */
#include "desktop/Icons.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <numeric>
#include <vector>

namespace orv::desktop {

namespace {

constexpr float kPi = 3.14159265f;
constexpr ImU32 kWhite = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kBlack = IM_COL32(0, 0, 0, 255);

// Twice the signed area of the triangle o, a, b. With y pointing down it is positive when the path
// turns clockwise on screen: o (0,0), a (1,0), b (0,1) gives +1.
float Cross(ImVec2 o, ImVec2 a, ImVec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The sign is the winding of the whole polygon, +1 or -1, so one test serves both directions. The
// comparisons are strict: a point on an edge, or equal to a corner, counts as outside.
bool InTriangle(ImVec2 p, ImVec2 a, ImVec2 b, ImVec2 c, float sign) {
  return Cross(a, b, p) * sign > 0.0f && Cross(b, c, p) * sign > 0.0f &&
         Cross(c, a, p) * sign > 0.0f;
}

// Icon space runs -1..1 across the square, y down, so every icon is drawn at one scale and the
// pen turns it into pixels. `turn` tilts whatever is drawn next about `pivot` (plane, wrench,
// cards).
struct Pen {
  ImDrawList* dl;
  ImVec2 c;
  float h;  // half the icon size in pixels
  ImU32 ink;
  ImU32 accent;
  float cosT = 1.0f;
  float sinT = 0.0f;
  float turn = 0.0f;
  ImVec2 pivot = ImVec2(0.0f, 0.0f);

  // Sets the tilt rather than adding to the previous one, so Turn(0) brings the pen upright again.
  // A positive angle is clockwise on screen. Sine and cosine are kept because every later P call
  // needs them.
  void Turn(float angle, float px = 0.0f, float py = 0.0f) {
    turn = angle;
    cosT = std::cos(angle);
    sinT = std::sin(angle);
    pivot = ImVec2(px, py);
  }
  bool Turned() const { return turn != 0.0f; }

  // Rotates about the pivot first, then scales and shifts to pixels. Upright, with c at (128, 128)
  // and h = 35, the point (0.5, -1) lands on (145.5, 93).
  ImVec2 P(float x, float y) const {
    const float dx = x - pivot.x, dy = y - pivot.y;
    const float rx = pivot.x + dx * cosT - dy * sinT;
    const float ry = pivot.y + dx * sinT + dy * cosT;
    return ImVec2(c.x + rx * h, c.y + ry * h);
  }
  float L(float v) const { return v * h; }
  // Strokes are size / 12 (`times` scales that), never thinner than a pixel.
  float W(float times = 1.0f) const { return std::max(1.0f, h / 6.0f * times); }

  // Positions follow the tilt but the stroke width does not need to. An icon of size 24 has h = 12
  // and a normal stroke of 2 pixels; at times = 0.4 the result would be 0.8, so it is raised to 1.
  void Line(float x0, float y0, float x1, float y1, ImU32 col, float times = 1.0f) const {
    dl->AddLine(P(x0, y0), P(x1, y1), col, W(times));
  }
  void Stroke(std::initializer_list<ImVec2> pts, ImU32 col, float times = 1.0f) const {
    for (const ImVec2& q : pts) dl->PathLineTo(P(q.x, q.y));
    dl->PathStroke(col, ImDrawFlags_None, W(times));
  }
  // ImGui's rectangle is always upright, so a tilted pen sends four rotated corners as a quad
  // instead. That path ignores round and corners; use Card when a tilted rectangle needs rounding.
  void Box(float x0, float y0, float x1, float y1, ImU32 col, float round = 0.0f,
           ImDrawFlags corners = ImDrawFlags_RoundCornersAll) const {
    if (Turned()) {
      dl->AddQuadFilled(P(x0, y0), P(x1, y0), P(x1, y1), P(x0, y1), col);
    } else {
      dl->AddRectFilled(P(x0, y0), P(x1, y1), col, L(round), round > 0.0f ? corners : 0);
    }
  }
  // For an upright pen: it hands ImGui two opposite corners and has no branch for a tilt, unlike
  // Box.
  void Frame(float x0, float y0, float x1, float y1, ImU32 col, float round = 0.0f,
             float times = 1.0f) const {
    dl->AddRect(P(x0, y0), P(x1, y1), col, L(round), 0, W(times));
  }
  void Disc(float x, float y, float r, ImU32 col) const { dl->AddCircleFilled(P(x, y), L(r), col); }
  void Ring(float x, float y, float r, ImU32 col, float times = 1.0f) const {
    dl->AddCircle(P(x, y), L(r), col, 0, W(times));
  }
  void Tri(ImVec2 a, ImVec2 b, ImVec2 d, ImU32 col) const {
    dl->AddTriangleFilled(P(a.x, a.y), P(b.x, b.y), P(d.x, d.y), col);
  }
  // P rotates the centre, but the angles go straight to ImGui, so the tilt has to be added to them
  // here. Angles grow clockwise on screen from the right: 0 to kPi is the lower half, kPi to 2 *
  // kPi the upper half.
  void Arc(float x, float y, float r, float a0, float a1, ImU32 col, float times = 1.0f) const {
    dl->PathArcTo(P(x, y), L(r), a0 + turn, a1 + turn);
    dl->PathStroke(col, ImDrawFlags_None, W(times));
  }
  // A circle cut by the chord between the two angles; clockwise on screen for a0 < a1.
  void Segment(float x, float y, float r, float a0, float a1, ImU32 col) const {
    dl->PathArcTo(P(x, y), L(r), a0 + turn, a1 + turn);
    dl->PathFillConvex(col);
  }
  void Curve(ImVec2 a, ImVec2 b, ImVec2 d, ImVec2 e, ImU32 col, float times = 1.0f) const {
    dl->AddBezierCubic(P(a.x, a.y), P(b.x, b.y), P(d.x, d.y), P(e.x, e.y), col, W(times));
  }
  // The points may run in either direction and may form a concave outline, since FillPolygon
  // handles both. They are turned into pixels first because FillPolygon knows nothing of the pen.
  void Poly(std::initializer_list<ImVec2> pts, ImU32 col) const {
    std::vector<ImVec2> px;
    px.reserve(pts.size());
    for (const ImVec2& q : pts) px.push_back(P(q.x, q.y));
    FillPolygon(dl, px.data(), static_cast<int>(px.size()), col);
  }
  // Closed outline made of cubic pieces: start, then (c1, c2, end) triples.
  void Blob(std::initializer_list<ImVec2> pts, ImU32 col) const {
    // The list must hold at least the start point, and the last end point must repeat it. An
    // incomplete triple at the end is ignored.
    std::vector<ImVec2> px;
    const ImVec2* q = pts.begin();
    px.push_back(P(q->x, q->y));
    for (++q; pts.end() - q >= 3; q += 3) {
      // The start of each piece is the end of the one before, copied out because push_back may
      // move the vector's storage. Control points can be transformed before the curve is
      // evaluated, as rotating, scaling and shifting a cubic gives the same curve.
      const ImVec2 a = px.back(), b = P(q[0].x, q[0].y), d = P(q[1].x, q[1].y),
                   e = P(q[2].x, q[2].y);
      // Starts at 1 because t = 0 is already in the list. Each piece adds ten points, so Heart
      // with its four pieces has 41 points before the repeated one is dropped.
      for (int i = 1; i <= 10; ++i) {
        const float t = static_cast<float>(i) / 10.0f, u = 1.0f - t;
        px.push_back(
            ImVec2(u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * d.x + t * t * t * e.x,
                   u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * d.y + t * t * t * e.y));
      }
    }
    px.pop_back();  // the outline ends where it began
    FillPolygon(dl, px.data(), static_cast<int>(px.size()), col);
  }
  // Rounded rectangle that survives a turn (AddRectFilled cannot be rotated).
  void Card(float x0, float y0, float x1, float y1, float r, ImU32 col) const {
    // Centre and starting angle of each corner arc, going clockwise from the top right. Each arc
    // covers a quarter turn, and the path joins one arc to the next with the straight sides.
    // Reordering the rows would make the outline cross itself.
    const float corners[4][3] = {{x1 - r, y0 + r, -kPi / 2},
                                 {x1 - r, y1 - r, 0.0f},
                                 {x0 + r, y1 - r, kPi / 2},
                                 {x0 + r, y0 + r, kPi}};
    for (const auto& k : corners) {
      dl->PathArcTo(P(k[0], k[1]), L(r), k[2] + turn, k[2] + turn + kPi / 2, 6);
    }
    dl->PathFillConvex(col);
  }
};

// Mixes 55% of the way to white: a channel of 100 becomes 185. Alpha is mixed too, and the target
// is opaque, so a translucent colour comes out more opaque.
ImU32 Light(ImU32 c) { return MixColour(c, kWhite, 0.55f); }
ImU32 Dark(ImU32 c) { return MixColour(c, kBlack, 0.35f); }

void Dumbbell(Pen& p) {
  p.Line(-0.6f, 0.0f, 0.6f, 0.0f, p.accent, 1.3f);
  // Mirrors the weights by moving only their centres; the half widths keep their sign, so the left
  // edge stays left of the right one. For s = -1 the large plate spans -0.74 to -0.5.
  for (float s : {-1.0f, 1.0f}) {
    p.Box(s * 0.62f - 0.12f, -0.55f, s * 0.62f + 0.12f, 0.55f, p.ink, 0.08f);
    p.Box(s * 0.86f - 0.09f, -0.33f, s * 0.86f + 0.09f, 0.33f, p.ink, 0.06f);
  }
}

void Bowl(Pen& p) {
  p.Line(-0.25f, -0.05f, 0.55f, -0.9f, p.ink, 0.8f);  // chopsticks
  p.Line(0.05f, -0.05f, 0.85f, -0.72f, p.ink, 0.8f);
  p.Segment(0.0f, 0.05f, 0.6f, kPi, 2 * kPi, p.accent);  // the heap of food
  // Drawn after the chopsticks and the heap so that it hides their lower ends; the heap's flat
  // base at 0.05 lies just under the rim at 0.
  p.Segment(0.0f, 0.0f, 0.9f, 0.0f, kPi, p.ink);
  p.Box(-0.32f, 0.75f, 0.32f, 0.92f, p.ink, 0.06f);
}

void Book(Pen& p) {
  p.Poly({{-0.95f, -0.55f},
          {0.0f, -0.4f},
          {0.95f, -0.55f},
          {0.95f, 0.65f},
          {0.0f, 0.82f},
          {-0.95f, 0.65f}},
         p.ink);
  const ImU32 page = Light(p.accent);
  // The pages sit higher than the cover and stop 0.07 short of the middle, which leaves the cover
  // colour showing below them and along the spine.
  p.Poly({{-0.84f, -0.72f}, {-0.07f, -0.56f}, {-0.07f, 0.64f}, {-0.84f, 0.5f}}, page);
  p.Poly({{0.84f, -0.72f}, {0.07f, -0.56f}, {0.07f, 0.64f}, {0.84f, 0.5f}}, page);
  for (float y : {-0.28f, 0.02f, 0.32f}) {
    p.Line(-0.7f, y - 0.1f, -0.22f, y, p.accent, 0.6f);
    p.Line(0.7f, y - 0.1f, 0.22f, y, p.accent, 0.6f);
  }
}

void Scissors(Pen& p) {
  // The two blades are mirror images, so their points wind in opposite directions; FillPolygon
  // works out the winding for each.
  p.Poly({{-0.4f, 0.36f}, {-0.12f, 0.46f}, {0.3f, -0.94f}}, p.ink);
  p.Poly({{0.4f, 0.36f}, {0.12f, 0.46f}, {-0.3f, -0.94f}}, p.ink);
  p.Ring(-0.42f, 0.6f, 0.24f, p.accent, 1.2f);
  p.Ring(0.42f, 0.6f, 0.24f, p.accent, 1.2f);
  p.Disc(0.0f, 0.03f, 0.09f, p.accent);
}

void Stethoscope(Pen& p) {
  p.Curve({-0.5f, -0.78f}, {-0.55f, 0.35f}, {0.45f, 0.35f}, {0.4f, -0.78f}, p.ink);
  p.Curve({-0.04f, 0.18f}, {-0.04f, 0.95f}, {0.62f, 0.95f}, {0.62f, 0.45f}, p.ink);
  p.Disc(-0.5f, -0.8f, 0.1f, p.ink);
  p.Disc(0.4f, -0.8f, 0.1f, p.ink);
  // Covers the end of the second tube, which stops at y = 0.45, inside this disc's lower edge at
  // 0.54.
  p.Disc(0.62f, 0.3f, 0.24f, p.accent);
  p.Disc(0.62f, 0.3f, 0.1f, p.ink);
}

void Briefcase(Pen& p) {
  // A complete frame whose lower side, at -0.4, falls inside the body starting at -0.48. Both use
  // the ink colour, so just the part above reads as a handle.
  p.Frame(-0.3f, -0.75f, 0.3f, -0.4f, p.ink, 0.1f, 1.1f);
  p.Box(-0.92f, -0.48f, 0.92f, 0.75f, p.ink, 0.16f);
  p.Line(-0.92f, 0.05f, 0.92f, 0.05f, p.accent, 0.7f);
  p.Box(-0.16f, -0.06f, 0.16f, 0.18f, p.accent, 0.05f);
}

void Cap(Pen& p) {
  p.Segment(0.0f, 0.12f, 0.55f, 0.0f, kPi, Dark(p.ink));
  // The part under the board is darker than the ink, or the two would merge into one silhouette.
  p.Box(-0.55f, -0.25f, 0.55f, 0.14f, Dark(p.ink));
  p.Poly({{0.0f, -0.8f}, {0.98f, -0.38f}, {0.0f, 0.04f}, {-0.98f, -0.38f}}, p.ink);
  p.Stroke({{0.0f, -0.38f}, {0.72f, -0.28f}, {0.72f, 0.3f}}, p.accent, 0.7f);
  p.Box(0.62f, 0.25f, 0.82f, 0.55f, p.accent, 0.04f);
  p.Disc(0.0f, -0.38f, 0.1f, p.accent);
}

void House(Pen& p) {
  p.Box(0.42f, -0.82f, 0.64f, -0.3f, p.accent);  // chimney, behind the roof
  p.Box(-0.7f, -0.12f, 0.7f, 0.85f, p.ink);
  // Covers the foot of the chimney and the top of the walls. At x = 0.64 the roof's edge is at
  // about -0.32, just above the chimney's base at -0.3, so moving either one can expose that base.
  p.Tri({0.0f, -0.92f}, {0.98f, 0.0f}, {-0.98f, 0.0f}, p.accent);
  p.Box(-0.17f, 0.3f, 0.17f, 0.85f, p.accent, 0.06f, ImDrawFlags_RoundCornersTop);
  p.Box(0.3f, 0.15f, 0.55f, 0.4f, Light(p.accent), 0.04f);
}

void Car(Pen& p) {
  // The cabin reaches down to -0.05, past the top of the body at -0.12, so no gap shows between
  // them.
  p.Poly({{-0.6f, -0.05f}, {-0.36f, -0.55f}, {0.34f, -0.55f}, {0.62f, -0.05f}}, p.ink);
  p.Box(-0.95f, -0.12f, 0.95f, 0.45f, p.ink, 0.2f);
  const ImU32 glass = Light(p.accent);
  p.Poly({{-0.45f, -0.12f}, {-0.29f, -0.44f}, {-0.05f, -0.44f}, {-0.05f, -0.12f}}, glass);
  p.Poly({{0.05f, -0.12f}, {0.05f, -0.44f}, {0.27f, -0.44f}, {0.46f, -0.12f}}, glass);
  p.Box(0.76f, 0.0f, 0.95f, 0.12f, p.accent, 0.04f);
  for (float x : {-0.52f, 0.52f}) {
    p.Disc(x, 0.45f, 0.3f, Dark(p.ink));
    p.Disc(x, 0.45f, 0.12f, p.accent);
  }
}

void Boat(Pen& p) {
  p.Line(0.0f, 0.4f, 0.0f, -0.92f, p.ink, 0.6f);
  p.Tri({0.1f, -0.88f}, {0.1f, 0.22f}, {0.8f, 0.22f}, p.accent);
  p.Tri({-0.1f, -0.6f}, {-0.1f, 0.22f}, {-0.62f, 0.22f}, Light(p.accent));
  p.Poly({{-0.92f, 0.34f}, {0.92f, 0.34f}, {0.62f, 0.72f}, {-0.62f, 0.72f}}, p.ink);
  p.Curve({-0.9f, 0.9f}, {-0.5f, 0.75f}, {-0.3f, 1.0f}, {0.0f, 0.88f}, p.accent, 0.6f);
  // Starts at (0, 0.88), where the previous curve ends, to make one continuous wave.
  p.Curve({0.0f, 0.88f}, {0.3f, 0.75f}, {0.5f, 1.0f}, {0.9f, 0.88f}, p.accent, 0.6f);
}

void Plane(Pen& p) {
  // The outline below is given nose up; an eighth of a turn points it to the upper right. The tilt
  // is left on at the end, which does not reach other icons because DrawIcon makes a new pen for
  // each call.
  p.Turn(kPi / 4);
  p.Poly({{0.0f, -0.98f},
          {0.11f, -0.84f},
          {0.12f, -0.3f},
          {0.92f, 0.12f},
          {0.92f, 0.28f},
          {0.12f, 0.08f},
          {0.1f, 0.56f},
          {0.38f, 0.76f},
          {0.38f, 0.88f},
          {0.0f, 0.8f},
          {-0.38f, 0.88f},
          {-0.38f, 0.76f},
          {-0.1f, 0.56f},
          {-0.12f, 0.08f},
          {-0.92f, 0.28f},
          {-0.92f, 0.12f},
          {-0.12f, -0.3f},
          {-0.11f, -0.84f}},
         p.ink);
  p.Box(-0.05f, -0.78f, 0.05f, -0.55f, p.accent);
}

void Cup(Pen& p) {
  // Centred on the cup's right edge at x = 0.42 and drawn first, so the body hides the left half
  // and the right half becomes the handle.
  p.Ring(0.42f, 0.02f, 0.22f, p.ink, 1.1f);
  p.Box(-0.65f, -0.32f, 0.42f, 0.52f, p.ink, 0.3f, ImDrawFlags_RoundCornersBottom);
  p.Box(-0.88f, 0.6f, 0.72f, 0.76f, p.accent, 0.08f);
  p.Curve({-0.35f, -0.45f}, {-0.55f, -0.6f}, {-0.15f, -0.75f}, {-0.35f, -0.95f}, p.accent, 0.7f);
  p.Curve({0.1f, -0.45f}, {-0.1f, -0.6f}, {0.3f, -0.75f}, {0.1f, -0.95f}, p.accent, 0.7f);
}

void Plate(Pen& p) {
  p.Disc(0.0f, 0.0f, 0.56f, p.ink);
  p.Disc(0.0f, 0.0f, 0.38f, Light(p.accent));
  // Fork on the left, knife on the right, as laid at a table.
  for (float x : {-0.92f, -0.8f, -0.68f}) p.Line(x, -0.8f, x, -0.42f, p.accent, 0.5f);
  p.Box(-0.95f, -0.46f, -0.65f, -0.3f, p.accent, 0.06f, ImDrawFlags_RoundCornersBottom);
  p.Line(-0.8f, -0.35f, -0.8f, 0.82f, p.accent, 0.9f);
  p.Box(0.72f, -0.82f, 0.9f, 0.05f, p.accent, 0.12f, ImDrawFlags_RoundCornersTopRight);
  p.Line(0.8f, 0.0f, 0.8f, 0.82f, p.accent, 0.9f);
}

void Bed(Pen& p) {
  p.Box(-0.95f, -0.62f, -0.78f, 0.78f, p.ink, 0.06f);
  p.Box(0.8f, 0.3f, 0.95f, 0.78f, p.ink, 0.04f);
  p.Box(-0.85f, 0.05f, 0.95f, 0.45f, p.ink, 0.06f);
  p.Box(-0.72f, -0.3f, -0.3f, 0.05f, Light(p.accent), 0.12f);
  p.Box(-0.22f, -0.18f, 0.95f, 0.22f, p.accent, 0.14f, ImDrawFlags_RoundCornersTopLeft);
}

void Disco(Pen& p) {
  const float cy = 0.12f, r = 0.7f;
  p.Line(0.0f, -0.98f, 0.0f, cy - r, p.ink, 0.5f);
  p.Disc(0.0f, cy, r, p.accent);
  // Mirror tiles: a grid of chords across the ball.
  for (float d : {-0.45f, -0.15f, 0.15f, 0.45f}) {
    // Half the length of a chord at distance d from the centre: about 0.68 for 0.15 and 0.54 for
    // 0.45. Each d must stay within r or the square root has no real result. The same length
    // serves rows and columns, as the grid is symmetric.
    const float half = std::sqrt(r * r - d * d);
    p.Line(-half, cy + d, half, cy + d, p.ink, 0.4f);
    p.Line(d, cy - half, d, cy + half, p.ink, 0.4f);
  }
  // One tile of the grid, between the lines at -0.45 and -0.15 both ways, painted lighter as a
  // glint. Its outer corner is about 0.64 from the centre, still inside the ball's 0.7.
  p.Box(-0.45f, cy - 0.45f, -0.15f, cy - 0.15f, Light(p.accent));
  p.Poly({{0.72f, -0.92f},
          {0.78f, -0.72f},
          {0.98f, -0.66f},
          {0.78f, -0.6f},
          {0.72f, -0.4f},
          {0.66f, -0.6f},
          {0.46f, -0.66f},
          {0.66f, -0.72f}},
         p.ink);
}

void Mask(Pen& p) {
  // A theatre mask, smiling.
  p.Blob({{-0.82f, -0.72f},
          {-0.3f, -0.92f},
          {0.3f, -0.92f},
          {0.82f, -0.72f},
          {0.9f, 0.1f},
          {0.5f, 0.9f},
          {0.0f, 0.92f},
          {-0.5f, 0.9f},
          {-0.9f, 0.1f},
          {-0.82f, -0.72f}},
         p.ink);
  // Upper half circles make arched eyes, while the mouth below fills a lower half circle.
  p.Arc(-0.36f, -0.16f, 0.17f, kPi, 2 * kPi, p.accent, 1.1f);
  p.Arc(0.36f, -0.16f, 0.17f, kPi, 2 * kPi, p.accent, 1.1f);
  p.Segment(0.0f, 0.25f, 0.38f, 0.0f, kPi, p.accent);
}

// Also the small heart on the playing card and the shopping bag.
void Heart(Pen& p, float x, float y, float s, ImU32 col) {
  // Shifts and scales the unit shape into icon space. The points still pass through the pen inside
  // Blob, so the heart tilts with the card it is drawn on. The outline starts and ends at the
  // bottom tip, (0, 0.88).
  auto q = [&](float a, float b) { return ImVec2(x + a * s, y + b * s); };
  p.Blob({q(0.0f, 0.88f), q(-0.35f, 0.58f), q(-0.95f, 0.18f), q(-0.92f, -0.32f), q(-0.88f, -0.85f),
          q(-0.22f, -0.98f), q(0.0f, -0.5f), q(0.22f, -0.98f), q(0.88f, -0.85f), q(0.92f, -0.32f),
          q(0.95f, 0.18f), q(0.35f, 0.58f), q(0.0f, 0.88f)},
         col);
}

void HeartIcon(Pen& p) {
  Heart(p, 0.0f, 0.0f, 1.0f, p.ink);
  p.Arc(-0.45f, -0.3f, 0.28f, kPi * 1.05f, kPi * 1.45f, Light(p.ink), 0.9f);
}

// The gifts beside the book and the car: a game pad, earphones, a gift card, a ring.
void Gamepad(Pen& p) {
  p.Box(-0.95f, -0.45f, 0.95f, 0.5f, p.ink, 0.4f);
  p.Line(-0.62f, 0.02f, -0.22f, 0.02f, p.accent, 1.1f);
  p.Line(-0.42f, -0.18f, -0.42f, 0.22f, p.accent, 1.1f);
  p.Disc(0.35f, -0.08f, 0.12f, p.accent);
  p.Disc(0.6f, 0.14f, 0.12f, Light(p.accent));
}

void Earphones(Pen& p) {
  p.Arc(0.0f, 0.1f, 0.72f, kPi, kPi * 2.0f, p.ink, 1.2f);
  // The cups are drawn over the band's ends, which come down at x = -0.72 and 0.72, y = 0.1,
  // inside the two boxes.
  p.Box(-0.92f, 0.0f, -0.5f, 0.7f, p.ink, 0.16f);
  p.Box(0.5f, 0.0f, 0.92f, 0.7f, p.ink, 0.16f);
  p.Box(-0.84f, 0.1f, -0.58f, 0.6f, p.accent, 0.1f);
  p.Box(0.58f, 0.1f, 0.84f, 0.6f, p.accent, 0.1f);
}

void GiftCard(Pen& p) {
  p.Box(-0.95f, -0.6f, 0.95f, 0.6f, p.ink, 0.14f);
  p.Box(-0.25f, -0.6f, -0.05f, 0.6f, p.accent, 0.0f);
  p.Box(-0.95f, -0.1f, 0.95f, 0.1f, p.accent, 0.0f);
  // The loops sit either side of x = -0.15, the middle of the upright ribbon, and move with it if
  // the ribbon is shifted.
  p.Ring(-0.3f, -0.25f, 0.16f, Light(p.accent), 0.8f);
  p.Ring(0.0f, -0.25f, 0.16f, Light(p.accent), 0.8f);
}

void Ring(Pen& p) {
  // This is the pen's circle outline, not a call to the function of the same name around it.
  p.Ring(0.0f, 0.3f, 0.56f, p.ink, 1.4f);
  p.Poly({{-0.3f, -0.55f}, {0.0f, -0.95f}, {0.3f, -0.55f}, {0.0f, -0.3f}}, p.accent);
  p.Poly({{-0.12f, -0.6f}, {0.0f, -0.8f}, {0.12f, -0.6f}, {0.0f, -0.45f}}, Light(p.accent));
}

void Cards(Pen& p) {
  // Each card has its own tilt: the back one leans left by 0.3 radians, and the next Turn replaces
  // that with a lean to the right.
  p.Turn(-0.3f, -0.1f, 0.2f);
  p.Card(-0.6f, -0.75f, 0.3f, 0.75f, 0.12f, p.accent);
  p.Turn(0.25f, 0.2f, 0.2f);
  p.Card(-0.25f, -0.7f, 0.65f, 0.8f, 0.12f, p.ink);
  // Placed at the middle of the front card and drawn before the tilt is cleared, so it leans with
  // the card.
  Heart(p, 0.2f, 0.05f, 0.3f, p.accent);
  p.Turn(0.0f);
}

void Coin(Pen& p) {
  p.Disc(0.0f, 0.0f, 0.88f, p.ink);
  p.Ring(0.0f, 0.0f, 0.64f, p.accent, 0.6f);
  std::vector<ImVec2> star;
  for (int i = 0; i < 10; ++i) {
    // Ten points 36 degrees apart, starting at the top and switching between the outer radius 0.42
    // and the inner 0.18, give a five-pointed star. They go to FillPolygon directly because Poly
    // takes a written-out list.
    const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
    const float r = (i % 2 == 0) ? 0.42f : 0.18f;
    star.push_back(p.P(r * std::cos(a), r * std::sin(a)));
  }
  FillPolygon(p.dl, star.data(), static_cast<int>(star.size()), p.accent);
}

void Calendar(Pen& p) {
  p.Box(-0.82f, -0.68f, 0.82f, 0.86f, p.ink, 0.16f);
  p.Box(-0.82f, -0.68f, 0.82f, -0.25f, p.accent, 0.16f, ImDrawFlags_RoundCornersTop);
  p.Line(-0.4f, -0.92f, -0.4f, -0.5f, p.ink, 1.0f);
  p.Line(0.4f, -0.92f, 0.4f, -0.5f, p.ink, 1.0f);
  const ImU32 day = Light(p.accent);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const float x = -0.5f + static_cast<float>(col) * 0.38f;
      const float y = -0.05f + static_cast<float>(row) * 0.3f;
      // The middle day of the nine is picked out in the accent colour.
      p.Box(x - 0.1f, y - 0.09f, x + 0.1f, y + 0.09f, (row == 1 && col == 1) ? p.accent : day,
            0.03f);
    }
  }
}

void Clock(Pen& p) {
  p.Ring(0.0f, 0.0f, 0.84f, p.ink, 1.1f);
  // The longer hand points up and the shorter one right, so the clock reads three.
  p.Line(0.0f, 0.0f, 0.0f, -0.5f, p.ink, 1.1f);
  p.Line(0.0f, 0.0f, 0.42f, 0.0f, p.ink, 1.1f);
}

void Person(Pen& p) {
  p.Disc(0.0f, -0.42f, 0.38f, p.ink);
  // The shoulders' top is at 0.14 and the head's lower edge at -0.04, which keeps a clear gap
  // between them.
  p.Segment(0.0f, 0.92f, 0.78f, kPi, 2 * kPi, p.ink);
}

void Gear(Pen& p) {
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * kPi / 4, ca = std::cos(a), sa = std::sin(a);
    // Takes a distance outward along the tooth and an offset across it. For i = 2 the tooth points
    // down, and at(0.92, 0.14) gives (-0.14, 0.92).
    auto at = [&](float r, float side) { return ImVec2(r * ca - side * sa, r * sa + side * ca); };
    const ImVec2 q0 = at(0.5f, -0.2f), q1 = at(0.92f, -0.14f), q2 = at(0.92f, 0.14f),
                 q3 = at(0.5f, 0.2f);
    p.dl->AddQuadFilled(p.P(q0.x, q0.y), p.P(q1.x, q1.y), p.P(q2.x, q2.y), p.P(q3.x, q3.y), p.ink);
  }
  // Covers the roots of the teeth, which begin at 0.5, well inside this radius. The hub drawn next
  // is a disc in the accent colour, not a hole.
  p.Disc(0.0f, 0.0f, 0.68f, p.ink);
  p.Disc(0.0f, 0.0f, 0.28f, p.accent);
}

void Pause(Pen& p) {
  p.Box(-0.52f, -0.72f, -0.16f, 0.72f, p.ink, 0.1f);
  p.Box(0.16f, -0.72f, 0.52f, 0.72f, p.ink, 0.1f);
}

void Play(Pen& p) { p.Tri({-0.45f, -0.78f}, {0.8f, 0.0f}, {-0.45f, 0.78f}, p.ink); }

void Hospitality(Pen& p) {
  p.Disc(0.0f, -0.5f, 0.13f, p.ink);
  p.Segment(0.0f, 0.36f, 0.78f, kPi, 2 * kPi, p.ink);
  p.Arc(0.0f, 0.36f, 0.56f, kPi * 1.12f, kPi * 1.35f, Light(p.ink), 0.8f);
  p.Box(-0.96f, 0.38f, 0.96f, 0.56f, p.accent, 0.08f);
}

void Finance(Pen& p) {
  p.Box(-0.85f, 0.42f, -0.5f, 0.88f, p.ink, 0.05f);
  p.Box(-0.3f, 0.12f, 0.05f, 0.88f, p.ink, 0.05f);
  p.Box(0.25f, -0.18f, 0.6f, 0.88f, p.ink, 0.05f);
  p.Stroke({{-0.9f, 0.05f}, {-0.4f, -0.35f}, {0.0f, -0.15f}, {0.62f, -0.72f}}, p.accent, 0.9f);
  // The arrowhead lies over the end of the line at (0.62, -0.72), so the two must move together.
  p.Tri({0.86f, -0.92f}, {0.74f, -0.45f}, {0.42f, -0.76f}, p.accent);
}

void Medical(Pen& p) {
  p.Box(-0.86f, -0.86f, 0.86f, 0.86f, p.ink, 0.26f);
  p.Box(-0.17f, -0.58f, 0.17f, 0.58f, p.accent, 0.05f);
  p.Box(-0.58f, -0.17f, 0.58f, 0.17f, p.accent, 0.05f);
}

void Education(Pen& p) {
  p.Line(0.0f, -0.45f, 0.1f, -0.86f, Dark(p.ink), 0.7f);
  p.Blob({{0.12f, -0.6f},
          {0.25f, -0.95f},
          {0.55f, -0.95f},
          {0.66f, -0.88f},
          {0.55f, -0.6f},
          {0.3f, -0.52f},
          {0.12f, -0.6f}},
         p.accent);
  p.Blob({{0.0f, -0.42f},
          {0.35f, -0.66f},
          {0.9f, -0.56f},
          {0.86f, 0.04f},
          {0.82f, 0.6f},
          {0.42f, 0.96f},
          {0.16f, 0.86f},
          {0.06f, 0.82f},
          {-0.06f, 0.82f},
          {-0.16f, 0.86f},
          {-0.42f, 0.96f},
          {-0.82f, 0.6f},
          {-0.86f, 0.04f},
          {-0.9f, -0.56f},
          {-0.35f, -0.66f},
          {0.0f, -0.42f}},
         p.ink);
  p.Arc(-0.35f, 0.05f, 0.38f, kPi * 1.0f, kPi * 1.3f, Light(p.ink), 0.9f);
}

void Engineering(Pen& p) {
  // An open-ended spanner, leaning the way it is held.
  p.Turn(kPi / 4);
  p.Box(-0.15f, -0.3f, 0.15f, 0.95f, p.ink);
  const float cy = -0.5f, r = 0.38f, jaw = 0.14f;
  // Half the angle of the gap in the head, chosen so that the arc's ends lie at x = 0.14 and
  // -0.14, level with the jaw's sides. Here asin(0.14 / 0.38) is about 21.6 degrees. The jaw must
  // be narrower than r for this to exist.
  const float open = std::asin(jaw / r);
  std::vector<ImVec2> head;
  for (int i = 0; i <= 16; ++i) {
    // Runs clockwise from just right of the top to just left of it, leaving the gap open.
    const float a = -kPi / 2 + open + (2 * kPi - 2 * open) * static_cast<float>(i) / 16.0f;
    head.push_back(p.P(r * std::cos(a), cy + r * std::sin(a)));
  }
  // The arc ends on the left, so the left inner corner must come first; swapped, the outline would
  // cross itself.
  head.push_back(p.P(-jaw, cy + 0.02f));
  head.push_back(p.P(jaw, cy + 0.02f));
  FillPolygon(p.dl, head.data(), static_cast<int>(head.size()), p.ink);
  p.Disc(0.0f, 0.74f, 0.08f, p.accent);
  p.Turn(0.0f);
}

void Development(Pen& p) {
  p.Stroke({{-0.35f, -0.6f}, {-0.9f, 0.0f}, {-0.35f, 0.6f}}, p.ink, 1.5f);
  p.Stroke({{0.35f, -0.6f}, {0.9f, 0.0f}, {0.35f, 0.6f}}, p.ink, 1.5f);
  p.Line(0.18f, -0.78f, -0.18f, 0.78f, p.accent, 1.4f);
}

void Sales(Pen& p) {
  p.Arc(0.0f, -0.32f, 0.34f, kPi, 2 * kPi, p.ink, 1.1f);
  p.Line(-0.34f, -0.32f, -0.34f, -0.2f, p.ink, 1.1f);
  p.Line(0.34f, -0.32f, 0.34f, -0.2f, p.ink, 1.1f);
  p.Poly({{-0.72f, -0.3f}, {0.72f, -0.3f}, {0.84f, 0.88f}, {-0.84f, 0.88f}}, p.ink);
  p.Disc(-0.34f, -0.08f, 0.09f, p.accent);
  p.Disc(0.34f, -0.08f, 0.09f, p.accent);
  Heart(p, 0.0f, 0.36f, 0.3f, p.accent);
}

void Crime(Pen& p) {
  // The burglar's eye mask, ties trailing.
  p.Curve({-0.82f, -0.05f}, {-0.95f, 0.1f}, {-0.95f, 0.4f}, {-0.8f, 0.6f}, p.accent, 0.8f);
  p.Curve({0.82f, -0.05f}, {0.95f, 0.1f}, {0.95f, 0.4f}, {0.8f, 0.6f}, p.accent, 0.8f);
  p.Blob({{-0.9f, -0.15f},
          {-0.6f, -0.55f},
          {-0.2f, -0.45f},
          {0.0f, -0.3f},
          {0.2f, -0.45f},
          {0.6f, -0.55f},
          {0.9f, -0.15f},
          {0.85f, 0.3f},
          {0.5f, 0.5f},
          {0.14f, 0.3f},
          {0.05f, 0.22f},
          {-0.05f, 0.22f},
          {-0.14f, 0.3f},
          {-0.5f, 0.5f},
          {-0.85f, 0.3f},
          {-0.9f, -0.15f}},
         p.ink);
  for (float s : {-1.0f, 1.0f}) {
    // An ellipse built by hand, since the pen's arcs are circular. Sixteen steps of 22.5 degrees
    // close the loop without repeating the first point. The sign moves just the centre, so both
    // eyes wind the same way.
    for (int i = 0; i < 16; ++i) {
      const float a = static_cast<float>(i) * kPi / 8;
      p.dl->PathLineTo(p.P(s * 0.45f + 0.2f * std::cos(a), -0.04f + 0.13f * std::sin(a)));
    }
    p.dl->PathFillConvex(p.accent);
  }
}

struct Entry {
  std::string_view name;
  void (*draw)(Pen&);
};

// An icon can be drawn once it has a row here. Names must be unique, as the search returns the
// first match, and the prefix "field/" is simply part of the name.
constexpr Entry kIcons[] = {
    {"dumbbell", Dumbbell},
    {"bowl", Bowl},
    {"book", Book},
    {"scissors", Scissors},
    {"stethoscope", Stethoscope},
    {"briefcase", Briefcase},
    {"cap", Cap},
    {"house", House},
    {"car", Car},
    {"boat", Boat},
    {"plane", Plane},
    {"cup", Cup},
    {"plate", Plate},
    {"bed", Bed},
    {"disco", Disco},
    {"mask", Mask},
    {"cards", Cards},
    {"heart", HeartIcon},
    {"gamepad", Gamepad},
    {"earphones", Earphones},
    {"giftcard", GiftCard},
    {"ring", Ring},
    {"coin", Coin},
    {"calendar", Calendar},
    {"clock", Clock},
    {"person", Person},
    {"gear", Gear},
    {"pause", Pause},
    {"play", Play},
    {"field/hospitality", Hospitality},
    {"field/finance", Finance},
    {"field/medical", Medical},
    {"field/education", Education},
    {"field/engineering", Engineering},
    {"field/development", Development},
    {"field/sales", Sales},
    {"field/crime", Crime},
};

// Matches the whole name, including case. The result points into the constant table, so it stays
// valid for the life of the program.
const Entry* Find(std::string_view name) {
  for (const Entry& e : kIcons) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

}  // namespace

// Treats the four bytes alike, alpha included, so the channel order does not matter. Keep t
// between 0 (gives a) and 1 (gives b). Results over 255 are capped so that they cannot spill into
// the next channel.
ImU32 MixColour(ImU32 a, ImU32 b, float t) {
  ImU32 out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const float ca = static_cast<float>((a >> shift) & 0xFF);
    const float cb = static_cast<float>((b >> shift) & 0xFF);
    const auto v = static_cast<ImU32>(std::lround(ca + (cb - ca) * t));
    out |= std::min<ImU32>(v, 255u) << shift;
  }
  return out;
}

// Expects pixel positions of an outline that does not cross itself, without the first point
// repeated at the end. Fewer than three points draw nothing.
void FillPolygon(ImDrawList* dl, const ImVec2* points, int count, ImU32 col) {
  if (count < 3) return;
  float area = 0.0f;
  // Adds up twice the signed area; its sign tells which way the outline runs, and the tests below
  // multiply by it so that either direction works.
  for (int i = 0; i < count; ++i) area += Cross(ImVec2(0, 0), points[i], points[(i + 1) % count]);
  const float sign = area < 0.0f ? -1.0f : 1.0f;

  // Ear clipping. The triangles go in without anti-aliasing, or their shared edges would show
  // as faint seams; the outline drawn afterwards gives the smooth edge instead.
  std::vector<int> left(static_cast<size_t>(count));
  std::iota(left.begin(), left.end(), 0);
  const ImDrawListFlags flags = dl->Flags;
  dl->Flags &= ~ImDrawListFlags_AntiAliasedFill;
  size_t i = 0;
  size_t misses = 0;
  // A successful cut resets misses, so reaching left.size() means a full lap found no ear. Without
  // that limit a crossed outline could loop for ever.
  while (left.size() > 3 && misses < left.size()) {
    const size_t n = left.size();
    const size_t before = (i + n - 1) % n, after = (i + 1) % n;
    const ImVec2 a = points[left[before]], b = points[left[i]], c = points[left[after]];
    // A corner is a candidate if it does not bend inward. Zero is accepted so that a point on a
    // straight side is removed with a flat triangle instead of blocking progress.
    bool ear = Cross(a, b, c) * sign >= 0.0f;
    for (size_t k = 0; ear && k < n; ++k) {
      if (k == i || k == before || k == after) continue;
      // Another remaining point inside the triangle means that cutting here would fill area
      // outside the outline.
      if (InTriangle(points[left[k]], a, b, c, sign)) ear = false;
    }
    if (ear) {
      dl->AddTriangleFilled(a, b, c, col);
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      misses = 0;
      // After the erase, i already names the next corner; it needs wrapping just when the last one
      // was removed.
      if (i >= left.size()) i = 0;
    } else {
      i = (i + 1) % n;
      ++misses;
    }
  }
  // Whatever is left (normally one triangle) goes in as a fan.
  for (size_t k = 1; k + 1 < left.size(); ++k) {
    dl->AddTriangleFilled(points[left[0]], points[left[k]], points[left[k + 1]], col);
  }
  // Must come before the edge lines and on the way out, as the flags belong to the caller's list.
  dl->Flags = flags;
  // Edge by edge: a joined outline would grow mitre spikes at sharp corners (blade tips).
  for (int k = 0; k < count; ++k) dl->AddLine(points[k], points[(k + 1) % count], col, 1.0f);
}

// Uses the same lookup as DrawIcon, so for a non-null draw list the two agree on which names
// exist.
bool HasIcon(std::string_view name) { return Find(name) != nullptr; }

bool DrawIcon(ImDrawList* dl, std::string_view name, ImVec2 centre, float size, ImU32 ink,
              ImU32 accent) {
  const Entry* e = Find(name);
  // Returns before the flags are touched, so an unknown name or a null list leaves everything
  // unchanged and the caller can draw something else.
  if (e == nullptr || dl == nullptr) return false;
  // Thin lines would otherwise sample a texture baked into the font atlas, which the software
  // renderer (headless screenshots) gets wrong; plain geometry looks the same everywhere.
  const ImDrawListFlags flags = dl->Flags;
  dl->Flags &= ~ImDrawListFlags_AntiAliasedLinesUseTex;
  // Fills the pen's first five fields in order, so their order in Pen matters. The tilt keeps its
  // defaults, and each icon starts upright.
  Pen pen{dl, centre, size * 0.5f, ink, accent};
  e->draw(pen);
  dl->Flags = flags;
  return true;
}

}  // namespace orv::desktop
