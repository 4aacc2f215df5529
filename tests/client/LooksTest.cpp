#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestGame.h"

namespace orv {
namespace {

// Every widget of the tree, hidden ones and list rows included.
std::vector<ui::Widget*> AllWidgets(ui::Widget& root) {
  std::vector<ui::Widget*> out, walk{&root};
  while (!walk.empty()) {
    ui::Widget* w = walk.back();
    walk.pop_back();
    if (w != &root) out.push_back(w);
    for (ui::Widget* c : w->Children()) walk.push_back(c);
  }
  return out;
}

// A game as a player first sees it, with a short message up, so that the start-up screens
// and the rows made on demand are in the tree too.
struct BuiltGame {
  BuiltGame() : game(testing::BuiltInData(), random, wall, dir.path) {
    for (int i = 0; i < 30; ++i) game.Frame(1.0 / 60.0);
    game.M().dialogs.ShowMiniDialog("Hello");
    game.Frame(1.0 / 60.0);
  }
  testing::TempDir dir;
  ScriptedRandom random{1};
  FakeWallClock wall{CivilTime{2026, 1, 1, 12, 0, 0}};
  Game game;
};

// The contents of the string literals of a C++ source, comments and character literals
// skipped.
std::vector<std::string> StringLiterals(const std::string& src) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < src.size(); ++i) {
    if (src.compare(i, 2, "//") == 0) {
      i = src.find('\n', i);
      if (i == std::string::npos) break;
    } else if (src.compare(i, 2, "/*") == 0) {
      i = src.find("*/", i + 2);
      if (i == std::string::npos) break;
      ++i;
    } else if (src[i] == '\'' || src[i] == '"') {
      const char quote = src[i];
      std::string text;
      for (++i; i < src.size() && src[i] != quote; ++i) {
        if (src[i] == '\\' && i + 1 < src.size()) ++i;
        text += src[i];
      }
      if (quote == '"') out.push_back(text);
    }
  }
  return out;
}

// A literal and each of its path segments: a name could be looked up alone or in a path.
std::vector<std::string> Pieces(const std::string& literal) {
  std::vector<std::string> out{literal};
  if (literal.find('/') == std::string::npos) return out;
  std::stringstream in(literal);
  for (std::string piece; std::getline(in, piece, '/');) out.push_back(piece);
  return out;
}

// The client chooses looks from roles and kinds: no game widget's name appears in its
// sources, so no look can hang on one.
TEST(ClientSources, NameNoGameWidget) {
  BuiltGame g;
  std::set<std::string> names;
  for (ui::Widget* w : AllWidgets(g.game.Ui())) {
    // A badge is named after its picture, and the client knows its pictures by their ids.
    if (auto* im = dynamic_cast<ui::Image*>(w)) {
      const std::string& sprite = im->sprite;
      if (sprite.size() > w->Name().size() &&
          sprite.compare(sprite.size() - w->Name().size() - 1, std::string::npos,
                         "/" + w->Name()) == 0) {
        continue;
      }
    }
    names.insert(w->Name());
  }
  ASSERT_GT(names.size(), 200u);  // the walk reached the whole game
  names.erase("");

  const std::filesystem::path client = std::filesystem::path(ORVANTA_SOURCE_TREE) / "app/desktop";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(client)) {
    const auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    ++files;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    for (const std::string& literal : StringLiterals(text.str())) {
      for (const std::string& piece : Pieces(literal)) {
        EXPECT_EQ(names.count(piece), 0u)
            << entry.path().filename().string() << " names the widget \"" << piece << "\"";
      }
    }
  }
  EXPECT_GT(files, 0);
}

TEST(ClientSources, StringLiteralsSkipCommentsAndCharacters) {
  const std::string src =
      "a(\"One\"); // \"Two\"\n/* \"Three\" */ b('\"', \"Fo\\\"ur\", 'x'); c(\"a/b\");";
  EXPECT_EQ(StringLiterals(src), (std::vector<std::string>{"One", "Fo\"ur", "a/b"}));
  EXPECT_EQ(Pieces("a/b"), (std::vector<std::string>{"a/b", "a", "b"}));
}

// The looks the client used to pick by name now come with the widgets.
TEST(Looks, ScreensCarryTheirKind) {
  BuiltGame g;
  const std::map<std::string, ui::Layout> screens = {
      {"StartPanel", ui::Layout::Splash},
      {"FirstScreenOnStart", ui::Layout::Splash},
      {"PlayerCreation", ui::Layout::FullScreen},
      {"TopPanelUI", ui::Layout::StatusStrip},
      {"DialogManager", ui::Layout::Toasts},
      {"OnStartLoading", ui::Layout::Overlay},
      {"TabBar", ui::Layout::TabBar},
      {"MainScreen", ui::Layout::Panel},
  };
  for (const auto& [name, layout] : screens) {
    auto* s = g.game.Ui().Find(name);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(s->layout, layout) << name;
  }
}

// A grid of buttons with pictures is a tile grid, and a tile grid holds nothing else.
TEST(Looks, GridsOfPictureButtonsAreTileGrids) {
  BuiltGame g;
  int tileGrids = 0;
  for (ui::Widget* w : AllWidgets(g.game.Ui())) {
    if (w->layout != ui::Layout::Grid && w->layout != ui::Layout::TileGrid) continue;
    const auto kids = w->Children();
    const bool pictureButtons = !kids.empty() && std::all_of(kids.begin(), kids.end(), [](auto* c) {
      auto* b = dynamic_cast<ui::Button*>(c);
      return b && !b->icon.empty();
    });
    EXPECT_EQ(w->layout == ui::Layout::TileGrid, pictureButtons) << w->Path();
    tileGrids += w->layout == ui::Layout::TileGrid;
  }
  EXPECT_GE(tileGrids, 8);
}

TEST(Looks, EachStatBarCarriesItsStat) {
  BuiltGame g;
  const std::map<std::string, ui::StatKind> bars = {
      {"MainScreen/Health", ui::StatKind::Health},
      {"MainScreen/FitnessSlider", ui::StatKind::Fitness},
      {"MainScreen/HappySlider", ui::StatKind::Happiness},
      {"MainScreen/smartSlider", ui::StatKind::IQ},
      {"MainScreen/LooksSlider", ui::StatKind::Looks},
  };
  for (const auto& [path, stat] : bars) {
    auto* bar = g.game.Ui().FindAs<ui::Slider>(path);
    ASSERT_NE(bar, nullptr) << path;
    EXPECT_EQ(bar->stat, stat) << path;
  }
}

// Buttons that step back, decline or close are drawn quieter than the ones that go on.
TEST(Looks, ButtonsThatStepBackOrDeclineAreQuiet) {
  BuiltGame g;
  int backs = 0;
  for (ui::Widget* w : AllWidgets(g.game.Ui())) {
    auto* b = dynamic_cast<ui::Button*>(w);
    if (!b || b->Name() != "Back") continue;
    ++backs;
    EXPECT_EQ(b->role, ui::ButtonRole::Cancel) << b->Path();
  }
  EXPECT_GE(backs, 12);
  const std::map<std::string, ui::ButtonRole> buttons = {
      {"StartNewLifePrompt/CancleButton", ui::ButtonRole::Cancel},
      {"AskForRating/NoButton", ui::ButtonRole::Cancel},
      {"StatFullDetails/CloseDialog", ui::ButtonRole::Cancel},
      {"StateExplainDialogBox/CloseHelpButton", ui::ButtonRole::Cancel},
      {"QuickGuide/Close", ui::ButtonRole::Cancel},
      {"QuickGuide/PreviousePage", ui::ButtonRole::Secondary},
      {"QuickGuide/NextPage", ui::ButtonRole::Primary},
      {"StartNewLifePrompt/StartLifeButton", ui::ButtonRole::Primary},
      {"InfoDialogBox/DisableThisDialog", ui::ButtonRole::Primary},
      {"TopPanelUI/PausedResume", ui::ButtonRole::Primary},
  };
  for (const auto& [path, role] : buttons) {
    auto* b = g.game.Ui().FindAs<ui::Button>(path);
    ASSERT_NE(b, nullptr) << path;
    EXPECT_EQ(b->role, role) << path;
  }
}

// The preference on the creation screen is a set of options: the chosen one is on, the
// others off, as the choice moves.
TEST(Looks, ThePreferenceChoiceIsOnAndTheOthersOff) {
  testing::TestGame t;
  t.m().dialogs.ShowCharacterCustomiztionMenu(1);
  t.Frames(1);
  auto role = [&](int n) {
    return t.ui()
        .FindAs<ui::Button>("PlayerCreation/SelectSexualPrefrence" + std::to_string(n))
        ->role;
  };
  using R = ui::ButtonRole;
  EXPECT_EQ((std::vector<R>{role(1), role(2), role(3)}),
            (std::vector<R>{R::ToggleOn, R::ToggleOff, R::ToggleOff}));
  for (int chosen : {3, 2, 1}) {
    ASSERT_TRUE(
        t.ui()
            .FindAs<ui::Button>("PlayerCreation/SelectSexualPrefrence" + std::to_string(chosen))
            ->Click());
    for (int n = 1; n <= 3; ++n) {
      EXPECT_EQ(role(n), n == chosen ? R::ToggleOn : R::ToggleOff) << chosen << " " << n;
    }
  }
}

}  // namespace
}  // namespace orv
