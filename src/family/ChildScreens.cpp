/*
 * Draws the child list and the adoption screen and turns their button presses into calls on the
 * child rules. ChildrenList gathers the slots of children in contact and binds one Children row to
 * each; a row then follows its slot's strength, cost and age. ChildAdoption keeps one drawn
 * profile and passes it with a fresh AdoptionDesk to the rules. Each behaviour remembers what it
 * last showed and rewrites its text only when that differs, so resetting those remembered values
 * is how a redraw is forced.
 */
#include "family/ChildScreens.h"

#include "game/Managers.h"
#include "money/MoneyFormat.h"

namespace orv {

namespace {
std::size_t At(int id) { return static_cast<std::size_t>(id); }
}  // namespace

// The hooks are kept as references to the list's own functions, so the list has to outlive its
// rows. The button handlers read characterID when pressed, so a row bound to another slot needs no
// new handlers.
Children::Children(ui::Widget& row, Managers& m, const std::function<void(int)>& spendTime,
                   const std::function<void(int)>& gift)
    : m_(m), spendTime_(spendTime), gift_(gift) {
  auto& top = row.Add<ui::Group>("Top", ui::Layout::Row);
  Face = &top.Add<ui::Image>("Face");
  auto& facts = top.Add<ui::Group>("Facts");
  NameText = &facts.Add<ui::Label>("NameText", "", ui::TextStyle::Title);
  AgeText = &facts.Add<ui::Label>("AgeText");
  BirthdayText = &facts.Add<ui::Label>("BirthdayText", "", ui::TextStyle::Caption);
  ExpenseText = &facts.Add<ui::Label>("ExpenseText", "", ui::TextStyle::Caption);
  auto& bar = row.Add<ui::Group>("StrengthRow", ui::Layout::Row);
  bar.Add<ui::Label>("StrengthCaption", "Relation", ui::TextStyle::Caption);
  StrengthBar = &bar.Add<ui::Slider>("StrengthBar", 0.0f, 100.0f);
  StrengthBar->interactable = false;
  StrengthBar->wholeNumbers = true;
  StrengthBar->stat = ui::StatKind::Happiness;
  auto& buttons = row.Add<ui::Group>("Buttons", ui::Layout::Row);
  SpendTime = &buttons.Add<ui::Button>("SpendTime", "Spend time", [this] {
    // Calling an empty std::function throws, hence the test, although Draw also disables the
    // button while the hook is unset.
    if (spendTime_) spendTime_(characterID);
    m_.characters.ContributionCalc();
  });
  Gift = &buttons.Add<ui::Button>("Gift", "Gift", [this] {
    if (gift_) gift_(characterID);
  });
  Gift->role = ui::ButtonRole::Secondary;
  Insult = &buttons.Add<ui::Button>("Insult", "Insult",
                                    [this] { InsultChild(m_.characters, characterID); });
  Insult->role = ui::ButtonRole::Secondary;
  // The verdict is dropped: Draw disables this button whenever CanAdoptOut says no, and AdoptOut
  // checks the same rule again.
  adoptOut = &buttons.Add<ui::Button>("adoptOut", "Adopt out",
                                      [this] { orv::AdoptOut(m_.characters, characterID); });
  adoptOut->role = ui::ButtonRole::Danger;
  Profile = &row.Add<ui::Button>("OpenProfile", "Profile", [this] { OpenProfile(); });
  Profile->role = ui::ButtonRole::Secondary;
  Profile->icon = "person";
}

void Children::OpenProfile() {
  // Stored before the panel switch, so whatever the profile reads on being shown already points at
  // this child.
  m_.characters.ChacterInteractID = characterID;
  m_.buttonMap.ActivatePanel(Panel::Profile);
}

// Rows are reused for other slots, so binding draws at once instead of waiting for Update to
// notice a difference.
void Children::Bind(int slot) {
  characterID = slot;
  lastID = -2;
  Draw();
}

// Compares the live values with those Draw saved. Age is watched besides cost because the cost can
// stay the same across a birthday: from 4 to 5 it stays at 400, yet the age line must change. From
// 5 to 6 the cost is also unchanged, but the adopt-out button has to go dark.
void Children::Update() {
  const CharacterHolder& r = m_.characters;
  const int id = characterID;
  const int strength = r.GetStrength(id);
  const float cost = r.Has(id) && At(id) < r.MonthlyExpCost.size() ? r.MonthlyExpCost[At(id)] : 0;
  const int age = r.Has(id) && At(id) < r.Age.size() ? r.Age[At(id)] : 0;
  // Exact comparison of the costs is sound here, because lastExp is a copy of the same stored
  // value and not a recomputed one.
  if (id != lastID || strength != lastStrength || cost != lastExp || age != lastAge) Draw();
}

void Children::Draw() {
  const CharacterHolder& r = m_.characters;
  const int id = characterID;
  lastID = id;
  lastStrength = r.GetStrength(id);
  // The fallbacks for a missing slot match those in Update; if they differed, such a row would be
  // redrawn on every Update.
  lastExp = r.Has(id) && At(id) < r.MonthlyExpCost.size() ? r.MonthlyExpCost[At(id)] : 0.0f;
  lastAge = r.Has(id) && At(id) < r.Age.size() ? r.Age[At(id)] : 0;
  NameText->text = ChildTitle(r, id);
  Face->sprite = r.GetCurrentAvatar(id);
  StrengthBar->SetValue(static_cast<float>(lastStrength));
  AgeText->text = "Age : " + std::to_string(lastAge);
  // The qualifier is needed: inside this class the plain name means the label member, which hides
  // the function.
  BirthdayText->text = "Birthday : " + orv::BirthdayText(r, id);
  ExpenseText->text = "Child-Care : " + MoneyForamt(lastExp) + " / Month";
  adoptOut->enabled = CanAdoptOut(r, id);
  // The hooks are looked at only while drawing, so wiring one later enables the button at the
  // row's next draw.
  SpendTime->enabled = static_cast<bool>(spendTime_);
  Gift->enabled = static_cast<bool>(gift_);
}

ChildrenList::ChildrenList(ui::Screen& s, Managers& m) : m_(m) {
  auto& summary = s.Add<ui::Group>("Summary", ui::Layout::Card);
  ChildCount = &summary.Add<ui::Label>("ChildCount", "", ui::TextStyle::Title);
  TotalChildCareExpenses = &summary.Add<ui::Label>("TotalChildCareExpenses");
  PanelButton(summary, "OpenAdoption", "Adopt a child", "person", m.buttonMap, Panel::Adoption);
  NoChildren = &s.Add<ui::Label>("NoChildren", "No children yet", ui::TextStyle::Caption);
  // Rows are handed the members spendTime and gift themselves, not copies, so hooks assigned after
  // the rows exist still reach them.
  auto factory = [this, &m] {
    auto row = std::make_unique<ui::Group>("Children", ui::Layout::Card);
    row->Attach<Children>(*row, m, spendTime, gift);
    return row;
  };
  ChildList = &s.Add<ui::List>("ChildList", factory, 0, [this](ui::Widget& row, std::size_t i) {
    // The cast relies on the factory above attaching a Children behaviour to every row it makes.
    static_cast<Children*>(row.GetBehaviour())->Bind(slots[i]);
  });
  BackButton(s, m.buttonMap, Panel::MainScreen);
}

// Applies the same test as RecheckChildCare, child and in contact, so slots.size() agrees with
// ChildCount after a recount. Update depends on that to tell whether rows are out of date.
void ChildrenList::Refresh() {
  const CharacterHolder& r = m_.characters;
  slots.clear();
  for (int i = 0; i < r.Count(); ++i) {
    if (At(i) < r.relationType.size() && r.relationType[At(i)] == RelationType::Chiild &&
        r.InContact(i)) {
      slots.push_back(i);
    }
  }
  // The slots are filled before the count is set, because the bind callback reads slots[i] for
  // each row.
  ChildList->SetCount(slots.size());
  NoChildren->SetVisible(slots.empty());
}

void ChildrenList::OnShow() {
  // The count label recounts child care when it is shown.
  m_.characters.RecheckChildCare();
  Refresh();
  // Neither a count nor a sum of costs is negative, so -1 makes Update rewrite both labels.
  lastCount_ = -1;
  lastTotal_ = -1.0f;
  Update();
}

// AdoptOut, AbandonChild and AdoptNow recount before they return, so ChildCount is already the new
// number here while slots still holds the old rows. With three rows and one child adopted out, 2
// differs from 3 and the rows are rebuilt.
void ChildrenList::Update() {
  const CharacterHolder& r = m_.characters;
  // A child who left (adopted out, abandoned) or arrived changes the rows.
  if (r.ChildCount != static_cast<int>(slots.size())) {
    m_.characters.RecheckChildCare();
    Refresh();
  }
  if (r.ChildCount != lastCount_) {
    lastCount_ = r.ChildCount;
    ChildCount->text = "Child Count : " + std::to_string(r.ChildCount);
  }
  if (r.TotalCharacterExpenses != lastTotal_) {
    lastTotal_ = r.TotalCharacterExpenses;
    TotalChildCareExpenses->text =
        "Total Child-Care Expense : " + MoneyForamt(r.TotalCharacterExpenses);
  }
}

ChildAdoption::ChildAdoption(ui::Screen& s, Managers& m) : m_(m) {
  auto& card = s.Add<ui::Group>("Profile", ui::Layout::Card);
  Face = &card.Add<ui::Image>("Face");
  NameText = &card.Add<ui::Label>("NameText", "", ui::TextStyle::Title);
  AgeText = &card.Add<ui::Label>("AgeText");
  GenderText = &card.Add<ui::Label>("GenderText");
  LeftThisMonth = &s.Add<ui::Label>("LeftThisMonth", "", ui::TextStyle::Caption);
  Requirement = &s.Add<ui::Label>("Requirement");
  auto& buttons = s.Add<ui::Group>("Buttons", ui::Layout::Row);
  buttons.Add<ui::Button>("AdoptNow", "Adopt", [this] { AdoptNow(); });
  buttons.Add<ui::Button>("NextProfile", "Next profile", [this] { NextProfile(); }).role =
      ui::ButtonRole::Secondary;
  BackButton(s, m.buttonMap, Panel::ChildrenList);
}

// Clearing shownBar_ makes Update write the requirement line again. Each showing also draws a new
// profile, which uses up one of the month's allowance; with none left, NextAdoptionProfile leads
// away to the family hub.
void ChildAdoption::OnShow() {
  shownBar_ = -1;
  Update();
  NextProfile();
}

// Built anew on each call, so both the requirement line and the Adopt press judge the present age
// and money.
AdoptionDesk ChildAdoption::Desk() const {
  const FinanceManager& f = m_.finance;
  return AdoptionDesk{m_.player.age, f.totalIncome, f.totalExpense, f.BankBalance};
}

void ChildAdoption::Update() {
  const AdoptionBar bar = AdoptionBarOf(Desk());
  // The wording depends only on which bar applies, so changes in money that leave the bar the same
  // need no new text.
  if (static_cast<int>(bar) == shownBar_) return;
  shownBar_ = static_cast<int>(bar);
  switch (bar) {
    case AdoptionBar::Age:
      Requirement->text = "You must be " + std::to_string(kMinAdoptionAge) + " or older to adopt";
      break;
    case AdoptionBar::Money:
      Requirement->text =
          "To adopt, your monthly income must be above your monthly expenses and below your "
          "balance";
      break;
    case AdoptionBar::None:
      Requirement->text = "You meet the requirements to adopt";
      break;
  }
  Requirement->role = bar == AdoptionBar::None ? ui::TextRole::Achieved : ui::TextRole::Refusal;
}

// Draw runs on a refusal too; the profile is then unchanged, so the same child stays on the card.
void ChildAdoption::NextProfile() {
  Tell(m_.dialogs, NextAdoptionProfile(m_.characters, profile));
  Draw();
}

// The qualifier reaches the rule; the plain name would find this method, which takes no arguments.
void ChildAdoption::AdoptNow() { Tell(m_.dialogs, orv::AdoptNow(m_.characters, Desk(), profile)); }

void ChildAdoption::Draw() {
  Face->sprite = "avatar/" + std::to_string(profile.profileImageID) + "/0";
  NameText->text = profile.RandName;
  AgeText->text = "Age : " + std::to_string(profile.RandAge);
  GenderText->text = "Gender : " + profile.RandGender;
  LeftThisMonth->text =
      "Profiles left this month : " + std::to_string(m_.characters.MaxAdoptBabyCountPerMonth);
}

// Keeps the addresses of the two attached behaviours in Managers, so other code can reach the
// screens through it.
void BuildChildScreens(ui::Root& root, Managers& m) {
  GameButtonMap& map = m.buttonMap;
  auto& children = AddPanel(root, map, "ChildrenList", "Children", Panel::ChildrenList);
  m.childrenList = &children.Attach<ChildrenList>(children, m);
  auto& adoption = AddPanel(root, map, "ChildAdoption", "Adoption", Panel::Adoption);
  m.adoption = &adoption.Attach<ChildAdoption>(adoption, m);
}

}  // namespace orv
