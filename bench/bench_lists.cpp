// Lists of 10,000 rows in the UI model: a list that builds every row against a virtual
// list that builds only the rows in view, and scrolling the virtual one.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/ui/Widget.h"

namespace {

using namespace orv::ui;

constexpr std::size_t kRows = 10000;

// A contact row: a name, a caption and two buttons.
std::unique_ptr<Widget> MakeRow() {
  auto row = std::make_unique<Group>("Contact", Layout::Card);
  row->Add<Label>("Name", "", TextStyle::Title);
  row->Add<Label>("Relation", "", TextStyle::Caption);
  auto& actions = row->Add<Group>("Actions", Layout::Row);
  actions.Add<Button>("Call", "Call");
  actions.Add<Button>("Gift", "Gift");
  return row;
}

void BindRow(Widget& row, std::size_t i) {
  row.FindAs<Label>("Name")->text = "Person " + std::to_string(i);
  row.FindAs<Label>("Relation")->text = i % 3 ? "Friend" : "Family";
}

struct ContactScreen {
  Root root;
  Screen* screen = &root.Add<Screen>("Contacts");
};

// Before: every row built and filled.
void BM_BuiltList10kShow(benchmark::State& state) {
  for (auto _ : state) {
    ContactScreen s;
    auto& list = s.screen->Add<List>("People", MakeRow);
    for (std::size_t i = 0; i < kRows; ++i) BindRow(list.AddRow(), i);
    s.root.UpdateTree();
    benchmark::DoNotOptimize(list.RowCount());
  }
}
BENCHMARK(BM_BuiltList10kShow)->Unit(benchmark::kMillisecond);

// The virtual list: created and shown, which binds the default view.
void BM_VirtualList10kShow(benchmark::State& state) {
  for (auto _ : state) {
    ContactScreen s;
    auto& list = s.screen->Add<List>("People", MakeRow, kRows, BindRow);
    s.root.UpdateTree();
    benchmark::DoNotOptimize(list.RowCount());
  }
}
BENCHMARK(BM_VirtualList10kShow)->Unit(benchmark::kMicrosecond);

// Scrolling one row at a time through the whole list: one SetView per step.
void BM_VirtualList10kScrollByRow(benchmark::State& state) {
  ContactScreen s;
  auto& list = s.screen->Add<List>("People", MakeRow, kRows, BindRow);
  s.root.UpdateTree();
  std::size_t first = 0;
  for (auto _ : state) {
    first = (first + 1) % (kRows - 8);
    list.SetView(first, 8);
  }
}
BENCHMARK(BM_VirtualList10kScrollByRow);

// A jump to a far row, as a scrollbar drag does: the whole view is bound again.
void BM_VirtualList10kJump(benchmark::State& state) {
  ContactScreen s;
  auto& list = s.screen->Add<List>("People", MakeRow, kRows, BindRow);
  s.root.UpdateTree();
  std::size_t first = 0;
  for (auto _ : state) {
    first = (first + 4999) % (kRows - 8);
    list.SetView(first, 8);
  }
}
BENCHMARK(BM_VirtualList10kJump);

// A path into a row out of view, as a script or a test asks for it.
void BM_VirtualList10kFindFarRow(benchmark::State& state) {
  ContactScreen s;
  s.screen->Add<List>("People", MakeRow, kRows, BindRow);
  s.root.UpdateTree();
  std::size_t i = 0;
  std::string path;
  for (auto _ : state) {
    i = (i + 997) % kRows;
    path = "Contacts/People[" + std::to_string(i) + "]/Name";
    benchmark::DoNotOptimize(s.root.Find(path));
  }
}
BENCHMARK(BM_VirtualList10kFindFarRow);

}  // namespace
