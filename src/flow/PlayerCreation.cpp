/*
 * Builds the screen where a new life is set up and hands the choices to OnStartFreshGame. The
 * picker's pads write selectedAvtarID, and Update turns a changed id into a new picture on its
 * next run. The buttons change the name, preference and guide switch held in the screen's members.
 * OnClickFinished reads the name field afresh, starts the life, and then saves it.
 */
#include "flow/PlayerCreation.h"

#include <algorithm>
#include <cctype>

#include "flow/OnStartNewGame.h"
#include "game/Managers.h"
#include "ui/QuickGuide.h"

namespace orv {

namespace {
const ui::Color kChosen{255, 255, 255, 255};
const ui::Color kNotChosen{0, 0, 0, 255};

// An option of a set: its tint, and the look of a chosen or a passed-over option.
void MarkChoice(ui::Button& option, bool chosen) {
  option.tint = chosen ? kChosen : kNotChosen;
  option.role = chosen ? ui::ButtonRole::ToggleOn : ui::ButtonRole::ToggleOff;
}

// A name is shown on one line: control characters (line breaks, tabs) are dropped.
std::string CleanName(const std::string& typed) {
  std::string out;
  // Read as unsigned, because the bytes of accented letters are negative where char is signed and
  // would fail the test against 0x20. A tab inside "An na" is dropped, while "Zoë" stays whole.
  for (unsigned char ch : typed) {
    if (ch >= 0x20 && ch != 0x7f) out += static_cast<char>(ch);
  }
  return out;
}

// Avatar 3 at stage 0 gives "avatar/3/0".
std::string FaceSprite(int avatar, int stage) {
  return "avatar/" + std::to_string(avatar) + "/" + std::to_string(stage);
}
}  // namespace

// The id doubles as the index into AllCharacterAvatars, so it has to lie within that list.
AvtarPads::AvtarPads(ui::Widget& row, Managers& m, PlayerCreation& screen, int id)
    : Id(id), screen_(screen) {
  Face = &row.Add<ui::Image>("Face", FaceSprite(id, 0));
  const auto& avatars = m.data.AllCharacterAvatars;
  GenderTxt =
      &row.Add<ui::Label>("GenderTxt", avatars[static_cast<std::size_t>(id)].IsFemale ? "F" : "M",
                          ui::TextStyle::Caption);
  row.Add<ui::Button>("OnSelectAvatar", "Choose", [this] { OnSelectAvatar(); });
}

void AvtarPads::OnSelectAvatar() {
  // Only the id is written here; the screen's Update sees that it differs from lastID and changes
  // the picture.
  screen_.selectedAvtarID = Id;
  screen_.AvtarPanel->Hide();
}

PlayerCreation::PlayerCreation(ui::Screen& s, Managers& m) : screen_(s), m_(m) {
  s.title = "A new life";
  auto& card = s.Add<ui::Group>("Who", ui::Layout::Card);
  AvatarImage = &card.Add<ui::Image>("AvatarImage");
  card.Add<ui::Button>("browseAvatar", "Choose a face", [this] { browseAvatar(); });
  firstNamesInput = &card.Add<ui::InputField>("firstNamesInput", "First name");
  firstNamesInput->characterLimit = 20;
  auto& nameRow = card.Add<ui::Group>("NameButtons", ui::Layout::Row);
  nameRow.Add<ui::Button>("OnClickSetName", "Use this name", [this] { OnClickSetName(); });
  nameRow.Add<ui::Button>("RandomNameGenerator", "Random name", [this] { RandomNameGenerator(); });
  card.Add<ui::Label>("PreferenceTitle", "Attracted to", ui::TextStyle::Caption);
  auto& prefs = card.Add<ui::Group>("Preferences", ui::Layout::Row);
  HetroHighLight = &prefs.Add<ui::Button>("SelectSexualPrefrence1", "Heterosexual",
                                          [this] { SelectSexualPrefrence(1); });
  HomoHighLight = &prefs.Add<ui::Button>("SelectSexualPrefrence2", "Homosexual",
                                         [this] { SelectSexualPrefrence(2); });
  BiHighLight = &prefs.Add<ui::Button>("SelectSexualPrefrence3", "Bisexual",
                                       [this] { SelectSexualPrefrence(3); });
  auto& guide = card.Add<ui::Group>("Guide", ui::Layout::Row);
  guide.Add<ui::Label>("GuideCaption", "Quick guide", ui::TextStyle::Caption);
  ShowGuideColor = &guide.Add<ui::Button>("ShowGuidButton", "ON", [this] { ShowGuidButton(); });
  s.Add<ui::Button>("OnClickFinished", "Begin this life", [this] { OnClickFinished(); });

  AvtarPanel = &s.Add<ui::Group>("AvtarPanel", ui::Layout::Card);
  // No common row maker is given, since each avatar brings its own through AddRow below.
  AvtarHolder = &AvtarPanel->Add<ui::List>("AvtarHolder", nullptr);
  AvtarHolder->layout = ui::Layout::Grid;
  AvtarHolder->columns = 4;
  for (const Character& c : m.data.AllCharacterAvatars) {
    // Copied out so that each row's maker holds its own id, whenever it is run.
    const int id = c.CharacterID;
    AvtarHolder->AddRow([this, &m, id] {
      auto row = std::make_unique<ui::Group>("AvtarPad", ui::Layout::Card);
      row->Attach<AvtarPads>(*row, m, *this, id);
      return row;
    });
  }
  AvtarPanel->Hide();
}

bool PlayerCreation::SelectedIsFemale() const {
  const auto& avatars = m_.data.AllCharacterAvatars;
  // An id outside the list counts as not female, so RandomName then draws from the male names.
  if (selectedAvtarID < 0 || static_cast<std::size_t>(selectedAvtarID) >= avatars.size())
    return false;
  return avatars[static_cast<std::size_t>(selectedAvtarID)].IsFemale;
}

void PlayerCreation::OnShow() {
  m_.timeCode.isPaused = true;
  // The switch works on a copy. The player's own setting changes only in OnClickFinished, so
  // leaving the screen earlier keeps the old one.
  ShowGuide = m_.player.ShowGuideAtStart;
  DrawGuide();
  // The highlight starts on the first choice; the choice itself is kept.
  MarkChoice(*HetroHighLight, true);
  MarkChoice(*HomoHighLight, false);
  MarkChoice(*BiHighLight, false);
  CharacterName.clear();
}

void PlayerCreation::Update() {
  // lastID starts at -1, so the first run draws avatar 0 as well. After that the sprite is set
  // only when the choice changes.
  if (selectedAvtarID == lastID) return;
  AvatarImage->sprite = FaceSprite(selectedAvtarID, 0);
  lastID = selectedAvtarID;
}

void PlayerCreation::DrawGuide() {
  ShowGuideColor->text = ShowGuide ? "ON" : "OFF";
  ShowGuideColor->tint = ShowGuide ? OnColor : OffColor;
}

void PlayerCreation::DrawPreference() {
  MarkChoice(*HetroHighLight, sexualPreference == 1);
  MarkChoice(*HomoHighLight, sexualPreference == 2);
  MarkChoice(*BiHighLight, sexualPreference == 3);
}

void PlayerCreation::SelectSexualPrefrence(int num) {
  // Only 1 to 3 have a button to highlight; another number leaves the choice as it was.
  if (num < 1 || num > 3) return;
  sexualPreference = num;
  DrawPreference();
}

void PlayerCreation::ShowGuidButton() {
  ShowGuide = !ShowGuide;
  DrawGuide();
}

// Cleans the kept name but leaves the field as typed. OnClickFinished reads the field again, so
// text changed after this still counts.
void PlayerCreation::OnClickSetName() { CharacterName = CleanName(firstNamesInput->Text()); }

void PlayerCreation::RandomNameGenerator() {
  firstNamesInput->SetText(RandomName(m_, SelectedIsFemale()));
  // Read back from the field, so the name kept is the one the player sees there.
  CharacterName = firstNamesInput->Text();
}

void PlayerCreation::OnClickFinished() {
  m_.player.ShowGuideAtStart = ShowGuide;
  const std::string typed = CleanName(firstNamesInput->Text());
  // all_of is true for an empty string, so no text and text of spaces alone both lead to a random
  // name. The unsigned parameter matters: isspace is undefined for negative values.
  const bool blank = std::all_of(typed.begin(), typed.end(),
                                 [](unsigned char ch) { return std::isspace(ch) != 0; });
  if (blank) {
    RandomNameGenerator();
  } else {
    // Spaces around a name are kept; only control characters are gone.
    CharacterName = typed;
  }
  m_.newLife.OnStartFreshGame(CharacterName, selectedAvtarID, sexualPreference);
  if (m_.player.ShowGuideAtStart) m_.dialogs.ShowHelpDialog();
  // Saved after OnStartFreshGame, so the file holds the new life and the guide setting stored
  // above.
  m_.saves.SaveGame();
  m_.player.UpdateNow = true;
  m_.buttonMap.ActivatePanel(Panel::MainScreen);
}

}  // namespace orv
