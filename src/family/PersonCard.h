#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace orv {

// The card a person is shown on (a profile, a search result): the portrait beside the name,
// then a grid of captioned facts.
struct PersonCard {
  ui::Group* card = nullptr;
  ui::Image* portrait = nullptr;
  ui::Group* who = nullptr;  // beside the portrait, under the name
  ui::Label* name = nullptr;
  ui::Group* facts = nullptr;

  PersonCard(ui::Widget& parent, const char* cardName) {
    card = &parent.Add<ui::Group>(cardName, ui::Layout::Card);
    auto& head = card->Add<ui::Group>("Head", ui::Layout::Row);
    portrait = &head.Add<ui::Image>("Portrait");
    who = &head.Add<ui::Group>("Who");
    name = &who->Add<ui::Label>("NameText", "", ui::TextStyle::Title);
    facts = &card->Add<ui::Group>("Facts", ui::Layout::Grid);
    facts->columns = 2;
  }
  // A fact's value label, after its caption `<name>Caption`.
  ui::Label* Fact(const char* factName, const char* caption) {
    facts->Add<ui::Label>(std::string(factName) + "Caption", caption, ui::TextStyle::Caption);
    return &facts->Add<ui::Label>(factName);
  }
};

}  // namespace orv
