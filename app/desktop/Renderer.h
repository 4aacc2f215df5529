#pragma once

#include <imgui.h>

#include <cfloat>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/DesignData.h"
#include "desktop/CanvasFit.h"
#include "desktop/InputWatch.h"
#include "engine/ui/Widget.h"

namespace orv::desktop {

// Draws the visible screens of the UI tree with Dear ImGui and hands clicks, text and
// slider moves back to the widgets. Holds no game state: what it keeps is only how things
// look (fonts, eased bar values, the age of a toast, the keyboard focus).
class Renderer {
 public:
  explicit Renderer(const DesignData& data) : data_(data) {}

  // Canvas scale for a drawable of this many pixels (logical canvas fitted into it) and the
  // player's zoom (see CanvasScale).
  static float ScaleFor(float pixelsWide, float pixelsHigh, float zoom = 1.0f);
  // Builds the fonts and sizes for a scale; true when they changed (the caller then
  // rebuilds the font texture). Call between frames.
  bool SetScale(float scale);
  float Scale() const { return scale_; }
  // Drawable pixels per window coordinate; automation turns drawn places into mouse events.
  void SetPixelRatio(float r) { pixelRatio_ = r > 0.0f ? r : 1.0f; }
  float PixelRatio() const { return pixelRatio_; }

  // A hash of everything a frame's draw data would put on the screen: equal fingerprints
  // draw equal pictures, so a frame that changes nothing need not be drawn again.
  static std::uint64_t Fingerprint(const ImDrawData& data);

  // Inside an ImGui frame: draws the canvas letterboxed into a display of this size.
  void Draw(ui::Root& root, ImVec2 display);

  // Where a widget was drawn in the last frame (centre, in display pixels); false if not.
  bool Where(const ui::Widget* w, ImVec2& centre) const;
  // The box it was drawn in, in display pixels; false if it was not drawn.
  bool Box(const ui::Widget* w, ImVec2& min, ImVec2& max) const;
  // The canvas of the last frame, in display pixels.
  ImVec2 CanvasMin() const { return canvasMin_; }
  ImVec2 CanvasMax() const { return canvasMax_; }
  // Scrolls the widget into view during the next frame (automation clicks what it can see).
  void ScrollTo(const ui::Widget* w) { scrollTo_ = w; }
  // Why a press (press) or a finger or the wheel (not press) cannot be put on w at all: it is
  // hidden, or (to be pressed) disabled or a widget that takes no press; empty when it can.
  static std::string Refusal(const ui::Widget& w, bool press);
  // After a frame drawn with the pointer at `at` (display pixels): empty when the interface
  // library's own hit-testing found the pointer on w there, else why not (outside the canvas,
  // a dialog or overlay over it, scrolled out of its panel's view, another widget over it).
  std::string Reached(const ui::Widget& w, ImVec2 at) const;
  // Brings the pointer onto a widget as a player would before pressing it (or putting a
  // finger or the wheel on it): Refusal first; its panel scrolls it into view (frame() draws
  // a frame), the pointer moves to its centre (pointTo, display pixels), and the frame drawn
  // there must find the pointer on it (Reached). Empty with the place in `at`, or why not.
  std::string Aim(const ui::Widget& w, bool press, const std::function<void()>& frame,
                  const std::function<void(ImVec2)>& pointTo, ImVec2& at);
  // A drag on the panel: moves its content by this many display pixels.
  void ScrollBy(float pixels) { dragScroll_ += pixels; }

  // Keyboard focus over the buttons that can be pressed now (those of the top dialog when
  // one is open): step +1 / -1 moves it, wrapping; PressFocused presses it.
  void MoveFocus(int step);
  bool PressFocused();
  const ui::Widget* Focused() const { return focused_; }

  // The steering keys held (-1, 0 or 1 per axis), handed to the joystick drawn next.
  void SetSteering(int x, int y) {
    steerX_ = x;
    steerY_ = y;
  }
  // A joystick is being held: a press that moves is the thumb's, not a scroll of the panel.
  bool HoldsPointer() const { return holding_; }

  // Told of every press, edit and thumb as it lands (null: nobody listens).
  void Watch(InputWatch* watch) { watch_ = watch; }

 private:
  struct Context {
    bool onCard = false;  // text colours of a card, not of the background
    bool dialog = false;
    bool centred = false;     // lines of text centred (the start panel)
    float titleInset = 0.0f;  // room kept right of a title for the card's picture
    bool choices = false;     // a row of buttons one of which is chosen
  };

  // Returns the height it took from the top of the canvas.
  float DrawStatusBar(ui::Screen& bar, ImVec2 origin, float width);
  void DrawTabBar(ui::Screen& tabs, ImVec2 origin, float width, float height);
  void DrawPanel(ui::Screen& panel, ImVec2 origin, ImVec2 size);
  // fade below 1: a dialog that has just closed, fading out, taking no input.
  void DrawDialog(ui::Screen& s, ImVec2 origin, ImVec2 canvas, bool top, float fade = 1.0f);
  void DrawOverlay(ui::Screen& s, ImVec2 origin, ImVec2 canvas);
  void DrawSplash(ui::Screen& panel, ImVec2 origin, ImVec2 canvas);
  void DrawMark(ImDrawList* dl, ImVec2 centre);
  void DrawToasts(ui::Screen& s, ImVec2 origin, float width, float top);

  // Draws a widget at the cursor within `width` pixels and moves the cursor below it.
  void DrawWidget(ui::Widget& w, float width);
  // Scrolls the current window so that the span from top to bottom (screen y) can be seen.
  void BringIntoView(float top, float bottom);
  void DrawStack(ui::Widget& w, float width);
  // A virtual list: only the rows in view (and a margin) are bound and drawn; the rest is
  // room, at the rows' measured or estimated heights, that the panel scrolls over.
  void DrawVirtualList(ui::List& list, float width);
  void DrawRow(ui::Widget& w, float width);
  void DrawGrid(ui::Widget& w, float width);
  void DrawPills(const std::vector<ui::Widget*>& pills, float width);
  void DrawCard(ui::Widget& w, float width);
  void DrawLabel(ui::Label& l, float width);
  void DrawButton(ui::Button& b, float width, bool tile);
  void DrawBar(ui::Slider& s, float width, float height);
  // A stat bar under its caption, with its trend when it has one.
  void DrawStatRow(ui::Label& caption, ui::Slider& bar, float width);
  void DrawScaleSetting(ui::Widget& w, float width);
  void DrawImage(ui::Image& im, float width);
  void DrawScene(ui::Scene& scene, float width);
  void DrawJoystick(ui::Joystick& stick, float width);
  void DrawFace(const std::string& sprite, ImVec2 topLeft, float size);
  void Remember(const ui::Widget& w);
  ImFont* FontOf(ui::TextStyle s) const;
  float AvatarSize() const;
  float BadgeWidth(const std::string& sprite) const;
  float Px(float logical) const { return logical * scale_; }

  const DesignData& data_;
  float scale_ = 0.0f;
  float pixelRatio_ = 1.0f;
  ImFont* body_ = nullptr;
  ImFont* caption_ = nullptr;
  ImFont* title_ = nullptr;
  ImFont* balance_ = nullptr;
  ImFont* strong_ = nullptr;
  // The bytes of a font file, read on first use and kept for every rebuild of the atlas
  // (which only borrows them); empty when the file could not be read.
  struct FontFile {
    bool read = false;
    std::vector<char> bytes;
  };
  FontFile regularFile_;
  FontFile boldFile_;
  ImGuiStyle baseStyle_;
  bool haveBaseStyle_ = false;

  Context ctx_;
  struct Placed {
    ImVec2 min, max;
    ImVec2 clipMin{-FLT_MAX, -FLT_MAX}, clipMax{FLT_MAX, FLT_MAX};  // the view it lies in
  };
  std::map<const ui::Widget*, Placed> drawn_;
  ImVec2 canvasMin_{0, 0}, canvasMax_{0, 0}, display_{0, 0};
  // What the pointer was over in the last frame, as the interface library found it: the
  // widgets under it (outermost first) and the dialog or overlay whose window it was in
  // (null: the canvas itself).
  std::vector<const ui::Widget*> underPointer_;
  const ui::Screen* pointerScreen_ = nullptr;
  // Notes the screen a window just begun belongs to when the pointer is over that window.
  void NoteWindow(const ui::Screen* s, bool root);
  // Why a place is not one the pointer can reach (outside the canvas or the window), or empty.
  std::string OffCanvas(const ui::Widget& w, ImVec2 at) const;
  const ui::Widget* scrollTo_ = nullptr;
  float dragScroll_ = 0.0f;
  // The panel drawn last: another one opens scrolled to its top.
  const ui::Screen* panelShown_ = nullptr;

  // How things move: bar values easing toward the model's, the age of toasts and dialogs.
  std::map<const ui::Widget*, float> barShown_, barSeen_;
  struct Ages {
    float shown = 0.0f;    // seconds since it appeared
    float hiding = -1.0f;  // seconds since its hide animation began, or -1
  };
  std::map<const ui::Widget*, Ages> ages_, agesSeen_;
  // The age of a toast or dialog, carried into this frame.
  Ages& AgeOf(const ui::Widget* w);
  float dt_ = 1.0f / 60.0f;
  std::vector<const ui::Widget*> openDialogs_;  // shown in the last frame
  std::map<const ui::Widget*, float> closing_;  // seconds since each closed
  bool inert_ = false;  // drawing something that takes no input (a closing dialog)

  std::vector<ui::Button*> pressed_;  // clicked this frame, pressed once it is drawn
  std::vector<ui::Button*> focusable_;
  const ui::Widget* focused_ = nullptr;
  int steerX_ = 0, steerY_ = 0;
  bool holding_ = false;
  InputWatch* watch_ = nullptr;
};

}  // namespace orv::desktop
