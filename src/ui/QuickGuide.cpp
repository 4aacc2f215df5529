/*
 * Builds title-and-text pages on a screen and keeps one of them visible at a time. Each way of
 * turning a page changes PageNumber and then calls ShowPage, which derives the visible page and
 * the label from it. Showing the screen sets the calendar's pause flag, and Close clears it before
 * hiding the screen. QuickGuide puts the same steps under registry names.
 */
#include "ui/QuickGuide.h"

#include "core/TimeCode.h"
#include "engine/registry/Registry.h"

namespace orv {

PagedHelp::PagedHelp(ui::Screen& screen, TimeCode& tc, const std::vector<GuidePage>& pages)
    : timeCode(tc), screen_(screen) {
  auto& holder = screen.Add<ui::Group>("Pages", ui::Layout::Card);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    auto& p = holder.Add<ui::Group>("page" + std::to_string(i));
    p.Add<ui::Label>("page" + std::to_string(i) + "Title", pages[i].title, ui::TextStyle::Title);
    p.Add<ui::Label>("page" + std::to_string(i) + "Text", pages[i].text);
    page.push_back(&p);
  }
  PageShow = &screen.Add<ui::Label>("PageShow", "", ui::TextStyle::Caption);
  auto& nav = screen.Add<ui::Group>("Navigation", ui::Layout::Row);
  nav.Add<ui::Button>("PreviousePage", "Back", [this] { PreviousePage(); }).role =
      ui::ButtonRole::Secondary;
  screen.cancel = &nav.Add<ui::Button>("Close", "Close", [this] { Close(); });
  screen.cancel->role = ui::ButtonRole::Cancel;
  nav.Add<ui::Button>("NextPage", "Next", [this] { NextPage(); });
  // Leaves one page visible and the label filled even before the first OnShow.
  ShowPage();
}

void PagedHelp::OnShow() {
  timeCode.isPaused = true;
  // Opened again from Help, it reads from its beginning.
  PageNumber = 0;
  ShowPage();
}

void PagedHelp::NextPage() {
  if (page.empty()) return;
  // With 3 pages, page 2 is followed by page 0.
  PageNumber = PageNumber + 1 >= static_cast<int>(page.size()) ? 0 : PageNumber + 1;
  ShowPage();
}

void PagedHelp::PreviousePage() {
  // Without this return an empty guide would wrap from 0 to -1.
  if (page.empty()) return;
  // With 3 pages, page 0 is preceded by page 2.
  PageNumber = PageNumber - 1 < 0 ? static_cast<int>(page.size()) - 1 : PageNumber - 1;
  ShowPage();
}

void PagedHelp::Close() {
  timeCode.isPaused = false;
  screen_.Hide();
}

void PagedHelp::ShowPage() {
  for (std::size_t i = 0; i < page.size(); ++i) {
    page[i]->SetVisible(static_cast<int>(i) == PageNumber);
  }
  // PageNumber counts from 0 and the label from 1, so page 0 of 5 reads "1/5".
  PageShow->text = std::to_string(PageNumber + 1) + "/" + std::to_string(page.size());
}

void QuickGuide::Register(Registry& r) {
  r.Bind("QuickGuide.PageNumber", PageNumber);
  r.Op("QuickGuide.NextPage", [this] { NextPage(); });
  r.Op("QuickGuide.PreviousePage", [this] { PreviousePage(); });
  r.Op("QuickGuide.Close", [this] { Close(); });
  r.Op("QuickGuide.Open", [this] { screen_.Show(); });
}

}  // namespace orv
