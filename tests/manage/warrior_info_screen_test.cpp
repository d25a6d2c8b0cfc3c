// The warrior information screen driven by the mouse and by relayed input on
// the sample screen files: sorting, scrolling, rows, equipment slots,
// dismissal and the lord tabs.
#include "tests/manage/warrior_screen_fixture.h"

#include "base/format.h"
#include "content/raster.h"
#include "game/picture_sets.h"
#include "screens/manage/warrior_info_names.h"

using namespace warrior_screen_test;
using namespace warrior_info;

namespace {

// The tests drive one warrior information screen through its own frame steps and compare the list,
// the labels and the warriors afterwards. Click and Relay only queue input; it takes effect while
// Steps pumps, draws and runs the screen, and Steps stops early at the first warrior returned. A
// check therefore has to follow a Steps call, with enough frames for the move, the press and the
// reaction. Page, sort column and direction are globals, shared by an open screen and a chooser
// started over it. This helper builds the items that are put on warriors or into the hand.
CItemRecord Held(const char* kind, Tag attribute, int32_t amount)
{
    CItemRecord item;
    item.m_present = 1;
    item.m_name = "held";
    item.m_kind = kind;
    item.m_attribute = attribute;
    item.m_value = amount;
    return item;
}

}  // namespace

TEST_F(WarriorScreens, HeadersSortTheWholeListAndFlipTheDirection)
{
    // Lives of A..I; B, E and H share 50.
    const int32_t lives[9] = {70, 50, 90, 10, 50, 30, 80, 50, 60};
    for (int32_t k = 0; k < 9; ++k)
        g_warriors[20 + k].m_nLife = lives[k];
    // Only this warrior is given a level, so sorting by level with the highest first must bring
    // him to the front.
    g_warriors[20].m_nLevel = 3;
    OpenScreen();
    Click(m_screen.m_basicPage, "項02"_tag);
    Steps(8);
    EXPECT_EQ(g_warriorSortColumn, "項02"_tag);
    EXPECT_EQ(g_warriorSortDescending, 1);
    // Highest first; the equal lives keep their list order (B, E, H).
    EXPECT_EQ(Ids(), (std::vector<int32_t>{22, 26, 20, 28, 21, 24, 27, 25, 23}));
    Click(m_screen.m_basicPage, "項02"_tag);
    Steps(8);
    EXPECT_EQ(g_warriorSortDescending, 0);
    // The three lives of 50 stay in the order 21, 24, 27 here as well. Merely reversing the
    // descending list would give 27, 24, 21.
    EXPECT_EQ(Ids(), (std::vector<int32_t>{23, 25, 21, 24, 27, 28, 20, 26, 22}));
    // Another header flips the direction again.
    Click(m_screen.m_basicPage, "項04"_tag);
    Steps(8);
    EXPECT_EQ(g_warriorSortColumn, "項04"_tag);
    EXPECT_EQ(g_warriorSortDescending, 1);
    EXPECT_EQ(Ids().front(), 20);
}

TEST_F(WarriorScreens, ScrolledRowsShowTheirEntriesAndRowsPastTheEndAreDead)
{
    OpenScreen();
    // Six rows show nine warriors, so the first row can be entry 0, 1, 2 or 3: four positions. At
    // position 3 the rows hold entries 3 to 8, warriors 23 (D) to 28 (I).
    ASSERT_EQ(m_screen.m_frameScreen.GetWidgetRange(kScrollBar), 4);
    m_screen.m_frameScreen.SetWidgetValue(kScrollBar, 3);
    Click(m_screen.m_basicPage, RowWidget(2));
    const CWarrior* chosen = Steps(10);
    EXPECT_EQ(m_screen.m_nFirstRow, 3);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->m_nId, 25);  // row 2 shows entry 3 + 2
    EXPECT_EQ(LabelText(m_screen.m_basicPage, RowLabel(0, 0)).substr(0, 1), "D");
    EXPECT_EQ(LabelText(m_screen.m_basicPage, RowLabel(0, 5)).substr(0, 1), "I");

    // Four warriors: rows 4 and 5 are hidden and take no clicks.
    for (int32_t id = 24; id < 29; ++id)
        g_warriors[id].m_nOwner = -1;
    // Changing owners does not touch a list already filled, so it is built again. The bar still
    // stood at 3 from the first half, hence the reset to 0 before drawing.
    m_screen.FillList(2, kListAll);
    EXPECT_EQ(m_screen.m_frameScreen.GetWidgetRange(kScrollBar), 0);
    m_screen.m_frameScreen.SetWidgetValue(kScrollBar, 0);
    Steps(2);
    EXPECT_EQ(m_screen.m_basicPage.FindLabel(RowLabel(0, 4))->visible, 0);
    EXPECT_EQ(m_screen.m_basicPage.FindLabel(RowLabel(0, 3))->visible, 1);
    EXPECT_EQ(m_screen.m_basicPage.FindWidget(RowWidget(4))->state, kWidgetDisabled);
    int32_t x = 0, y = 0;
    EXPECT_FALSE(screen_driver::HitPoint(m_screen.m_basicPage, RowWidget(4), x, y));
    // Their equipment slots too: no hover box shows in the blank rows.
    for (int32_t slot = 12; slot < 18; ++slot)
        EXPECT_FALSE(screen_driver::HitPoint(m_screen.m_basicPage, SlotWidget(slot), x, y)) << slot;
    // Each row has three slots: row 4 owns 12 to 14 and row 5 owns 15 to 17. Slot 11 is the last
    // one of row 3, which still shows a warrior.
    EXPECT_TRUE(screen_driver::HitPoint(m_screen.m_basicPage, SlotWidget(11), x, y));
}

TEST_F(WarriorScreens, RightClicksOnRowsByPage)
{
    struct Case {
        int32_t page;
        int button;
        bool chosen;
    };
    const Case cases[] = {{0, 1, true}, {0, 2, true}, {1, 1, true}, {1, 2, false}, {2, 2, false}, {3, 2, false}};
    for (const Case& c : cases) {
        OpenScreen();
        g_infoPage = c.page;
        CMenuScreen& page = c.page == 0 ? m_screen.m_basicPage : m_screen.m_otherPages;
        // Click looks up the widget's position at once, so the chosen page has to be run for one
        // frame before it.
        Steps(1);
        Click(page, RowWidget(1), c.button);
        const CWarrior* chosen = Steps(10);
        EXPECT_EQ(chosen != nullptr, c.chosen) << "page " << c.page << " button " << c.button;
        if (chosen)
            EXPECT_EQ(chosen->m_nId, 21);
        // A right click closes on each page. On page 0 it also returns the warrior, and Steps
        // stops right there, so both results must come from the same step.
        EXPECT_EQ(m_screen.m_bClose, c.button == 2 ? 1 : 0) << "page " << c.page;
        m_screen.Free();
    }
}

TEST_F(WarriorScreens, SlotsOfTheCurrentPlayersTabOnly)
{
    CItemRecord sword = Held("武器", "武增"_tag, 5);
    // The kind is set again with a _b5 literal, the form in which these tests give the game its
    // texts; Held was passed a plain one.
    sword.m_kind = "武器"_b5;
    g_warriors[2].m_equip[kEquipWeapon] = sword;
    m_screen.Init(nullptr, 0, m_game.get());
    CItemRecord hand;

    // Another lord's tab: the slots do nothing.
    m_screen.SelectLord(1);
    // Both lords carry the same sword, so only the selected tab can make the difference.
    // SelectLord takes the player's index: 1 shows lord 3, 0 shows lord 2.
    g_warriors[3].m_equip[kEquipWeapon] = sword;
    EXPECT_EQ(Ids().front(), 3);
    Click(m_screen.m_basicPage, SlotWidget(0));
    EXPECT_EQ(Steps(10, &hand), nullptr);
    EXPECT_EQ(hand.m_present, 0);
    EXPECT_EQ(g_warriors[3].m_equip[kEquipWeapon].m_present, 1);

    // His own tab: the weapon comes into the hand.
    m_screen.SelectLord(0);
    EXPECT_EQ(Ids().front(), 2);
    Click(m_screen.m_basicPage, SlotWidget(0));
    EXPECT_EQ(Steps(10, &hand), nullptr);
    EXPECT_EQ(hand.m_present, 1);
    EXPECT_EQ(g_warriors[2].m_equip[kEquipWeapon].m_present, 0);
}

TEST_F(WarriorScreens, ThePickerChangesNobody)
{
    OpenScreen(2, kListLordAndAll);
    CItemRecord sword = Held("", "武增"_tag, 5);
    sword.m_kind = "武器"_b5;
    g_warriors[2].m_equip[kEquipWeapon] = sword;
    Click(m_screen.m_basicPage, SlotWidget(0));
    // The last argument makes Steps call RunForPicker, which gets no item to exchange. The slot
    // click must neither take the sword nor return a warrior.
    EXPECT_EQ(Steps(10, nullptr, 0, true), nullptr);
    EXPECT_EQ(g_warriors[2].m_equip[kEquipWeapon].m_present, 1);
    Click(m_screen.m_basicPage, RowWidget(1));
    const CWarrior* chosen = Steps(10, nullptr, 0, true);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->m_nId, 20);
}

TEST_F(WarriorScreens, Dismissal)
{
    // Warrior 21 governs a city; 23 is its first officer.
    g_board.m_places.assign(1, Place{});
    // The reference and the posts below point into the list of places, so they are taken after the
    // assign, and the list must not be resized while they are in use.
    Place& city = g_places[0];
    city.kind = city.subKind = kPlaceCity;
    city.ownerCode = 3;
    city.keeper = 21;
    city.officer1 = 23;
    city.officer2 = -1;
    g_warriors[21].m_pPost = &g_places[0];
    g_warriors[23].m_pPost = &g_places[0];
    g_warriors[21].m_nLife = 100;
    g_warriors[30].m_nOwner = 3;  // another lord's warrior

    struct Case {
        const char* what;
        bool remote;
        int32_t lord, mode, row;
        Tag answer;  // 0: no box
        int32_t returned;
    };
    const Case cases[] = {
        {"the lord himself", false, 2, kListLordAndAll, 0, 0, 2},
        {"another lord's warrior", false, 3, kListAll, 0, 0, 30},
        {"no", false, 2, kListLordAndAll, 2, "否00"_tag, 21},
        {"yes", false, 2, kListLordAndAll, 2, "是00"_tag, -1},
        {"yes, relayed", true, 2, kListLordAndAll, 2, "是00"_tag, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Nothing makes the player local again, so the relayed case has to stay last in the table.
        if (c.remote)
            MakePlayerRemote();
        g_warriors[21].m_nOwner = 2;
        g_warriors[21].m_pPost = &g_places[0];
        g_warriors[21].m_nLife = 100;
        city.keeper = 21;
        city.officer1 = 23;
        OpenScreen(c.lord, c.mode);
        const size_t count = m_screen.m_list.size();
        const int32_t range = m_screen.m_frameScreen.GetWidgetRange(kScrollBar);
        CItemRecord pill = Held("藥丸", "生命"_tag, 40);
        pill.m_kind = "藥丸"_b5;
        if (c.remote) {
            Relay(RowWidget(c.row), kInfoPageKeys[0]);
            // Both events are queued before the box exists. The relay hands over the answer only
            // once the row click has been taken, and the answer goes under the box's own key.
            Relay(c.answer, int32_t("解聘"_tag));
        } else {
            Click(m_screen.m_basicPage, RowWidget(c.row));
            if (c.answer)
                screen_driver::ClickWidget(c.answer);
        }
        const CWarrior* chosen = Steps(30, &pill, 1);
        EXPECT_EQ(chosen ? chosen->m_nId : -1, c.returned);
        if (c.answer == "是00"_tag) {
            EXPECT_EQ(g_warriors[21].m_nOwner, -1);
            EXPECT_EQ(g_warriors[21].m_nLife, 200);
            EXPECT_EQ(city.keeper, 23);
            EXPECT_EQ(city.officer1, -1);
            EXPECT_EQ(m_screen.m_list.size(), count - 1);
            // The dismissed warrior leaves the list, but the scroll bar keeps the range it had
            // before.
            EXPECT_EQ(m_screen.m_frameScreen.GetWidgetRange(kScrollBar), range);
            EXPECT_EQ(pill.m_present, 1);  // nobody else gets it
            // With 21 gone, 22 moves up into the clicked row 2. His life of 100 shows that the
            // pill was not spent on him.
            EXPECT_EQ(g_warriors[22].m_nLife, 100);
        } else if (c.answer == "否00"_tag) {
            EXPECT_EQ(g_warriors[21].m_nOwner, 2);
            EXPECT_EQ(m_screen.m_list.size(), count);
            EXPECT_EQ(pill.m_present, 0);
            // After a no, the click counts as an ordinary choice: 21 is returned and takes the
            // pill, 100 + 40 = 140.
            EXPECT_EQ(g_warriors[21].m_nLife, 140);
        } else {
            EXPECT_EQ(g_warriors[c.returned].m_nOwner, c.returned == 2 ? 2 : 3);
        }
        m_screen.Free();
    }
}

TEST_F(WarriorScreens, RelayedRowClickAndRightPress)
{
    MakePlayerRemote();
    OpenScreen();
    Relay(RowWidget(3), kInfoPageKeys[0]);
    const CWarrior* chosen = Steps(5);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->m_nId, 23);
    // A right press without a widget, relayed under the frame's key, closes.
    Relay(0, kInfoFrameKey, 2);
    EXPECT_EQ(Steps(5), nullptr);
    EXPECT_EQ(m_screen.m_bClose, 1);
}

TEST_F(WarriorScreens, ARightPressAnywhereCloses)
{
    OpenScreen();
    PressAt(700, 20, 2);
    Steps(6);
    EXPECT_EQ(m_screen.m_bClose, 1);
}

TEST_F(WarriorScreens, AChooserLeavesTheOuterPageAndSort)
{
    OpenScreen();
    g_infoPage = 3;
    g_warriorSortColumn = "項08"_tag;
    g_warriorSortDescending = 1;
    m_game->m_players[0].m_control = kControlComputer;
    // A computer player gets the first listed warrior without any input. The chooser fills a list
    // of its own, so it must put back the page and sort globals the outer screen still uses.
    EXPECT_EQ(m_game->ChooseWarriorOfLord(2, kListAll, 0), 20);
    EXPECT_EQ(g_infoPage, 3);
    EXPECT_EQ(g_warriorSortColumn, "項08"_tag);
    EXPECT_EQ(g_warriorSortDescending, 1);
    m_screen.Free();
}

TEST_F(WarriorScreens, ChoosersByMouseRightPressAndRelay)
{
    // A row click once the screen has flown in; the id comes after the fly-out.
    hl::When([] {
        // The chooser runs its own loop, so the click waits on a condition. An origin of 0 means
        // the rows have arrived; before that their positions are still moving.
        CMenuScreen* rows = CMenuScreen::FindScreenWithWidget(RowWidget(1));
        return rows && rows->m_originX == 0;
    }, [] { screen_driver::ClickWidget(RowWidget(1)); });
    EXPECT_EQ(m_game->ChooseWarriorOfLord(2, kListAll, 0), 21);
    EXPECT_EQ(CMenuScreen::FindScreenWithWidget(RowWidget(1)), nullptr);  // unloaded

    hl::When([] {
        CMenuScreen* rows = CMenuScreen::FindScreenWithWidget(RowWidget(1));
        return rows && rows->m_originX == 0;
    }, [] { PressAt(700, 20, 2); });
    EXPECT_EQ(m_game->ChooseWarriorOfLordOrCancel(2, kListAll, 0), -1);

    MakePlayerRemote();
    // A relayed click names the widget instead of a position, so it can be queued without waiting
    // for the fly-in.
    Relay(RowWidget(4), kInfoPageKeys[0]);
    EXPECT_EQ(m_game->ChooseWarriorOfLord(2, kListAll, 0), 24);
}

TEST_F(WarriorScreens, RowTextsAndTheHoveredPortrait)
{
    g_warriors[20].m_nTitle = 1;
    m_game->m_titles[1].m_strName = "校尉"_b5;
    g_warriors[20].m_nLife = 150;
    g_warriors[20].m_nTotalExp = 12;
    g_warriors[20].m_nLevel = 2;
    g_levelTable[2].m_nExpNeeded = 300;
    g_warriors[20].m_formations[1] = 1;
    OpenScreen();
    Steps(1);
    EXPECT_EQ(LabelText(m_screen.m_basicPage, RowLabel(0, 0)), "A       " + std::string("校尉"_b5) + "        150    0    2" + std::string(32, ' '));
    g_infoPage = 3;
    Steps(1);
    // Only formation 1 is set, so the second of the seven marks is a circle and the others are
    // crosses.
    EXPECT_EQ(LabelText(m_screen.m_otherPages, RowLabel(3, 0)),
              "A       " + std::string("   ╳   ○   ╳   ╳   ╳   ╳   ╳"_b5) +
                  SafeFormat("%5d ", {g_warriors[20].GetSalary()}) + std::string("主公"_b5));
    // A hovered row with a portrait: the total experience line.
    std::vector<Sprite> portraits;
    content::Canvas face(10, 10);
    face.Rect(0, 0, 10, 10, 0xFFFF);
    // The portrait tag must equal the sprite's tag, or no picture would be found for the hovered
    // row.
    g_warriors[20].m_portrait = "w020"_tag;
    portraits.push_back(face.ToSprite("w020"_tag));
    g_warriorPictures.Assign(std::move(portraits));
    int32_t x = 0, y = 0;
    ASSERT_TRUE(screen_driver::HitPoint(m_screen.m_otherPages, RowWidget(0), x, y));
    hl::MouseMove(x, y);
    Steps(3);
    EXPECT_EQ(m_screen.m_frameScreen.FindLabel("總經"_tag)->visible, 1);
    // The line pairs his total of 12 with the experience needed in the table entry of his level:
    // level 2 reads entry 2, which holds 300.
    EXPECT_EQ(LabelText(m_screen.m_frameScreen, "總經"_tag), std::string("總經驗 12／300"_b5));
}
