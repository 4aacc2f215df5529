/*
 * Exercises the widget tree: lookup by path, name scopes, visibility, destruction, the per-frame
 * update walk, and the slider and input field values. Most tests build a fresh Tree, attach
 * Recorders that write each callback into one shared log, act on the tree and compare the log in
 * exact order. Destroying a widget takes it out of lookup at once, but its memory lasts until
 * Root::Collect, which is why tests may still use pointers to destroyed widgets before that call.
 * The walk tests run UpdateTree twice with a change between, so that whatever the first walk left
 * behind is put to the test by the second.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace orv::ui {
namespace {

using Log = std::vector<std::string>;

// Writes every call into a shared log as "show:Name", "hide:Name" and "update:Name".
class Recorder : public Behaviour {
 public:
  // The log is held by reference and must outlive the recorder. The counter is optional; when
  // given, it goes up by one on destruction, which lets a test tell a freed row from one that is
  // merely destroyed.
  Recorder(Log& log, std::string name, int* freed = nullptr)
      : log_(log), name_(std::move(name)), freed_(freed) {}
  ~Recorder() override {
    if (freed_) ++*freed_;
  }
  void OnShow() override { log_.push_back("show:" + name_); }
  void OnHide() override { log_.push_back("hide:" + name_); }
  void Update() override {
    // Logged before the hook runs, so whatever the hook causes appears after this entry, as in
    // "update:Header", "hide:Header".
    log_.push_back("update:" + name_);
    if (onUpdate) onUpdate();
  }
  std::function<void()> onUpdate;

 private:
  Log& log_;
  std::string name_;
  int* freed_;
};

// Root
//   Main (screen)
//     Header (group)
//       Title (label)
//       Inner (group)
//         Close (button)
//     Items (list; each row: Name, Buttons/Buy, Tags (list of Tag labels))
//   Shop (screen)
//     Title (label)
struct Tree {
  // The order of the Add calls is the order in which widgets are walked, so the expected logs
  // depend on it. Lambdas here capture this, so a Tree has to stay where it was built.
  Tree() {
    main = &root.Add<Screen>("Main");
    header = &main->Add<Group>("Header");
    title = &header->Add<Label>("Title", "Hello");
    inner = &header->Add<Group>("Inner", Layout::Row);
    close = &inner->Add<Button>("Close", "Close", [this] { ++clicks; });
    items = &main->Add<List>("Items", [this] {
      auto row = std::make_unique<Group>("Row");
      // Attached while the row is still on its own, before the list takes it, so each row also
      // tests that a behaviour brought in from outside is noticed by the walk.
      row->Attach<Recorder>(log, "Row", &rowsFreed);
      row->Add<Label>("Name");
      row->Add<Group>("Buttons").Add<Button>("Buy");
      row->Add<List>("Tags", [] { return std::make_unique<Label>("Tag"); });
      return row;
    });
    shop = &root.Add<Screen>("Shop");
    shopTitle = &shop->Add<Label>("Title");
    for (int i = 0; i < 3; ++i) items->AddRow();
    // Only row 1 gets tags; rows 0 and 2 keep an empty Tags list, which the lookup of a missing
    // tag relies on.
    auto* tags = Row(1)->FindAs<List>("Tags");
    tags->AddRow();
    tags->AddRow();
  }
  Widget* Row(std::size_t i) const { return items->Row(i); }
  // Logs under the widget's own name, so the title of Main and the title of Shop both write
  // "Title" and are told apart only by their position in the log.
  void Record(Widget& w) { w.Attach<Recorder>(log, w.Name()); }

  // The log and the counters are declared before root, so they are destroyed after it. The
  // recorders freed with root still write to rowsFreed at that point.
  Log log;
  int clicks = 0;
  int rowsFreed = 0;
  Root root;
  Screen* main;
  Group* header;
  Label* title;
  Group* inner;
  Button* close;
  List* items;
  Screen* shop;
  Label* shopTitle;
};

// Gathers everything below w, each parent ahead of its children; w itself is left out.
void CollectAll(Widget& w, std::vector<Widget*>& out) {
  for (Widget* c : w.Children()) {
    out.push_back(c);
    CollectAll(*c, out);
  }
}

TEST(Widget, PathsFindWidgetsAnywhereInTheirScope) {
  Tree t;
  // A path may leave out groups: Close sits in Header/Inner, yet "Main/Close" and
  // "Main/Inner/Close" both reach it. Screens and list rows cannot be skipped this way.
  const struct {
    const char* path;
    Widget* expected;
  } found[] = {
      {"Main", t.main},
      {"Main/Title", t.title},
      {"Main/Header/Title", t.title},
      {"Main/Close", t.close},
      {"Main/Inner/Close", t.close},
      {"Main/Header/Inner/Close", t.close},
      {"Shop/Title", t.shopTitle},
      {"Main/Items", t.items},
      {"Main/Items[0]", t.Row(0)},
      {"Main/Items[2]/Name", t.Row(2)->Children()[0]},
      {"Main/Items[1]/Buy", t.Row(1)->Children()[1]->Children()[0]},
      {"Main/Items[1]/Tags[1]", t.Row(1)->FindAs<List>("Tags")->Row(1)},
  };
  for (const auto& f : found) {
    EXPECT_EQ(t.root.Find(f.path), f.expected) << f.path;
  }

  // These miss for different reasons: a name inside a screen or row that the path does not enter,
  // an index past the end or malformed, an index on something that is not a list, an empty
  // segment, and a widget that belongs to another scope.
  const char* missing[] = {
      "Title",
      "Close",
      "Main/Name",
      "Main/Buy",
      "Main/Tag",
      "Main/Items[3]",
      "Main/Items[3]/Name",
      "Main/Items[x]",
      "Main/Items[]",
      "Main/Items[-1]",
      "Main/Items[1",
      "Main/Title[0]",
      "Main//Title",
      "Nope",
      "Main/Nope",
      "Main/Items[0]/Close",
      "Main/Items[0]/Tags[0]",
      "Shop/Close",
      "Main/Shop",
      "/Main",
  };
  for (const char* path : missing) {
    EXPECT_EQ(t.root.Find(path), nullptr) << path;
  }

  // Relative paths start at the widget asked.
  EXPECT_EQ(t.main->Find("Items[2]/Name"), t.root.Find("Main/Items[2]/Name"));
  EXPECT_EQ(t.Row(1)->Find("Buy"), t.root.Find("Main/Items[1]/Buy"));
  EXPECT_EQ(t.root.FindAs<Button>("Main/Close"), t.close);
  // The path is right but the type is not, and that gives null as well.
  EXPECT_EQ(t.root.FindAs<Label>("Main/Close"), nullptr);
}

TEST(Widget, PathGivesBackTheAddressThatFindsTheWidget) {
  Tree t;
  EXPECT_EQ(t.main->Path(), "Main");
  // The path names the scopes and the widget but not the groups between, so Header and Inner do
  // not appear.
  EXPECT_EQ(t.close->Path(), "Main/Close");
  EXPECT_EQ(t.shopTitle->Path(), "Shop/Title");
  EXPECT_EQ(t.Row(2)->Path(), "Main/Items[2]");
  EXPECT_EQ(t.root.Find("Main/Items[1]/Buy")->Path(), "Main/Items[1]/Buy");
  EXPECT_EQ(t.root.Find("Main/Items[1]/Tags[1]")->Path(), "Main/Items[1]/Tags[1]");

  std::vector<Widget*> all;
  CollectAll(t.root, all);
  // Keeps the loop below from passing on a nearly empty list. The tree holds 25 widgets under
  // root: 6 for Main and its direct contents, 15 in three rows, 2 tags, and 2 for Shop.
  ASSERT_GT(all.size(), 20u);
  for (Widget* w : all) {
    EXPECT_EQ(t.root.Find(w->Path()), w) << w->Path();
  }
}

TEST(WidgetDeathTest, ADuplicateNameInOneScopeAborts) {
  Tree t;
  // Title already lives in Main (inside Header); Inner is in the same scope.
  EXPECT_DEATH(t.inner->Add<Label>("Title"), "duplicate widget name Title");
}

// Destroying a group frees the names of everything in it at once.
TEST(Widget, ADestroyedGroupFreesTheNamesItHeld) {
  Tree t;
  Group& group = t.inner->Add<Group>("Box");
  group.Add<Group>("Inside").Add<Label>("Deep");
  ASSERT_NE(t.root.Find("Main/Deep"), nullptr);
  // There is no Collect before the checks that follow: the names have to be free as soon as
  // Destroy returns, for nested widgets too.
  group.Destroy();
  EXPECT_EQ(t.root.Find("Main/Deep"), nullptr);
  EXPECT_EQ(t.root.Find("Main/Inside"), nullptr);
  Label& deep = t.inner->Add<Label>("Deep");
  t.inner->Add<Group>("Inside");
  EXPECT_EQ(t.root.Find("Main/Deep"), &deep);
}

TEST(Widget, NamesAreFreeAgainAcrossScopesAndAfterDestroy) {
  Tree t;
  t.Row(0)->Add<Label>("Title");  // a row is a scope of its own
  t.shop->Add<Group>("Header");   // so is every screen
  t.title->Destroy();
  Label& again = t.inner->Add<Label>("Title");
  EXPECT_EQ(t.root.Find("Main/Title"), &again);
}

TEST(Widget, ButtonsClickOnlyWhenEnabledAndShown) {
  const struct {
    bool enabled, selfVisible, groupVisible, screenVisible, clicks;
  } cases[] = {
      {true, true, true, true, true},   {false, true, true, true, false},
      {true, false, true, true, false}, {true, true, false, true, false},
      {true, true, true, false, false}, {false, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.enabled << c.selfVisible << c.groupVisible << c.screenVisible);
    // A new tree for each case, so neither the flags nor the click count carry over.
    Tree t;
    t.close->enabled = c.enabled;
    t.close->SetVisible(c.selfVisible);
    t.header->SetVisible(c.groupVisible);
    t.main->SetVisible(c.screenVisible);
    EXPECT_EQ(t.close->Click(), c.clicks);
    EXPECT_EQ(t.clicks, c.clicks ? 1 : 0);
  }

  Tree t;
  // The button is destroyed but not yet collected, so the pointer is still good and the press is
  // simply refused.
  t.close->Destroy();
  EXPECT_FALSE(t.close->Click());
  // It has no parent either, so a widget outside any tree counts as shown.
  Button plain("Plain");  // no handler: still a successful press
  EXPECT_TRUE(plain.Click());
}

TEST(Widget, ShowAndHideFollowWhatIsActuallyShown) {
  Tree t;
  for (Widget* w : std::vector<Widget*>{t.main, t.header, t.title, t.inner, t.close}) t.Record(*w);
  // Runs one action and returns a copy of just what it logged, without the entries of the list
  // rows.
  auto step = [&t](const std::function<void()>& action) {
    t.log.clear();
    action();
    std::erase(t.log, "show:Row");  // the list rows are looked at elsewhere
    std::erase(t.log, "hide:Row");
    return t.log;
  };

  EXPECT_EQ(step([&] { t.main->Hide(); }),
            (Log{"hide:Main", "hide:Header", "hide:Title", "hide:Inner", "hide:Close"}));
  EXPECT_EQ(step([&] { t.main->Hide(); }), Log{});
  // Nothing is logged, but the flag is kept: when Main is shown on the next line, Inner and Close
  // stay out of the log.
  EXPECT_EQ(step([&] { t.inner->Hide(); }), Log{});  // under a hidden screen: nothing changes
  EXPECT_EQ(step([&] { t.main->Show(); }), (Log{"show:Main", "show:Header", "show:Title"}));
  EXPECT_EQ(step([&] { t.inner->Show(); }), (Log{"show:Inner", "show:Close"}));

  // A widget hidden by one ancestor is not hidden again by another.
  EXPECT_EQ(step([&] { t.inner->Hide(); }), (Log{"hide:Inner", "hide:Close"}));
  EXPECT_EQ(step([&] { t.header->Hide(); }), (Log{"hide:Header", "hide:Title"}));
  EXPECT_EQ(step([&] { t.header->Show(); }), (Log{"show:Header", "show:Title"}));
  EXPECT_EQ(step([&] { t.inner->Show(); }), (Log{"show:Inner", "show:Close"}));

  // A widget hidden itself stays quiet while its ancestors come and go.
  EXPECT_EQ(step([&] { t.close->Hide(); }), Log{"hide:Close"});
  EXPECT_EQ(step([&] { t.main->Hide(); }),
            (Log{"hide:Main", "hide:Header", "hide:Title", "hide:Inner"}));
  EXPECT_EQ(step([&] { t.main->Show(); }),
            (Log{"show:Main", "show:Header", "show:Title", "show:Inner"}));
  EXPECT_FALSE(t.close->IsShown());

  // Destroying hides what was shown, and only that.
  EXPECT_EQ(step([&] { t.close->Destroy(); }), Log{});
  // Close is already gone, so only the three widgets still shown report a hide, parents first.
  EXPECT_EQ(step([&] { t.header->Destroy(); }), (Log{"hide:Header", "hide:Title", "hide:Inner"}));
  EXPECT_EQ(step([&] { t.header->Hide(); }), Log{});
  EXPECT_EQ(step([&] { t.main->Hide(); }), Log{"hide:Main"});
}

TEST(Widget, RowsShowAndHideWithTheirList) {
  Tree t;
  t.log.clear();
  // Row 1 now has its own hidden flag, so hiding and showing the list reaches just the other two
  // rows.
  t.Row(1)->Hide();
  EXPECT_EQ(t.log, Log{"hide:Row"});
  t.log.clear();
  t.items->Hide();
  EXPECT_EQ(t.log, (Log{"hide:Row", "hide:Row"}));
  t.log.clear();
  t.root.Find("Main")->Show();  // already visible: nothing
  t.items->Show();
  EXPECT_EQ(t.log, (Log{"show:Row", "show:Row"}));
}

TEST(Widget, DestroyedRowsVanishAtOnceAndCollectFreesThem) {
  Tree t;
  Widget* row1 = t.Row(1);
  Widget* row2Name = t.root.Find("Main/Items[2]/Name");

  row1->Destroy();
  row1->Destroy();  // a second time changes nothing
  EXPECT_TRUE(row1->Destroyed());
  // The rows after a destroyed one move up at once: the old row 2 is now index 1, the same widget
  // under a new path, and index 2 is empty.
  ASSERT_EQ(t.items->RowCount(), 2u);
  EXPECT_EQ(t.items->Children().size(), 2u);
  EXPECT_EQ(t.items->Row(2), nullptr);
  EXPECT_EQ(t.root.Find("Main/Items[2]"), nullptr);
  EXPECT_EQ(t.root.Find("Main/Items[1]/Name"), row2Name);
  EXPECT_EQ(row2Name->Path(), "Main/Items[1]/Name");
  EXPECT_EQ(t.rowsFreed, 0);  // kept until the end of the frame

  t.root.Collect();
  EXPECT_EQ(t.rowsFreed, 1);
  EXPECT_EQ(t.root.Find("Main/Items[1]/Name"), row2Name);

  t.items->Clear();
  EXPECT_EQ(t.items->RowCount(), 0u);
  EXPECT_EQ(t.root.Find("Main/Items[0]"), nullptr);
  t.items->AddRow();
  EXPECT_EQ(t.items->RowCount(), 1u);
  EXPECT_NE(t.root.Find("Main/Items[0]/Name"), nullptr);
  t.root.Collect();
  // One row from the first Collect and the two that Clear destroyed; the row added afterwards is
  // still alive.
  EXPECT_EQ(t.rowsFreed, 3);
}

TEST(Widget, UpdateTreeUpdatesShownWidgetsInTreeOrder) {
  Tree t;
  for (Widget* w :
       std::vector<Widget*>{t.main, t.header, t.title, t.inner, t.close, t.shop, t.shopTitle}) {
    t.Record(*w);
  }
  // The log was not cleared, so the exact match also shows that building the tree and attaching
  // recorders report no show.
  t.root.UpdateTree();
  EXPECT_EQ(t.log,
            (Log{"update:Main", "update:Header", "update:Title", "update:Inner", "update:Close",
                 "update:Row", "update:Row", "update:Row", "update:Shop", "update:Title"}));

  t.inner->Hide();
  t.Row(0)->Destroy();
  // Row(0) is a different widget here than on the line before: the old row 1 has moved up. One row
  // is destroyed and one hidden, which leaves a single "update:Row".
  t.Row(0)->Hide();
  t.shop->Hide();
  t.log.clear();
  t.root.UpdateTree();
  EXPECT_EQ(t.log, (Log{"update:Main", "update:Header", "update:Title", "update:Row"}));

  // A widget added during the walk does no harm.
  t.shop->Show();
  t.log.clear();
  // A second recorder on the same widget. Adding a row changes the list's children while the walk
  // is under way.
  t.title->Attach<Recorder>(t.log, "Title").onUpdate = [&t] { t.items->AddRow(); };
  t.root.UpdateTree();
  EXPECT_EQ(t.items->RowCount(), 3u);
  // Just the two ends of the log are compared, so the test does not settle whether the new row is
  // updated in this walk or the next.
  EXPECT_EQ(t.log.front(), "update:Main");
  EXPECT_EQ(t.log.back(), "update:Title");
}

TEST(Widget, AWidgetHiddenDuringTheWalkIsNotUpdatedFurther) {
  Tree t;
  t.Record(*t.title);
  t.Record(*t.close);
  // Header hides itself from its own update. Title and Close come later in the walk, so they log a
  // hide and no update, and the walk goes on with the rows.
  t.header->Attach<Recorder>(t.log, "Header").onUpdate = [&t] { t.header->Hide(); };
  t.root.UpdateTree();
  EXPECT_EQ(t.log, (Log{"update:Header", "hide:Header", "hide:Title", "hide:Close", "update:Row",
                        "update:Row", "update:Row"}));
}

// The walk reaches every shown behaviour (and every list still to be realised) however the
// tree came to be: each case walks once, changes the tree, and walks again.
struct WalkCase {
  const char* what;
  std::function<void(Tree&)> before;  // ahead of the first walk
  std::function<void(Tree&)> change;  // between the walks
  Log expected;                       // what the second walk logs
};

TEST(Widget, TheWalkReachesEveryShownBehaviourHoweverTheTreeWasMade) {
  const Log rows{"update:Row", "update:Row", "update:Row"};
  const auto none = [](Tree&) {};
  const std::vector<WalkCase> cases = {
      {"a behaviour attached in a branch that had none",
       none,
       [](Tree& t) { t.Record(*t.close); },
       {"update:Close", "update:Row", "update:Row", "update:Row"}},
      {"a row added, with its behaviour attached before it joined the tree",
       none,
       [](Tree& t) { t.items->AddRow(); },
       {"update:Row", "update:Row", "update:Row", "update:Row"}},
      {"a behaviour deep inside a row built apart",
       none,
       [](Tree& t) {
         // This AddRow takes a builder of its own in place of the list's. The leaf logs between
         // the second and third row because a row's behaviour runs before those of the widgets
         // inside it.
         t.Row(1)->FindAs<List>("Tags")->AddRow([&t] {
           auto tag = std::make_unique<Group>("Tag");
           tag->Add<Group>("Deep").Add<Label>("Leaf").Attach<Recorder>(t.log, "Leaf");
           return tag;
         });
       },
       {"update:Row", "update:Row", "update:Leaf", "update:Row"}},
      {"a row destroyed and freed: the rows and screens after it still updated",
       none,
       [](Tree& t) {
         t.Record(*t.shopTitle);
         t.Row(0)->Destroy();
         t.root.Collect();
       },
       {"update:Row", "update:Row", "update:Title"}},
      {"every behaviour of a branch freed, then a new one attached there",
       none,
       [](Tree& t) {
         // Clear and Collect remove the only behaviours under Main, so the walk has to notice the
         // branch again when one is attached to Title.
         t.items->Clear();
         t.root.Collect();
         t.Record(*t.title);
       },
       {"update:Title"}},
      {"a branch hidden and shown again", none,
       [](Tree& t) {
         // A walk takes place while the branch is hidden; it must not make later walks pass the
         // branch by once it is shown.
         t.main->Hide();
         t.root.UpdateTree();
         t.main->Show();
       },
       rows},
      {"a screen shown during the walk, after the widget that showed it",
       [](Tree& t) {
         t.Record(*t.shopTitle);
         t.shop->Hide();
       },
       [](Tree& t) {
         // Shop comes after Title in tree order, so this same walk still reaches it. "show:Title"
         // and the last "update:Title" belong to the title in Shop.
         t.title->Attach<Recorder>(t.log, "Title").onUpdate = [&t] { t.shop->Show(); };
       },
       {"update:Title", "show:Title", "update:Row", "update:Row", "update:Row", "update:Title"}},
      {"a widget shown during the walk, before the widget that showed it, waits",
       [](Tree& t) {
         t.Record(*t.close);
         t.inner->Hide();
       },
       [](Tree& t) {
         // Inner lies before the rows and the walk has already passed it, so Close logs its show
         // but no update until a later walk.
         t.Row(2)->Attach<Recorder>(t.log, "Last").onUpdate = [&t] { t.inner->Show(); };
       },
       {"update:Row", "update:Row", "update:Last", "show:Close"}},
      {"a virtual list added to a shown screen is realised by the walk", none,
       [](Tree& t) {
         // Of 20 rows just the first ten are bound, and all of them before the first is updated.
         // The count follows from the list's default view and margin, so changing either means
         // changing the two loops below.
         t.main->Add<List>(
             "Virtual",
             [&t] {
               auto row = std::make_unique<Group>("V");
               row->Attach<Recorder>(t.log, "V");
               return row;
             },
             20, [&t](Widget&, std::size_t i) { t.log.push_back("bind:" + std::to_string(i)); });
       },
       [] {
         Log l{"update:Row", "update:Row", "update:Row"};
         for (int i = 0; i < 10; ++i) l.push_back("bind:" + std::to_string(i));
         for (int i = 0; i < 10; ++i) l.push_back("update:V");
         return l;
       }()},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.what);
    Tree t;
    c.before(t);
    // The first walk and Collect settle the tree. The log is cleared after the change, so entries
    // made by the change itself do not count.
    t.root.UpdateTree();
    t.root.Collect();
    c.change(t);
    t.log.clear();
    t.root.UpdateTree();
    EXPECT_EQ(t.log, c.expected);
  }
}

struct SliderCase {
  float min, max;
  bool whole;
  float start, set;
  float expected;
  bool fires;
};

void CheckSlider(const SliderCase& c) {
  SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "]"
                                  << (c.whole ? " whole" : "") << " from " << c.start << " set "
                                  << c.set);
  // The start value is given before wholeNumbers is set and before the handler is attached, so
  // only SetValue can add to seen.
  Slider s("S", c.min, c.max, c.start);
  s.wholeNumbers = c.whole;
  std::vector<float> seen;
  s.onValueChanged = [&seen](float v) { seen.push_back(v); };
  s.SetValue(c.set);
  EXPECT_EQ(s.Value(), c.expected);
  // The handler must get the stored value, not the requested one, and run once at most: 12 on a 0
  // to 10 slider reports 10.
  EXPECT_EQ(seen, c.fires ? std::vector<float>{c.expected} : std::vector<float>{});
}

TEST(Widget, SliderClampsAndReportsOnlyRealChanges) {
  // A change is judged after clamping and rounding. From 10, setting 11 clamps back to 10 and is
  // silent; from 2 with whole numbers, 2.4 rounds to 2 and is silent too.
  const SliderCase cases[] = {
      {0, 10, false, 5, 7.5f, 7.5f, true}, {0, 10, false, 5, 12, 10, true},
      {0, 10, false, 5, -3, 0, true},      {0, 10, false, 5, 5, 5, false},
      {0, 10, false, 10, 11, 10, false},   {0, 10, false, 0, -1, 0, false},
      {0, 10, true, 5, 2.6f, 3, true},     {0, 10, true, 5, 2.4f, 2, true},
      {0, 10, true, 2, 2.4f, 2, false},    {0, 10, true, 5, 9.7f, 10, true},
      {0, 10, true, 5, 40, 10, true},      {1, 5, true, 1, 0, 1, false},
  };
  for (const SliderCase& c : cases) CheckSlider(c);
}

TEST(Widget, SliderRoundsNegativeWholeNumbersToTheNearest) {
  // Adding 0.5 and cutting off the fraction would give -1, 0 and -1 for these three, so they tell
  // true rounding from that shortcut.
  const SliderCase cases[] = {
      {-10, 10, true, 0, -1.7f, -2, true},
      {-10, 10, true, 0, -0.6f, -1, true},
      {-10, 10, true, 5, -2.4f, -2, true},
  };
  for (const SliderCase& c : cases) CheckSlider(c);
}

TEST(Widget, InputFieldLimitCountsCharactersNotBytes) {
  // The limit counts code points in UTF-8 text. The first case keeps three characters that take 1
  // + 2 + 3 = 6 bytes, and two four-byte characters pass a limit of 4 whole. A limit of 0 means
  // none.
  const struct {
    std::size_t limit;
    const char* text;
    const char* kept;
  } cases[] = {
      {3, "a\u00e9\u20ac\U0001F600x", "a\u00e9\u20ac"},
      {2, "\u65e5\u672c\u8a9e", "\u65e5\u672c"},
      {1, "\U0001F600\U0001F600", "\U0001F600"},
      {4, "\U0001F600\U0001F600", "\U0001F600\U0001F600"},
      {5, "abcdefgh", "abcde"},
      {0, "no limit at all, \u00e9", "no limit at all, \u00e9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    InputField f("F");
    f.characterLimit = c.limit;
    std::vector<std::string> seen;
    f.onValueChanged = [&seen](const std::string& s) { seen.push_back(s); };
    f.SetText(c.text);
    EXPECT_EQ(f.Text(), c.kept);
    // One call, carrying the text already cut to the limit.
    EXPECT_EQ(seen, std::vector<std::string>{c.kept});
    // Setting it again, in full or cut to the same, changes nothing.
    f.SetText(c.text);
    f.SetText(c.kept);
    // The new text is cut before it is compared: with a limit of 5, "abcdefgh" becomes "abcde",
    // which is already stored, so the handler stays quiet.
    EXPECT_EQ(seen.size(), 1u);
  }
}

}  // namespace
}  // namespace orv::ui
