#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdint>
#include <string>

#include "desktop/Renderer.h"
#include "support/TestGame.h"

namespace orv::desktop {
namespace {

// A small tree drawn as the client draws it, without a window: a panel longer than the
// screen (a button, a disabled one, a hidden one, a label, a last button far down), the tab
// bar, a dialog and a start panel that are hidden until a case shows them.
struct Drawn {
  Drawn() {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    renderer.SetScale(1.0f);
    unsigned char* pixels;
    int w, h;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);  // built as a backend would
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(1)));
    io.DisplaySize = ImVec2(450, 900);
    io.DeltaTime = 1.0f / 60.0f;

    auto& panel = root.Add<ui::Screen>("Panel", ui::Layout::Panel);
    panel.Add<ui::Button>("Go", "Go");
    panel.Add<ui::Button>("Off", "Off").enabled = false;
    panel.Add<ui::Button>("Gone", "Gone").Hide();
    panel.Add<ui::Label>("Words", "Only words");
    for (int i = 0; i < 30; ++i) panel.Add<ui::Button>("Row" + std::to_string(i), "A row");
    panel.Add<ui::Button>("Far", "Far down");
    root.Add<ui::Screen>("Tabs", ui::Layout::TabBar).Add<ui::Button>("Home", "Home");
    auto& prompt = root.Add<ui::Screen>("Prompt", ui::Layout::Dialog);
    prompt.Add<ui::Label>("Question", "Would you rate the game?");
    prompt.Add<ui::Button>("Later", "Later");
    prompt.Hide();
    auto& start = root.Add<ui::Screen>("Start", ui::Layout::Splash);
    start.Add<ui::Button>("Begin", "Begin");
    start.Hide();
    for (int k = 0; k < 3; ++k) Frame();  // windows measure themselves in their first frames
  }
  ~Drawn() { ImGui::DestroyContext(); }
  Drawn(const Drawn&) = delete;
  Drawn& operator=(const Drawn&) = delete;

  void Frame() {
    ImGui::GetIO().MousePos = pointer;
    ImGui::NewFrame();
    renderer.Draw(root, ImGui::GetIO().DisplaySize);
    ImGui::Render();
  }
  std::string Aim(const std::string& path, bool press = true) {
    ImVec2 at;
    return renderer.Aim(
        *root.Find(path), press, [this] { Frame(); }, [this](ImVec2 p) { pointer = p; }, at);
  }

  DesignData data = testing::BuiltInData();
  Renderer renderer{data};
  ui::Root root;
  ImVec2 pointer{-FLT_MAX, -FLT_MAX};
};

TEST(Reach, APressReachesOnlyAWidgetThePointerCanGetTo) {
  struct Case {
    const char* what;
    const char* path;
    bool press;                  // pressed, or a finger or the wheel put on it
    std::string why;             // the start of the reason, empty when reached
    const char* show = nullptr;  // a screen shown first
    float height = 900;          // of the window
  } cases[] = {
      {"a button in view", "Panel/Go", true, ""},
      {"far down a panel: it scrolls into view", "Panel/Far", true, ""},
      {"hidden", "Panel/Gone", true, "Panel/Gone is hidden"},
      {"hidden, for the wheel too", "Panel/Gone", false, "Panel/Gone is hidden"},
      {"disabled", "Panel/Off", true, "Panel/Off is disabled"},
      {"disabled, yet a finger can drag the panel on it", "Panel/Off", false, ""},
      {"a label takes no press", "Panel/Words", true, "Panel/Words takes no press (a label)"},
      {"under a dialog", "Panel/Go", true, "Panel/Go is covered by Prompt", "Prompt"},
      {"the tab bar under a dialog", "Tabs/Home", true, "Tabs/Home is covered by Prompt", "Prompt"},
      {"the dialog's own button", "Prompt/Later", true, "", "Prompt"},
      {"a start panel's button below a short window", "Start/Begin", true,
       "Start/Begin is outside the canvas (at ", "Start", 300},
      {"the same button in a tall one", "Start/Begin", true, "", "Start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Drawn d;
    ImGui::GetIO().DisplaySize = ImVec2(450, c.height);
    if (c.show) d.root.Find(c.show)->Show();
    for (int k = 0; k < 15; ++k) d.Frame();  // a dialog eases in over a fifth of a second
    const std::string why = d.Aim(c.path, c.press);
    if (c.why.empty()) {
      EXPECT_EQ(why, "");
    } else {
      EXPECT_EQ(why.substr(0, c.why.size()), c.why) << why;
    }
  }
}

TEST(Reach, APlaceOfAPanelUnderTheTabBarIsOutOfTheWidgetsView) {
  // A row drawn where the tab bar lies over the panel's end: the pointer there is on the tab.
  Drawn d;
  const ImVec2 top = d.renderer.CanvasMax();
  for (int i = 0; i < 30; ++i) {
    ui::Widget* row = d.root.Find("Panel/Row" + std::to_string(i));
    ImVec2 c;
    ASSERT_TRUE(d.renderer.Where(row, c));
    if (c.y < top.y - 60.0f || c.y >= top.y - 4.0f) continue;
    d.pointer = c;
    d.Frame();
    EXPECT_EQ(d.renderer.Reached(*row, c), row->Path() + " is scrolled out of its view");
    EXPECT_EQ(d.renderer.Reached(*d.root.Find("Tabs/Home"), c), "");
    return;
  }
  FAIL() << "no row lies under the tab bar";
}

}  // namespace
}  // namespace orv::desktop
