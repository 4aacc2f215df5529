#include "desktop/Renderer.h"

#include <imgui.h>

#include <cstdio>
#include <string>
#include <vector>

namespace orv::desktop {

namespace {

ImU32 Hex(const std::string& hex, ImU32 fallback) {
  unsigned r, g, b;
  if (hex.size() == 7 && std::sscanf(hex.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) {
    return IM_COL32(r, g, b, 255);
  }
  return fallback;
}

ImVec4 Color(ui::Color c) { return ImVec4(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f); }

const ImVec4 kCard(0.969f, 0.953f, 0.918f, 1.0f);
const ImVec4 kCardText(0.133f, 0.145f, 0.169f, 1.0f);
const ImVec4 kAccent(0.227f, 0.525f, 1.0f, 1.0f);
const ImVec4 kAccentPressed(0.184f, 0.435f, 0.839f, 1.0f);

float Scale(ui::TextStyle s) {
  switch (s) {
    case ui::TextStyle::Title:
      return 22.0f / 16.0f;
    case ui::TextStyle::Caption:
      return 13.0f / 16.0f;
    case ui::TextStyle::Balance:
      return 26.0f / 16.0f;
    default:
      return 1.0f;
  }
}

}  // namespace

bool Renderer::Where(const ui::Widget* w, ImVec2& centre) const {
  auto it = drawn_.find(w);
  if (it == drawn_.end()) return false;
  centre = it->second;
  return true;
}

void Renderer::Remember(const ui::Widget& w) {
  if (scrollTo_ == &w) {
    ImGui::SetScrollHereY(0.5f);
    scrollTo_ = nullptr;
  }
  const ImVec2 a = ImGui::GetItemRectMin();
  const ImVec2 b = ImGui::GetItemRectMax();
  drawn_[&w] = ImVec2((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
}

void Renderer::Draw(ui::Root& root, float width, float height) {
  drawn_.clear();
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImVec2(width, height));
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.137f, 0.165f, 0.212f, 1.0f));
  ImGui::Begin("Orvanta", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoSavedSettings);
  // The status bar and the one full panel share the canvas; dialogs and overlays float.
  std::vector<ui::Screen*> floating;
  for (ui::Widget* w : root.Children()) {
    auto* s = dynamic_cast<ui::Screen*>(w);
    if (!s || !s->Visible()) continue;
    if (s->layout == ui::Layout::Bar) DrawScreen(*s);
  }
  // One full panel at a time: the start panel and the creation screen come later in the
  // tree than the switcher's panels and cover them.
  ui::Screen* panel = nullptr;
  for (ui::Widget* w : root.Children()) {
    auto* s = dynamic_cast<ui::Screen*>(w);
    if (!s || !s->Visible()) continue;
    if (s->layout == ui::Layout::Panel) {
      panel = s;
    } else if (s->layout == ui::Layout::Dialog || s->layout == ui::Layout::Overlay) {
      floating.push_back(s);
    }
  }
  ui::Screen* tabs = nullptr;
  for (ui::Widget* w : root.Children()) {
    auto* s = dynamic_cast<ui::Screen*>(w);
    if (s && s->Visible() && s->layout == ui::Layout::TabBar) tabs = s;
  }
  // While the start panel or the creation screen is up, the hubs wait.
  const bool flow = panel && (panel->Name() == "StartPanel" || panel->Name() == "PlayerCreation" ||
                              panel->Name() == "FirstScreenOnStart");
  const float tabHeight = tabs && !flow ? 56.0f : 0.0f;
  ImGui::BeginChild("Panel", ImVec2(0, -tabHeight), false);
  if (panel) DrawScreen(*panel);
  ImGui::EndChild();
  if (tabHeight > 0.0f) {
    ImGui::Separator();
    DrawChildren(*tabs);
  }
  ImGui::End();
  ImGui::PopStyleColor();

  for (ui::Screen* s : floating) {
    const bool overlay = s->layout == ui::Layout::Overlay;
    if (overlay && s->Name() == "DialogManager" && s->ChildCount() > 0) {
      // Short messages: a stack under the status bar.
      ImGui::SetNextWindowPos(ImVec2(16, 96));
      ImGui::SetNextWindowSize(ImVec2(width - 32, 0));
      ImGui::SetNextWindowBgAlpha(0.0f);
      ImGui::Begin("##toasts", nullptr,
                   ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs |
                       ImGuiWindowFlags_AlwaysAutoResize);
      DrawChildren(*s);
      ImGui::End();
      continue;
    }
    if (overlay) {
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImVec2(width, height));
    } else {
      // Dim what lies behind a dialog.
      ImGui::GetBackgroundDrawList();
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImVec2(width, height));
      ImGui::SetNextWindowBgAlpha(0.5f);
      ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0, 0, 0, 0.5f));
      ImGui::Begin(("##dim" + s->Name()).c_str(), nullptr,
                   ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings |
                       ImGuiWindowFlags_NoFocusOnAppearing);
      ImGui::End();
      ImGui::PopStyleColor();
      ImGui::SetNextWindowPos(ImVec2(width * 0.5f, height * 0.45f), ImGuiCond_Always,
                              ImVec2(0.5f, 0.5f));
      ImGui::SetNextWindowSize(ImVec2(width - 48, 0));
    }
    ImGui::PushStyleColor(ImGuiCol_WindowBg,
                          overlay ? ImVec4(0.137f, 0.165f, 0.212f, 1.0f) : kCard);
    ImGui::PushStyleColor(ImGuiCol_Text, overlay ? ImVec4(1, 1, 1, 1) : kCardText);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, overlay ? 0.0f : 14.0f);
    const std::string id = s->title.empty() ? s->Name() : s->title + "##" + s->Name();
    ImGui::Begin(id.c_str(), nullptr,
                 ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize |
                     (overlay ? ImGuiWindowFlags_NoDecoration : 0) |
                     (s->title.empty() ? ImGuiWindowFlags_NoTitleBar : 0));
    ImGui::SetWindowFocus();
    DrawChildren(*s);
    ImGui::End();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor(2);
  }
}

void Renderer::DrawScreen(ui::Screen& s) {
  ImGui::PushID(s.Name().c_str());
  if (!s.title.empty() && s.layout == ui::Layout::Panel) {
    ImGui::SetWindowFontScale(Scale(ui::TextStyle::Title));
    ImGui::TextUnformatted(s.title.c_str());
    ImGui::SetWindowFontScale(1.0f);
  }
  DrawChildren(s);
  ImGui::PopID();
}

void Renderer::DrawChildren(ui::Widget& w) {
  const auto children = w.Children();
  const bool row = w.layout == ui::Layout::Row;
  const bool grid = w.layout == ui::Layout::Grid;
  int shown = 0;
  for (ui::Widget* c : children) {
    if (!c->Visible()) continue;
    if (row && shown > 0) ImGui::SameLine();
    if (grid && shown % (w.columns > 0 ? w.columns : 1) != 0) ImGui::SameLine();
    DrawWidget(*c);
    ++shown;
  }
}

void Renderer::DrawWidget(ui::Widget& w) {
  if (!w.Visible() || w.Destroyed()) return;
  ImGui::PushID(&w);
  switch (w.GetKind()) {
    case ui::Kind::Label: {
      auto& l = static_cast<ui::Label&>(w);
      if (!l.text.empty()) {
        ImGui::SetWindowFontScale(Scale(l.style));
        ImGui::PushTextWrapPos(0.0f);
        ImGui::TextUnformatted(l.text.c_str());
        ImGui::PopTextWrapPos();
        ImGui::SetWindowFontScale(1.0f);
      }
      break;
    }
    case ui::Kind::Button: {
      auto& b = static_cast<ui::Button&>(w);
      const bool tinted = !(b.tint == ui::kWhite);
      ImGui::PushStyleColor(ImGuiCol_Button, tinted ? Color(b.tint) : kAccent);
      ImGui::PushStyleColor(ImGuiCol_ButtonHovered, tinted ? Color(b.tint) : kAccentPressed);
      ImGui::PushStyleColor(ImGuiCol_ButtonActive, kAccentPressed);
      ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1, 1, 1, 1));
      ImGui::BeginDisabled(!b.enabled);
      const std::string label = (b.text.empty() ? b.Name() : b.text) + "##" + b.Name();
      if (ImGui::Button(label.c_str())) b.Click();
      Remember(b);
      ImGui::EndDisabled();
      ImGui::PopStyleColor(4);
      break;
    }
    case ui::Kind::Image:
      DrawImage(static_cast<ui::Image&>(w));
      break;
    case ui::Kind::Slider: {
      auto& s = static_cast<ui::Slider&>(w);
      const float span = s.maxValue - s.minValue;
      if (!s.interactable) {
        const std::string text = std::to_string(static_cast<int>(s.Value()));
        const float fill = span > 0 ? (s.Value() - s.minValue) / span : 0.0f;
        // Each stat its colour; health goes from red to green with its value.
        ImVec4 colour(0.263f, 0.667f, 0.545f, 1.0f);
        const std::string& n = s.Name();
        if (n == "Health")
          colour = ImVec4(0.898f * (1.0f - fill) + 0.263f * fill, 0.282f + 0.385f * fill,
                          0.302f + 0.243f * fill, 1.0f);
        if (n == "HappySlider") colour = ImVec4(0.957f, 0.635f, 0.349f, 1.0f);
        if (n == "smartSlider") colour = ImVec4(0.227f, 0.525f, 1.0f, 1.0f);
        if (n == "LooksSlider") colour = ImVec4(0.910f, 0.443f, 0.667f, 1.0f);
        ImGui::PushStyleColor(ImGuiCol_PlotHistogram, colour);
        ImGui::PushStyleColor(ImGuiCol_FrameBg, ImVec4(0.85f, 0.84f, 0.80f, 1.0f));
        ImGui::ProgressBar(fill, ImVec2(-1, 0), text.c_str());
        ImGui::PopStyleColor(2);
      } else {
        float v = s.Value();
        if (ImGui::SliderFloat("##s", &v, s.minValue, s.maxValue)) s.SetValue(v);
      }
      break;
    }
    case ui::Kind::InputField: {
      auto& f = static_cast<ui::InputField&>(w);
      char buf[256];
      std::snprintf(buf, sizeof buf, "%s", f.Text().c_str());
      ImGui::SetNextItemWidth(-1);
      if (ImGui::InputTextWithHint("##in", f.placeholder.c_str(), buf, sizeof buf)) f.SetText(buf);
      Remember(f);
      break;
    }
    case ui::Kind::Group:
      if (w.layout == ui::Layout::Card) {
        // A card as tall as its content: draw the content, then the rounded card behind it.
        ImDrawList* dl = ImGui::GetWindowDrawList();
        dl->ChannelsSplit(2);
        dl->ChannelsSetCurrent(1);
        const float pad = 16.0f;
        const ImVec2 start = ImGui::GetCursorScreenPos();
        ImGui::SetCursorScreenPos(ImVec2(start.x + pad, start.y + pad));
        ImGui::PushStyleColor(ImGuiCol_Text, kCardText);
        ImGui::BeginGroup();
        ImGui::PushTextWrapPos(ImGui::GetContentRegionMax().x - pad);
        DrawChildren(w);
        ImGui::PopTextWrapPos();
        ImGui::EndGroup();
        ImGui::PopStyleColor();
        const ImVec2 end(ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x,
                         ImGui::GetItemRectMax().y + pad);
        dl->ChannelsSetCurrent(0);
        dl->AddRectFilled(start, end, ImGui::ColorConvertFloat4ToU32(kCard), 14.0f);
        dl->ChannelsMerge();
        ImGui::SetCursorScreenPos(ImVec2(start.x, end.y + 12.0f));
        ImGui::Dummy(ImVec2(0, 0));
      } else {
        ImGui::BeginGroup();
        DrawChildren(w);
        ImGui::EndGroup();
      }
      break;
    case ui::Kind::List:
      DrawChildren(w);
      break;
    default:
      DrawChildren(w);
      break;
  }
  ImGui::PopID();
}

void Renderer::DrawImage(ui::Image& im) {
  const std::string& sprite = im.sprite;
  if (sprite.rfind("avatar/", 0) == 0) {
    DrawFace(sprite, 64.0f);
    return;
  }
  if (sprite.rfind("badge/", 0) == 0) {
    // A small pill with the badge's name.
    ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.914f, 0.769f, 0.416f, 1.0f));
    ImGui::PushStyleColor(ImGuiCol_Text, kCardText);
    ImGui::SmallButton(sprite.substr(6).c_str());
    ImGui::PopStyleColor(2);
    return;
  }
  if (sprite == "bar/loading") {
    ImGui::ProgressBar(im.fillAmount, ImVec2(-1, 12), "");
    return;
  }
  // A strip in the image's tint (card status, backgrounds).
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 p = ImGui::GetCursorScreenPos();
  const float w = ImGui::GetContentRegionAvail().x;
  dl->AddRectFilled(p, ImVec2(p.x + w, p.y + 4), ImGui::ColorConvertFloat4ToU32(Color(im.tint)),
                    2.0f);
  ImGui::Dummy(ImVec2(w, 6));
}

void Renderer::DrawFace(const std::string& sprite, float size) {
  int id = 0, stage = 0;
  std::sscanf(sprite.c_str(), "avatar/%d/%d", &id, &stage);
  ImU32 skin = IM_COL32(233, 196, 160, 255), hair = IM_COL32(60, 40, 30, 255);
  int wrinkles = 0;
  const auto& avatars = data_.AllCharacterAvatars;
  if (id >= 0 && static_cast<std::size_t>(id) < avatars.size()) {
    const Character& c = avatars[static_cast<std::size_t>(id)];
    skin = Hex(c.skin, skin);
    if (!c.FaceStageSprites.empty()) {
      const auto& f = c.FaceStageSprites[std::min<std::size_t>(static_cast<std::size_t>(stage),
                                                               c.FaceStageSprites.size() - 1)];
      hair = Hex(f.hair, hair);
      wrinkles = f.wrinkles;
    }
  }
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 p = ImGui::GetCursorScreenPos();
  const ImVec2 c(p.x + size / 2, p.y + size / 2);
  const float r = size * 0.42f;
  dl->AddCircleFilled(ImVec2(c.x, c.y - r * 0.2f), r * 1.05f, hair);  // hair behind the head
  dl->AddCircleFilled(c, r, skin);
  dl->AddCircleFilled(ImVec2(c.x - r * 0.35f, c.y - r * 0.1f), r * 0.09f,
                      IM_COL32(35, 37, 43, 255));
  dl->AddCircleFilled(ImVec2(c.x + r * 0.35f, c.y - r * 0.1f), r * 0.09f,
                      IM_COL32(35, 37, 43, 255));
  dl->PathArcTo(ImVec2(c.x, c.y + r * 0.25f), r * 0.35f, 0.3f, 2.84f);
  dl->PathStroke(IM_COL32(150, 60, 60, 255), 0, 2.0f);
  for (int k = 0; k < wrinkles; ++k) {
    const float y = c.y - r * 0.45f - k * 3.0f;
    dl->AddLine(ImVec2(c.x - r * 0.3f, y), ImVec2(c.x + r * 0.3f, y), IM_COL32(120, 90, 70, 200));
  }
  ImGui::Dummy(ImVec2(size, size));
}

}  // namespace orv::desktop
