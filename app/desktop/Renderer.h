#pragma once

#include <imgui.h>

#include <map>
#include <string>

#include "data/DesignData.h"
#include "engine/ui/Widget.h"

namespace orv::desktop {

// Draws the visible screens of the UI tree with Dear ImGui and hands clicks, text and
// slider moves back to the widgets. Holds no game state.
class Renderer {
 public:
  explicit Renderer(const DesignData& data) : data_(data) {}
  // Inside an ImGui frame: the whole window is the phone's canvas.
  void Draw(ui::Root& root, float width, float height);
  // Where a widget was drawn in the last frame (centre), for automation; false if it was not.
  bool Where(const ui::Widget* w, ImVec2& centre) const;
  // Scrolls the widget into view during the next frame (automation clicks what it can see).
  void ScrollTo(const ui::Widget* w) { scrollTo_ = w; }

 private:
  void DrawScreen(ui::Screen& s);
  void DrawWidget(ui::Widget& w);
  void DrawChildren(ui::Widget& w);
  void DrawImage(ui::Image& im);
  void DrawFace(const std::string& sprite, float size);
  void Remember(const ui::Widget& w);
  const DesignData& data_;
  std::map<const ui::Widget*, ImVec2> drawn_;
  const ui::Widget* scrollTo_ = nullptr;
};

}  // namespace orv::desktop
