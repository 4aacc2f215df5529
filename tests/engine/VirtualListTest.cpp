#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace orv::ui {
namespace {

// A screen holding a virtual list of `count` rows; each row has a Name label (the index it
// stands for) and a Buy button that records the index it was pressed for.
struct People {
  explicit People(std::size_t count) {
    screen = &root.Add<Screen>("Contacts");
    list = &screen->Add<List>(
        "People",
        [this] {
          ++built;
          auto row = std::make_unique<Group>("Person");
          row->Add<Label>("Name");
          row->Add<Group>("Actions").Add<Button>("Buy");
          return row;
        },
        count,
        [this](Widget& row, std::size_t i) {
          ++bound;
          row.FindAs<Label>("Name")->text = "person " + std::to_string(i);
          row.FindAs<Button>("Buy")->onClick = [this, i] { pressed.push_back(i); };
        });
  }
  std::string NameAt(const std::string& path) {
    auto* l = root.FindAs<Label>(path);
    return l ? l->text : "(none)";
  }

  Root root;
  Screen* screen;
  List* list;
  int built = 0;
  int bound = 0;
  std::vector<std::size_t> pressed;
};

TEST(VirtualList, TenThousandRowsBuildOnlyTheRowsInView) {
  People t(10000);
  EXPECT_EQ(t.list->RowCount(), 10000u);
  EXPECT_EQ(t.built, 0);  // nothing until it is shown or asked for

  t.root.UpdateTree();
  const std::size_t held = List::kDefaultView + t.list->margin;
  EXPECT_EQ(t.list->ChildCount(), held);
  EXPECT_EQ(t.built, static_cast<int>(held));
  EXPECT_EQ(t.NameAt("Contacts/People[0]/Name"), "person 0");
  EXPECT_EQ(t.built, static_cast<int>(held));  // found, not built again

  // Hidden and shown again: the rows are kept.
  t.screen->Hide();
  t.screen->Show();
  EXPECT_EQ(t.list->ChildCount(), held);
}

TEST(VirtualList, APathBindsAnyRowOnDemand) {
  People t(10000);
  t.root.UpdateTree();
  const struct {
    const char* path;
    const char* name;
  } cases[] = {
      {"Contacts/People[9999]/Name", "person 9999"},
      {"Contacts/People[5000]/Actions/Name", "(none)"},  // Name is not inside Actions
      {"Contacts/People[5000]/Name", "person 5000"},
      {"Contacts/People[3]/Name", "person 3"},
      {"Contacts/People[10000]/Name", "(none)"},
      {"Contacts/People[-1]/Name", "(none)"},
  };
  for (const auto& c : cases) EXPECT_EQ(t.NameAt(c.path), c.name) << c.path;

  // A row bound on demand is a real, shown row: it has its own path and its buttons press
  // for its index.
  Widget* far = t.root.Find("Contacts/People[7777]");
  ASSERT_NE(far, nullptr);
  EXPECT_EQ(far->Path(), "Contacts/People[7777]");
  EXPECT_EQ(far->Find("Buy")->Path(), "Contacts/People[7777]/Buy");
  EXPECT_TRUE(t.root.FindAs<Button>("Contacts/People[7777]/Buy")->Click());
  EXPECT_TRUE(t.root.FindAs<Button>("Contacts/People[2]/Buy")->Click());
  EXPECT_EQ(t.pressed, (std::vector<std::size_t>{7777, 2}));

  // Asking again for a bound row neither builds nor binds it again.
  const int bound = t.bound;
  EXPECT_EQ(t.root.Find("Contacts/People[7777]"), far);
  EXPECT_EQ(t.bound, bound);
}

TEST(VirtualList, RowsAskedForByPathAreRecycledOnceThereAreEnough) {
  People t(10000);
  t.root.UpdateTree();
  for (std::size_t i = 0; i < 1000; ++i) {
    const std::string path = "Contacts/People[" + std::to_string(1000 + i) + "]/Name";
    ASSERT_EQ(t.NameAt(path), "person " + std::to_string(1000 + i));
  }
  // However many rows were asked for, the list holds a bounded number of them, and the
  // rows in view were never taken for others.
  EXPECT_LT(t.list->ChildCount(), 64u);
  for (std::size_t i = 0; i < List::kDefaultView; ++i) {
    EXPECT_EQ(t.list->IndexOfRow(*t.list->Children()[i]), i);
  }
}

TEST(VirtualList, MovingTheViewRebindsTheRowsThatLeftIt) {
  People t(10000);
  // Scrolling holds the view, its margins and a few spares, however far it goes.
  for (std::size_t first = 0; first < 2000; first += 3) t.list->SetView(first, 5);
  const int built = t.built;
  EXPECT_LE(t.list->ChildCount(), 5 + 2 * t.list->margin + List::kSpareRows);
  for (std::size_t first = 2000; first < 4000; first += 3) t.list->SetView(first, 5);
  t.list->SetView(9000, 5);
  EXPECT_EQ(t.built, built);  // and builds nothing more
  for (std::size_t i = 8998; i < 9007; ++i) {
    EXPECT_EQ(t.NameAt("Contacts/People[" + std::to_string(i) + "]/Name"),
              "person " + std::to_string(i));
  }
  // Every row held stands for its own index; the view and its margins are all bound.
  std::vector<std::size_t> indexes;
  for (Widget* row : t.list->Children()) indexes.push_back(t.list->IndexOfRow(*row));
  std::sort(indexes.begin(), indexes.end());
  EXPECT_EQ(std::adjacent_find(indexes.begin(), indexes.end()), indexes.end());
  for (std::size_t i = 8998; i < 9007; ++i) {
    EXPECT_TRUE(std::binary_search(indexes.begin(), indexes.end(), i)) << i;
  }
}

TEST(VirtualList, ShrinkingDropsTheRowsPastTheEndAndRebindsTheRest) {
  People t(100);
  t.root.UpdateTree();
  ASSERT_EQ(t.NameAt("Contacts/People[50]/Name"), "person 50");
  Label* first = t.root.FindAs<Label>("Contacts/People[0]/Name");
  first->text = "stale";
  t.list->SetCount(3);
  t.root.Collect();
  EXPECT_EQ(t.list->RowCount(), 3u);
  EXPECT_EQ(t.list->ChildCount(), 3u);
  EXPECT_EQ(t.NameAt("Contacts/People[0]/Name"), "person 0");
  EXPECT_EQ(t.root.Find("Contacts/People[50]"), nullptr);
  EXPECT_EQ(t.root.Find("Contacts/People[3]"), nullptr);
  t.list->Clear();
  t.root.Collect();
  EXPECT_EQ(t.list->RowCount(), 0u);
  EXPECT_EQ(t.list->ChildCount(), 0u);
}

TEST(VirtualListDeathTest, RowsAreBoundNotAdded) {
  People t(10);
  EXPECT_DEATH(t.list->AddRow(), "bound, not added");
}

// The host measures the rows it draws; the rest count at the estimate.
TEST(VirtualList, HeightsGiveTheContentAndTheRowAtAnOffset) {
  People t(10000);
  EXPECT_EQ(t.list->ContentHeight(), 0.0f);  // nothing measured, no estimate
  t.list->SetRowHeight(0, 100.0f);           // the first measured row is the estimate
  EXPECT_EQ(t.list->ContentHeight(), 1000000.0f);
  t.list->SetRowHeight(1, 150.0f);
  t.list->SetRowHeight(1, 120.0f);  // measured again: the last measure counts
  t.list->SetRowHeight(2, 0.0f);    // not a measure
  EXPECT_EQ(t.list->ContentHeight(), 1000020.0f);
  const struct {
    float offset;
    std::size_t row;
  } at[] = {{-5.0f, 0},  {0.0f, 0},   {99.9f, 0},         {100.0f, 1}, {219.0f, 1},
            {220.0f, 2}, {320.0f, 3}, {1000019.0f, 9999}, {5e6f, 9999}};
  for (const auto& a : at) EXPECT_EQ(t.list->RowAt(a.offset), a.row) << a.offset;
  EXPECT_EQ(t.list->RowTop(0), 0.0f);
  EXPECT_EQ(t.list->RowTop(2), 220.0f);
  EXPECT_EQ(t.list->RowTop(5), 520.0f);
  EXPECT_EQ(t.list->RowHeight(7), 100.0f);

  t.list->estimatedRowHeight = 50.0f;  // a host that knows its rows better
  EXPECT_EQ(t.list->ContentHeight(), 220.0f + 9998 * 50.0f);
  // New data forgets the measures.
  t.list->SetCount(4);
  EXPECT_EQ(t.list->ContentHeight(), 200.0f);
}

}  // namespace
}  // namespace orv::ui
