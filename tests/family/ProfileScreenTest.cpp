/*
 * Plays the family screens the way a user would: a panel is opened, widgets are clicked by their
 * path, frames are run, and then labels, visible buttons, the active panel and the stored
 * relations are checked. A click can change the stored state at once, while several tests need a
 * frame before the screens follow. Contact and child lists number their rows apart from the
 * character slots, so several tests add people in an order that keeps the two different. The later
 * tests follow booked hours, gifts and divorce from the dialog through to the week's free time,
 * the strength and the balance.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "ProfileTestGame.h"
#include "family/ChildRules.h"
#include "family/ContactRules.h"
#include "family/ContactScreens.h"
#include "family/GiftPanel.h"
#include "family/ProfileScreen.h"
#include "player/Player.h"

namespace orv::testing {
namespace {

using RT = RelationType;

// Adds to the test game what the profile tests share: opening a profile by slot and asking what is
// on screen.
struct ProfileScreenGame : ProfileTestGame {
  void Open(int slot) {
    // The slot is set before the panel is activated, so the frame that follows already fills the
    // profile with this character. This also works while the profile is open for someone else.
    r().ChacterInteractID = slot;
    m().buttonMap.ActivatePanel(Panel::Profile);
    Frames(1);
  }
  // Gives the names of the profile buttons on screen as a set. Tests compare the whole set, so a
  // button too many fails just like a missing one, and order plays no part.
  std::set<std::string> Shown() {
    std::set<std::string> out;
    for (const auto& [name, b] : m().profile->buttons)
      if (b->IsShown()) out.insert(name);
    return out;
  }
  bool Visible(const std::string& path) {
    ui::Widget* w = ui().Find(path);
    // A path that finds no widget counts as not visible.
    return w && w->IsShown();
  }
};

TEST(ProfileScreenTest, AHeterosexualManSeesRomanceOnlyWithWomenWhoCanReturnIt) {
  ProfileScreenGame g;
  // The two women differ in name and preference but have the same relation, strength and months,
  // so the two romance buttons missing for Eve come from her preference.
  const int bi =
      g.Add("Mia", ProfileTestGame::kWoman, RT::Friend, 50, 3, PartnerPrefrence::Bisexual);
  const int homo =
      g.Add("Eve", ProfileTestGame::kWoman, RT::Friend, 50, 3, PartnerPrefrence::Homosexual);
  g.Open(bi);
  EXPECT_EQ(g.Shown(), (std::set<std::string>{"SpendTime", "GiftBtn", "ExpensiveGiftBtn", "Insult",
                                              "UnfriendBtn", "GetInRelationShipBtn",
                                              "ProposeForMarriageBtn"}));
  EXPECT_EQ(g.Label("CharacterShowProfile/NameText"), "Mia");
  EXPECT_EQ(g.Label("CharacterShowProfile/RelationText"), "Friend");
  EXPECT_EQ(g.Label("CharacterShowProfile/OrientationText"), "Bisexual");
  // The 3 passed when adding her is the age of the relation, shown in months.
  EXPECT_EQ(g.Label("CharacterShowProfile/RelationAgeText"), "3 Months");
  g.Open(homo);
  EXPECT_EQ(g.Shown(), (std::set<std::string>{"SpendTime", "GiftBtn", "ExpensiveGiftBtn", "Insult",
                                              "UnfriendBtn"}));
}

TEST(ProfileScreenTest, AChildsRowOpensItsProfileWhereASmallChildCanBeGivenUp) {
  const std::set<std::string> child = {"SpendTime", "GiftBtn", "ExpensiveGiftBtn", "Insult"};
  // 3 and 4 are the two sides of the limit: at 3 the child can still be abandoned, at 4 the button
  // is gone.
  for (const auto& [age, abandon] : {std::pair{3, true}, std::pair{4, false}}) {
    SCOPED_TRACE(age);
    ProfileScreenGame g;
    // A friend added ahead of the child keeps the child's slot apart from its row, so row 0 of the
    // list has to be translated to the right person.
    g.Add("Mia", ProfileTestGame::kWoman, RT::Friend, 50);
    const int kid =
        g.Add("Tom", ProfileTestGame::kMan, RT::Chiild, 35, 0, PartnerPrefrence::Heterosexual, age);
    g.m().buttonMap.ActivatePanel(Panel::ChildrenList);
    g.Frames(1);
    ASSERT_TRUE(g.Click("ChildrenList/ChildList[0]/OpenProfile"));
    g.Frames(1);
    ASSERT_EQ(g.m().buttonMap.ActivePanel(), PanelNumber(Panel::Profile));
    EXPECT_EQ(g.Label("CharacterShowProfile/NameText"), "Tom");
    std::set<std::string> offered = child;
    if (abandon) offered.insert("Abandon");
    EXPECT_EQ(g.Shown(), offered);
    // Back leads to the list the child came from.
    ASSERT_TRUE(g.Click("CharacterShowProfile/Back"));
    EXPECT_EQ(g.m().buttonMap.ActivePanel(), PanelNumber(Panel::ChildrenList));
    if (!abandon) continue;
    ASSERT_TRUE(g.Click("ChildrenList/ChildList[0]/OpenProfile"));
    g.Frames(1);
    ASSERT_TRUE(g.Click("CharacterShowProfile/Abandon"));
    g.Frames(1);
    EXPECT_TRUE(g.r().OutOfContacts[static_cast<std::size_t>(kid)]);
    g.m().buttonMap.ActivatePanel(Panel::ChildrenList);
    g.Frames(1);
    // The only child is out of contact now, so the list shows its empty notice although the
    // character still has a slot.
    EXPECT_TRUE(g.Visible("ChildrenList/NoChildren"));
  }
}

TEST(ProfileScreenTest, InsultedDownToOneTheCharacterLeaves) {
  ProfileScreenGame g;
  const int mia = g.Add("Mia", ProfileTestGame::kWoman, RT::Friend, 21);
  const int tom = g.Add("Tom", ProfileTestGame::kMan, RT::Friend, 50);
  g.Open(mia);
  // 21 - 5 = 16, then 2 at a time: 14, ..., 2, 0.
  int presses = 0;
  // The ninth insult brings the strength to 0 and closes the profile. The limit of 20 ends the
  // loop should the profile stay open.
  while (g.m().buttonMap.ActivePanel() == PanelNumber(Panel::Profile) && presses < 20) {
    ASSERT_TRUE(g.Click("CharacterShowProfile/Insult"));
    g.Frames(1);
    ++presses;
  }
  EXPECT_LE(g.Strength(mia), 1);
  EXPECT_TRUE(g.r().OutOfContacts[static_cast<std::size_t>(mia)]);
  EXPECT_EQ(g.m().buttonMap.ActivePanel(), PanelNumber(Panel::ContactList));
  // One more frame lets the contact list, which has just become active, drop the person who left.
  g.Frames(1);
  EXPECT_EQ(g.m().contactList->Shown(), (std::vector<int>{tom}));
}

TEST(ProfileScreenTest, ThePartnerShownBecomesThePartner) {
  ProfileScreenGame g;
  // With Ann added first, Mia's slot is not 0, so a partner number left at zero could not pass for
  // hers.
  g.Add("Ann", ProfileTestGame::kWoman, RT::Friend, 50);
  const int mia = g.Add("Mia", ProfileTestGame::kWoman, RT::InRelationShip, 50);
  g.r().partnerID = -1;
  g.Open(mia);
  EXPECT_EQ(g.r().partnerID, mia);
  EXPECT_EQ(g.Label("CharacterShowProfile/RelationText"), "InRelationShip");
}

TEST(ProfileScreenTest, TheSpousesToggleAndAChildGivenUp) {
  ProfileScreenGame g;
  const int mia = g.Add("Mia", ProfileTestGame::kWoman, RT::LifePartner, 50);
  const int kid =
      g.Add("Tom", ProfileTestGame::kMan, RT::Chiild, 35, 0, PartnerPrefrence::Heterosexual, 2);
  g.Open(mia);
  EXPECT_EQ(g.m().profile->TryForBabyBtn->text, "Try For Baby");
  ASSERT_TRUE(g.Click("CharacterShowProfile/TryForChildBtn"));
  g.Frames(1);
  EXPECT_TRUE(g.r().TryingForChild);
  EXPECT_EQ(g.m().profile->TryForBabyBtn->text, "Stop Trying For Baby");
  // Expecting already: the toggle waits.
  g.r().PregnentCountDown[static_cast<std::size_t>(mia)] = 5;
  // The button's state follows the pregnancy on the next frame. It stays on the profile but is
  // disabled.
  g.Frames(1);
  EXPECT_FALSE(g.m().profile->TryForBabyBtn->enabled);

  g.Open(kid);
  ASSERT_TRUE(g.Click("CharacterShowProfile/Abandon"));
  g.Frames(1);
  EXPECT_TRUE(g.r().OutOfContacts[static_cast<std::size_t>(kid)]);
  // This child was opened directly, not from the children's list, and giving it up ends on the
  // contact list.
  EXPECT_EQ(g.m().buttonMap.ActivePanel(), PanelNumber(Panel::ContactList));
}

TEST(ContactListTest, ListsEveryoneInContactButChildrenAndOpensTheirProfile) {
  ProfileScreenGame g;
  const int mia = g.Add("Mia", ProfileTestGame::kWoman, RT::InRelationShip, 70);
  // The child stands between the two women, so Eve is row 1 but not slot 1. The click on row 1
  // further down must still open Eve.
  g.Add("Tom", ProfileTestGame::kMan, RT::Chiild, 35, 0, PartnerPrefrence::Heterosexual, 2);
  const int eve = g.Add("Eve", ProfileTestGame::kWoman, RT::Ex, 40);
  const int ann = g.Add("Ann", ProfileTestGame::kWoman, RT::Friend, 40);
  g.r().OutOfContacts[static_cast<std::size_t>(ann)] = true;
  g.r().PregnentCountDown[static_cast<std::size_t>(mia)] = 3;
  g.m().buttonMap.ActivatePanel(Panel::ContactList);
  g.Frames(1);
  EXPECT_EQ(g.m().contactList->Shown(), (std::vector<int>{mia, eve}));
  // Each row carries two texts: the pad uses the label by gender, and the second one marks
  // pregnancy and uses the plain relation name.
  EXPECT_EQ(g.Label("ContactList/contacts[0]/ContactPad"), "Mia(Girlfriend)");
  EXPECT_EQ(g.Label("ContactList/contacts[0]/NameRelation"), "Mia(Pregnant)(InRelationShip)");
  EXPECT_EQ(g.Label("ContactList/contacts[1]/ContactPad"), "Eve(Ex-Girlfriend)");
  EXPECT_EQ(g.Label("ContactList/contacts[1]/NameRelation"), "Eve(Ex)");
  // The percentage is read from the player rather than fixed, so the test checks the wording and
  // not how the share is worked out.
  EXPECT_EQ(
      g.Label("ContactList/FriendsPartInHappy"),
      std::to_string(g.p().HappinessFromFriends) + "% of your happiness comes from relationships");
  ASSERT_TRUE(g.Click("ContactList/contacts[1]/OnSelectThisContact"));
  g.Frames(1);
  EXPECT_EQ(g.m().buttonMap.ActivePanel(), PanelNumber(Panel::Profile));
  EXPECT_EQ(g.Label("CharacterShowProfile/NameText"), "Eve");
  ASSERT_TRUE(g.Click("CharacterShowProfile/Back"));
  EXPECT_EQ(g.m().buttonMap.ActivePanel(), PanelNumber(Panel::ContactList));
}

TEST(TimeDialogTest, BookedHoursShowOnTheWeekAndEndThere) {
  ProfileScreenGame g;
  const int mia = g.Add("Mia", ProfileTestGame::kWoman, RT::LifePartner, 50);
  g.r().partnerID = mia;
  g.r().PlayerIsMarried = true;
  // The frames bring the week's free hours up to date before they are read as the starting point
  // for the later comparisons.
  g.Frames(2);
  const int free = g.p().WeekTime;
  g.Open(mia);
  ASSERT_TRUE(g.Click("CharacterShowProfile/SpendTime"));
  g.Frames(1);
  EXPECT_TRUE(g.Visible("SpendTimeWithCharacterDialog"));
  EXPECT_EQ(g.Label("SpendTimeWithCharacterDialog/Question"),
            "How much time you want spend with Mia ?");
  EXPECT_EQ(g.Label("SpendTimeWithCharacterDialog/TimeShowText"), "0 Hour/Week");
  // No frame runs between the presses or before the label is read, so each press has to update the
  // hours shown by itself.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(g.Click("SpendTimeWithCharacterDialog/IncreaseTime"));
  EXPECT_EQ(g.Label("SpendTimeWithCharacterDialog/TimeShowText"), "3 Hour/Week");
  ASSERT_TRUE(g.Click("SpendTimeWithCharacterDialog/OkButton"));
  g.Frames(2);
  EXPECT_FALSE(g.Visible("SpendTimeWithCharacterDialog"));
  EXPECT_EQ(g.r().totalCharacterHour, 3);
  EXPECT_EQ(g.p().WeekTime, free - 3);

  // Opened again for the same person: it shows the hours booked.
  ASSERT_TRUE(g.Click("CharacterShowProfile/SpendTime"));
  g.Frames(1);
  EXPECT_EQ(g.Label("SpendTimeWithCharacterDialog/TimeShowText"), "3 Hour/Week");
  // Cancelling leaves the 3 booked hours as they are, which the schedule row below relies on.
  ASSERT_TRUE(g.Click("SpendTimeWithCharacterDialog/CancelButton"));

  // The week schedule has a row for her; ending it frees exactly her hours.
  g.m().buttonMap.ActivatePanel(Panel::WeekSchedule);
  g.Frames(1);
  ui::List* rows = g.m().week.ProcessHolder;
  ui::Widget* row = nullptr;
  // The row is looked up by its name label instead of by position, because the schedule is not
  // limited to characters. A row without such a label is skipped.
  for (ui::Widget* w : rows->Children()) {
    auto* l = w->FindAs<ui::Label>("ProcessName");
    if (l && l->text == "Mia") row = w;
  }
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->FindAs<ui::Label>("ProcessHour")->text, "3 Hour/Week");
  ASSERT_TRUE(row->FindAs<ui::Button>("ExitProcess")->Click());
  // The link is cleared at once (the status line and the ledger restore it from the
  // relations on the next frames).
  EXPECT_EQ(g.r().partnerID, -1);
  EXPECT_FALSE(g.r().PlayerIsMarried);
  g.Frames(2);
  EXPECT_EQ(g.r().totalCharacterHour, 0);
  EXPECT_EQ(g.p().WeekTime, free);
  // The list is walked afresh instead of using the row found earlier, since ending the hours takes
  // that row out of the schedule.
  for (ui::Widget* w : rows->Children()) {
    auto* l = w->FindAs<ui::Label>("ProcessName");
    EXPECT_FALSE(l && l->text == "Mia");
  }
}

// Time dialogs confirmed one after another before any frame each see the hours the one before
// took: the third finds the week full and books nothing.
TEST(TimeDialogTest, BookingsBeforeTheNextFrameCannotOverbookTheWeek) {
  ProfileScreenGame g;
  const int mia = g.Add("Mia", ProfileTestGame::kWoman, RT::InRelationShip, 50);
  const int tom = g.Add("Tom", ProfileTestGame::kMan, RT::Friend, 50);
  const int ann = g.Add("Ann", ProfileTestGame::kWoman, RT::Friend, 50);
  // The gym leaves 12 of the week's 80 hours free, and the frame after it works that into the free
  // time.
  g.m().actions.gymHour = 68;
  g.Frames(1);
  ASSERT_EQ(g.p().WeekTime, 12);
  // Mia's ten presses reach the limit of 10 for one person and leave 2, which Tom takes. For Ann
  // nothing is free, so her five presses stay at 0 and confirming books nothing.
  const struct {
    int slot;
    int presses;  // of the up step
    int booked, weekAfter;
  } steps[] = {{mia, 10, 10, 2}, {tom, 2, 2, 0}, {ann, 5, 0, 0}};
  for (const auto& s : steps) {
    ShowSpendTimeWithCharacterDialog(g.m(), s.slot);
    for (int i = 0; i < s.presses; ++i)
      ASSERT_TRUE(g.Click("SpendTimeWithCharacterDialog/IncreaseTime"));
    ASSERT_TRUE(g.Click("SpendTimeWithCharacterDialog/OkButton"));
    EXPECT_EQ(g.r().CharacterHour[static_cast<std::size_t>(s.slot)], s.booked) << s.slot;
    EXPECT_EQ(g.p().WeekTime, s.weekAfter) << s.slot;
  }
  // The frame works out the free hours anew, and the result has to agree with the running count:
  // 80 less 68 for the gym and 12 booked is 0.
  g.Frames(1);
  EXPECT_EQ(g.r().totalCharacterHour, 12);
  EXPECT_EQ(g.p().WeekTime, 0);
}

// However someone leaves the player's life, the hours booked with them are free again, and
// the week keeps the rows of those still in contact.
TEST(ContactListTest, LeavingTheContactsFreesTheHoursBookedWithThem) {
  // Strength and age are picked so that the way of leaving is open: an ex at 10, a partner at 0, a
  // friend at 1, a child of 2 young enough to abandon. The function then does the leaving for the
  // slot it is given.
  const struct Case {
    const char* way;
    RT relation;
    int strength;
    int age;
    std::function<void(ProfileScreenGame&, int)> leave;
  } cases[] = {
      {"an ex who wants to see the player no more", RT::Ex, 10, 30,
       [](ProfileScreenGame& g, int) { g.r().AutoDecreaseStrength(); }},
      {"a partner who leaves with nothing left", RT::InRelationShip, 0, 30,
       [](ProfileScreenGame& g, int) { g.r().AutoDecreaseStrength(); }},
      {"insulted down to 1 and the profile opened", RT::Friend, 1, 30,
       [](ProfileScreenGame& g, int slot) { g.Open(slot); }},
      {"unfriended", RT::Friend, 50, 30,
       [](ProfileScreenGame& g, int slot) {
         g.Open(slot);
         ASSERT_TRUE(g.Click("CharacterShowProfile/UnfriendBtn"));
       }},
      {"a child abandoned", RT::Chiild, 35, 2,
       [](ProfileScreenGame& g, int slot) {
         g.Open(slot);
         ASSERT_TRUE(g.Click("CharacterShowProfile/Abandon"));
       }},
      {"a child adopted out", RT::Chiild, 35, 4,
       [](ProfileScreenGame& g, int slot) { ASSERT_TRUE(AdoptOut(g.r(), slot).ok); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    ProfileScreenGame g;
    g.Settle();
    // With the clock paused, a departure comes from the case's own step and not from game time
    // passing during the frames.
    g.m().timeCode.isPaused = true;
    const int tom = g.Add("Tom", ProfileTestGame::kMan, RT::Friend, 50);
    const int gone = g.Add("Kim", ProfileTestGame::kWoman, c.relation, c.strength, 0,
                           PartnerPrefrence::Heterosexual, c.age);
    if (c.relation == RT::InRelationShip) g.r().partnerID = gone;
    // The hours are booked while both are still in contact.
    ASSERT_TRUE(BookTime(g.r(), g.p().WeekTime, tom, 3).ok);
    ASSERT_TRUE(BookTime(g.r(), g.p().WeekTime, gone, 5).ok);
    g.Frames(1);
    // 80 hours less 3 for Tom and 5 for Kim. Checking this first shows that Kim's hours really
    // were taken before they are given back.
    ASSERT_EQ(g.p().WeekTime, 72);
    ASSERT_EQ(g.m().week.characterProcessPad, (std::vector<bool>{true, true}));

    // A failed ASSERT inside one of these functions returns from that function alone, so the
    // contact check after the frame is what stops the test if nobody left.
    c.leave(g, gone);
    g.Frames(1);
    ASSERT_FALSE(g.r().InContact(gone));
    EXPECT_EQ(g.r().CharacterHour[static_cast<std::size_t>(gone)], 0);
    EXPECT_EQ(g.r().totalCharacterHour, 3);
    EXPECT_EQ(g.p().WeekTime, 77);
    // There is one flag per character in slot order: Tom keeps his row and Kim's is gone.
    EXPECT_EQ(g.m().week.characterProcessPad, (std::vector<bool>{true, false}));
  }
}

// A save from before leaving freed the hours may still book some with someone gone: the
// load frees them.
TEST(ContactListTest, ALoadFreesTheHoursASaveStillBooksWithSomeoneGone) {
  ProfileScreenGame g;
  const int tom = g.Add("Tom", ProfileTestGame::kMan, RT::Friend, 50);
  const int gone = g.Add("Kim", ProfileTestGame::kWoman, RT::Ex, 8);
  // The hours are written straight into the vector, because booking refuses anyone out of contact.
  // The total is then worked out by hand, so the save holds 8 hours, 5 of them with Kim.
  g.r().CharacterHour = {3, 5};
  g.r().OutOfContacts[static_cast<std::size_t>(gone)] = true;
  g.r().TotalcharacterHourCalc();
  g.m().saves.SaveGame();
  ASSERT_TRUE(g.m().saves.LoadGame());
  g.Frames(1);
  EXPECT_EQ(g.r().CharacterHour, (std::vector<int>{3, 0}));
  EXPECT_EQ(g.r().totalCharacterHour, 3);
  EXPECT_EQ(g.p().WeekTime, 77);
  EXPECT_TRUE(g.r().InContact(tom));
}

TEST(GiftDialogTest, TheProfilesGiftPaysOnceAndCloses) {
  ProfileScreenGame g;
  const int mia = g.Add("Mia", ProfileTestGame::kWoman, RT::Friend, 40);
  g.balance() = 1000.0f;
  g.Open(mia);
  ASSERT_TRUE(g.Click("CharacterShowProfile/GiftBtn"));
  g.Frames(1);
  EXPECT_TRUE(g.Visible("GiftSelectionPanel"));
  EXPECT_EQ(g.Label("GiftSelectionPanel/Question"), "Select the Gift for Mia !");
  // The ring is for a partner only; nothing chosen, nothing to buy.
  EXPECT_FALSE(g.Visible("GiftSelectionPanel/DiamondRing"));
  // A click returns false when the button can't be pressed, which is how the test sees that buying
  // is closed without a choice.
  EXPECT_FALSE(g.Click("GiftSelectionPanel/OkAndBuy"));
  ASSERT_TRUE(g.Click("GiftSelectionPanel/WirelessEarphones"));
  g.Frames(1);
  // Pressed twice before it closes: paid once.
  EXPECT_TRUE(g.Click("GiftSelectionPanel/OkAndBuy"));
  EXPECT_FALSE(g.Click("GiftSelectionPanel/OkAndBuy"));
  // Calling the handler directly goes around the button, so paying once must be ensured by the
  // panel itself and not just by a disabled button.
  g.m().giftPanels[0]->OkAndBuyButton();
  // The earphones cost 200 and add 15: 1000 becomes 800 and the strength goes from 40 to 55. A
  // second payment would leave 600.
  EXPECT_FLOAT_EQ(g.balance(), 800.0f);
  EXPECT_EQ(g.Strength(mia), 55);
  // The panel closes after a short delay, so the test lets half a second pass instead of a single
  // frame.
  g.Seconds(0.5);
  EXPECT_FALSE(g.Visible("GiftSelectionPanel"));
  // Her girlfriend now: the ring is offered when the panel opens again.
  g.r().relationType[static_cast<std::size_t>(mia)] = RT::InRelationShip;
  g.Frames(1);
  ASSERT_TRUE(g.Click("CharacterShowProfile/GiftBtn"));
  g.Frames(1);
  EXPECT_TRUE(g.Visible("GiftSelectionPanel/DiamondRing"));
}

TEST(GiftDialogTest, ChildRowsOpenThePanelOfTheChildsAge) {
  // One age from each group: up to 10, 11 to 17, and 18 or older. A grown child gets the same
  // panel as the other contacts.
  const struct {
    int age;
    const char* panel;
  } cases[] = {
      {5, "GiftSelectionPanelKid"}, {12, "GiftSelectionPanelTeen"}, {20, "GiftSelectionPanel"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.age);
    ProfileScreenGame g;
    g.Add("Tom", ProfileTestGame::kMan, RT::Chiild, 35, 0, PartnerPrefrence::Heterosexual, c.age);
    g.m().buttonMap.ActivatePanel(Panel::ChildrenList);
    g.Frames(1);
    ASSERT_TRUE(g.Click("ChildrenList/ChildList[0]/Gift"));
    g.Frames(1);
    EXPECT_TRUE(g.Visible(c.panel));
    EXPECT_EQ(g.Label(std::string(c.panel) + "/Question"), "Select the Gift for Tom !");
    ASSERT_TRUE(g.Click("ChildrenList/ChildList[0]/SpendTime"));
    g.Frames(1);
    EXPECT_TRUE(g.Visible("SpendTimeWithCharacterDialog"));
  }
}

TEST(DivorceDialogTest, OpensFromTheSpousesProfile) {
  struct Case {
    float balance;
    const char* settlement;
    // No draw is queued in this test, so any share in the range is accepted: 19 percent of a
    // million leaves 810,000 and 10 percent leaves 900,000. For the overdrawn bank both limits are
    // equal, which demands an unchanged balance.
    float lowest, highest;  // the balance after
  };
  const Case cases[] = {
      {1000000.0f, "Settlement : 10% to 19% of your balance", 810000.0f, 900000.0f},
      // An overdrawn bank has nothing to settle, and the dialog says so.
      {-350.0f, "Settlement : nothing", -350.0f, -350.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balance);
    ProfileScreenGame g;
    const int mia = g.Add("Mia", ProfileTestGame::kWoman, RT::LifePartner, 95);
    g.balance() = c.balance;
    g.Open(mia);
    ASSERT_TRUE(g.Click("CharacterShowProfile/DivorceBtn"));
    g.Frames(1);
    EXPECT_EQ(g.Label("DivorceDialog/Settlement"), c.settlement);
    ASSERT_TRUE(g.Click("DivorceDialog/divorce"));
    g.Frames(1);
    EXPECT_FALSE(g.Visible("DivorceDialog"));
    EXPECT_EQ(g.Relation(mia), RT::ExLifePartner);
    EXPECT_GE(g.balance(), c.lowest);
    EXPECT_LE(g.balance(), c.highest);
    // The profile follows: an ex-spouse is offered getting back together.
    EXPECT_EQ(g.Shown().count("GetBackInRelation"), 1u);
    // The profile shows the short "Ex" for a former spouse too, as the contact row does.
    EXPECT_EQ(g.Label("CharacterShowProfile/RelationText"), "Ex");
  }
}

}  // namespace
}  // namespace orv::testing
