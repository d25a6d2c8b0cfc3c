// The ranch and mercenary camp, the talent house, and the keeper a computer
// owner posts before any venue's loop.
#include <gtest/gtest.h>

#include <vector>

#include "base/random.h"
#include "engine/frame.h"
#include "screens/town/dice_house.h"
#include "screens/town/pig_race.h"
#include "screens/town/ranch_camp.h"
#include "screens/town/talent_house.h"
#include "tests/support/album_file.h"
#include "tests/support/screen_driver.h"
#include "tests/town/venue_fixture.h"

using namespace economy_test;
namespace hl = plat::headless;

namespace {

// Fixture for one ranch or camp screen. Open and Unload have to be paired within a test, because
// every Open loads the same screen object again.
class RanchCamp : public VenueScreens {
protected:
    // Player 0 at a ranch or camp of the given price.
    void Open(Tag subKind, int32_t price)
    {
        MakeVenue(subKind);
        screen.m_pGame = game.get();
        screen.Load(&m_dlg);
        // The price is written after Load and SetBar is run again, so the bar and the selling
        // price follow from the test's number and not from whatever Load left there.
        screen.m_nPrice = price;
        screen.SetBar();
    }
    // The amount on the bar applied: what the player would own and pay.
    void Leave(int32_t amount)
    {
        // The amount is the total to own afterwards, not the difference: with 10 food, 30 buys 20
        // and 0 sells all 10.
        screen.m_trade.SetWidgetValue("捲軸"_tag, amount);
        screen.ApplyCount(true);
    }
    CRanchCampScreen screen;
};

}  // namespace

// Buying costs the full price, while selling brings two thirds of it rounded down: 5 gives 3 and
// 33 gives 22. Silver and goods are checked after both ends of the bar.
TEST_F(RanchCamp, TheBarRunsFromSellingAllToWhatTheSilverBuys)
{
    CPlayer& p = Player(0);
    p.m_nSilver = 100;
    p.m_nFood = 10;
    Open("農牧"_tag, 5);
    ASSERT_TRUE(screen.IsRanch());
    EXPECT_EQ(screen.m_nSellPrice, 3);
    // 100 silver at 5 buys 20 on top of the 10 owned, so the highest position is 30. The range
    // counts positions including 0, hence 31.
    EXPECT_EQ(screen.m_trade.GetWidgetRange("捲軸"_tag), 31) << "0..30";
    EXPECT_EQ(screen.m_trade.GetWidgetValue("捲軸"_tag), 10);
    Leave(30);
    EXPECT_EQ(p.m_nSilver, 0);
    EXPECT_EQ(p.m_nFood, 30);
    // Silver and food go back to what they were when the bar was set, so the second departure is
    // reckoned from the same 10 food: 10 sold at 3 bring 30.
    p.m_nSilver = 100;
    p.m_nFood = 10;
    Leave(0);
    EXPECT_EQ(p.m_nSilver, 130);
    EXPECT_EQ(p.m_nFood, 0);
    screen.Unload();

    // The camp at 33 sells at 22: ten soldiers dismissed bring 220.
    p.m_nSilver = 1000;
    p.m_nSoldiers = 50;
    Open("傭兵"_tag, 33);
    ASSERT_FALSE(screen.IsRanch());
    EXPECT_EQ(screen.m_nSellPrice, 22);
    Leave(40);
    EXPECT_EQ(p.m_nSilver, 1220);
    EXPECT_EQ(p.m_nSoldiers, 40);
    screen.Unload();

    // Silver below 0 buys nothing, and the bar still starts at what he owns:
    // leaving untouched sells nothing.
    p.m_nSilver = -100;
    p.m_nFood = 10;
    Open("農牧"_tag, 5);
    // Positions 0 to 10 remain. Taken literally, -100 / 5 would put the top of the bar 20 below
    // the 10 owned and force a sale.
    EXPECT_EQ(screen.m_trade.GetWidgetRange("捲軸"_tag), 11);
    EXPECT_EQ(screen.m_trade.GetWidgetValue("捲軸"_tag), 10);
    screen.ApplyCount(true);
    EXPECT_EQ(p.m_nFood, 10);
    EXPECT_EQ(p.m_nSilver, -100);
    screen.Unload();
}

// The computer's choice is read from m_nCount, again the total wanted. Purchases are held to a
// fifth of the silver, while sales have no such limit. The cases lie on both sides of each target
// and of the step at 10000 silver.
TEST_F(RanchCamp, TheComputerKeepsFoodAndSoldiersInStep)
{
    const struct {
        const char* what;
        Tag subKind;
        int32_t price, silver, soldiers, food, amount;
    } cases[] = {
        {"camp: up to 3% of the food within a fifth of the silver", "傭兵"_tag, 33, 1000, 20, 1000, 26},
        {"camp: down to 5% of the food", "傭兵"_tag, 33, 1000, 80, 1000, 50},
        {"ranch: up to 3200 food, cut by the budget", "農牧"_tag, 4, 5000, 100, 1000, 1250},
        {"ranch: sells down to 15 a soldier", "農牧"_tag, 4, 5000, 100, 2000, 1500},
        {"ranch at exactly 10000 silver: 30 a soldier", "農牧"_tag, 4, 10000, 200, 3300, 3800},
        {"ranch at 9999 silver: 15 a soldier", "農牧"_tag, 4, 9999, 200, 3300, 3000},
    };
    // Camp, first case: 3% of 1000 food is 30 soldiers, but a fifth of 1000 silver is 200, which
    // pays for 6 at 33, so 20 becomes 26. Ranch, third case: 5000 / 5 / 4 = 250 more food, giving
    // 1250. At 10000 silver, 500 more food gives 3800; at 9999 the target is 200 * 15 = 3000 and
    // food is sold instead.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CPlayer& p = Player(0);
        p.m_nSilver = c.silver;
        p.m_nSoldiers = c.soldiers;
        p.m_nFood = c.food;
        Open(c.subKind, c.price);
        EXPECT_EQ(screen.ComputerChoice(p), "離開"_tag);
        EXPECT_EQ(screen.m_nCount, c.amount);
        screen.Unload();
    }
}

// Dragging to the left end means selling everything: 10 food at 3 raises 100 silver to 130. With
// 回復 clicked in between, the bar is back at 10 and leaving changes nothing.
TEST_F(RanchCamp, LeavingAppliesTheBarAndRestoreCancelsIt)
{
    CPlayer& p = Player(0);
    p.m_control = kControlLocal;
    for (const bool restore : {true, false}) {
        SCOPED_TRACE(restore ? "回復 then 離開" : "離開");
        p.m_nSilver = 100;
        p.m_nFood = 10;
        Open("農牧"_tag, 5);
        const Rect bar = screen.m_trade.GetWidgetRect("捲軸"_tag);
        // After the walk in.
        hl::AtFrame(hl::FrameCount() + 200, [bar, restore] {
            screen_driver::DragWidget("捲軸"_tag, bar.left, (bar.top + bar.bottom) / 2);
            if (restore)
                screen_driver::ClickWidget("回復"_tag);
            screen_driver::ClickWidget("離開"_tag);
        });
        screen.Run();
        EXPECT_EQ(p.m_nFood, restore ? 10 : 0);
        EXPECT_EQ(p.m_nSilver, restore ? 100 : 130);
        screen.Unload();
        screen_driver::Forget();
    }
}

namespace {

// Fixture for the talent house with warriors 40 to 42 free for hire. Tests either let Load draw
// the offers or overwrite them with Offer to get a known line-up.
class TalentHouse : public VenueScreens {
protected:
    void SetUp() override
    {
        VenueScreens::SetUp();
        MakeVenue("才人"_tag);
        // The remembered slot is a global that outlives the screen, so a choice made in an earlier
        // test would otherwise sway this one.
        g_talentSelectedSlot = -1;
        house.m_pGame = game.get();
        for (int32_t id = 40; id < 43; ++id)
            Free(id);
    }
    // A warrior can be offered when he has no owner and is marked available. Tests call this again
    // between cases, since a hire changes his owner.
    static void Free(int32_t id)
    {
        g_warriors[id].m_nOwner = -1;
        g_warriors[id].m_bAvailable = 1;
    }
    // The offers of the slots, -1 for none.
    std::vector<int32_t> Offers() const
    {
        std::vector<int32_t> ids;
        for (const CHireScreen& slot : house.m_slots)
            ids.push_back(slot.m_pWarrior ? slot.m_pWarrior->m_nId : -1);
        return ids;
    }
    // The slots offer these warriors (-1: none).
    void Offer(std::initializer_list<int32_t> ids)
    {
        int32_t k = 0;
        for (int32_t id : ids) {
            // This must come after house.Load, which fills the slots with its own draws.
            house.m_slots[k].Load(&m_dlg, FindWarrior(id), 0);
            // Adding k to the top byte of the tag changes its last character, giving 武00, 武01 and
            // 武02. Each slot is moved to its own rectangle in the house so that simulated clicks
            // land on the right one.
            const Rect r = house.m_house.GetWidgetRect("武00"_tag + (uint32_t(k) << 24));
            house.m_slots[k++].SetOrigin(r.left, r.top);
        }
    }
    CTalentHouseScreen house;
};

}  // namespace

TEST_F(TalentHouse, OfferDrawsEmptyALaterSlotOfAWarriorDrawnTwice)
{
    // With 40 as the sole candidate, all three slots draw him. The first keeps him and the later
    // two end up empty.
    for (int32_t id = 0; id < kWarriorCount; ++id)
        g_warriors[id].m_bAvailable = 0;
    Free(40);
    house.Load(&m_dlg);
    EXPECT_EQ(Offers(), (std::vector<int32_t>{40, -1, -1}));
    house.Unload();
    Free(41);
    Free(42);
    GameSrand(5);
    g_random.ResetDrawCount();
    house.Load(&m_dlg);
    // The count also shows that a repeated warrior is not drawn again: his slot simply stays
    // empty.
    EXPECT_EQ(g_random.Draws(), 3u) << "one draw a slot";
    house.Unload();
}

// Choosing slot 2 replaces the choice of slot 0, so only 42 changes owner and only his price is
// paid. Leaving without a choice costs nothing.
TEST_F(TalentHouse, APersonChoosesOneAtMostAndLeavingHiresHim)
{
    CPlayer& p = Player(0);
    p.m_control = kControlLocal;
    for (const bool choose : {true, false}) {
        SCOPED_TRACE(choose ? "slot 0, then slot 2" : "no choice");
        for (int32_t id = 40; id < 43; ++id)
            Free(id);
        p.m_nSilver = 10000;
        house.Load(&m_dlg);
        Offer({40, 41, 42});
        // The price is read before the visit, while 42 is still unhired and his slot is loaded.
        const int32_t price = house.m_slots[2].WarriorPrice(0);
        // After the walk in.
        hl::AtFrame(hl::FrameCount() + 200, [this, choose] {
            if (choose) {
                screen_driver::ClickWidget("聘請"_tag, 1, &house.m_slots[0]);
                screen_driver::ClickWidget("聘請"_tag, 1, &house.m_slots[2]);
            }
            screen_driver::ClickWidget("離開"_tag, 1, &house.m_confirm);
        });
        house.Run();
        EXPECT_EQ(g_warriors[40].m_nOwner, -1);
        EXPECT_EQ(g_warriors[41].m_nOwner, -1);
        EXPECT_EQ(g_warriors[42].m_nOwner, choose ? 0 : -1);
        EXPECT_EQ(p.m_nSilver, choose ? 10000 - price : 10000);
        house.Unload();
        screen_driver::Forget();
        // The choice of the first pass must not be remembered in the second, which expects no
        // hire.
        g_talentSelectedSlot = -1;
    }
}

// Slot 1 is empty, leaving 40 in slot 0 and 42 in slot 2. With nothing or slot 2 remembered he
// takes slot 0; with slot 0 remembered he passes it over and takes slot 2. The silver is ample, so
// money does not decide.
TEST_F(TalentHouse, AComputerWantingTwoTakesTheLowerSlotUnlessItWasTheLastChosen)
{
    CPlayer& p = Player(0);
    const struct {
        int32_t remembered, hired;
    } cases[] = {{-1, 40}, {0, 42}, {2, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remembered);
        for (int32_t id = 40; id < 43; ++id)
            Free(id);
        p.m_nSilver = 100000;
        g_talentSelectedSlot = c.remembered;
        house.Load(&m_dlg);
        Offer({40, -1, 42});
        house.Run();
        EXPECT_EQ(g_warriors[c.hired].m_nOwner, 0);
        EXPECT_EQ(g_warriors[c.hired == 40 ? 42 : 40].m_nOwner, -1);
        house.Unload();
    }
}

TEST_F(TalentHouse, OnlyPlayerZerosHiresInAGameWithoutNetworkEnterTheAlbum)
{
    g_warriors[40].m_portrait = "wa40"_tag;
    const struct {
        const char* what;
        int32_t actor;
        uint8_t net;
        bool recorded;
    } cases[] = {{"player 1", 1, 0, false}, {"a network game", 0, 1, false}, {"player 0", 0, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The album file is removed before each case, so an entry found afterwards can only come
        // from this hire.
        std::filesystem::remove_all("save");
        std::filesystem::create_directory("save");
        Free(40);
        game->m_nCurrentPlayer = c.actor;
        game->m_bNetGame = c.net;
        StandOn(c.actor, kVenue);
        Player(c.actor).m_nSilver = 100000;
        house.Load(&m_dlg);
        Offer({40, -1, -1});
        house.Run();
        // The hire is asserted in every case, so a missing album entry cannot be explained by a
        // hire that never happened.
        ASSERT_EQ(g_warriors[40].m_nOwner, c.actor) << "hired";
        AlbumLists lists;
        const bool read = ReadAlbumFile(lists);
        // A file that cannot be read counts as not recorded, and the lists are then not looked at.
        EXPECT_EQ(read && lists[0] == std::vector<uint32_t>{"wa40"_tag}, c.recorded);
        house.Unload();
    }
}

TEST_F(TalentHouse, EveryGameStartsWithNoRememberedSlot)
{
    g_talentSelectedSlot = 2;
    game->PrepareLoadedGame(&g_surface, &m_dlg, 0);
    EXPECT_EQ(g_talentSelectedSlot, -1);
}

namespace {

// Lord 0, a computer, owns city A (no governor, no officers, ranked first),
// S1 kept by warrior 20 and the venue without keeper: s = 12 + 9 - 7 + 4 = 18.
// His free warriors 30..37 have martial 10 .. 80: the seventh best is 31.
class VenueKeeper : public VenueScreens {
protected:
    void SetUp() override
    {
        VenueScreens::SetUp();
        At(kVenue).ownerCode = 1;
        // A warrior with a post is not free, so 20 stays out of the ranking from which the new
        // keeper is taken.
        g_warriors[20].m_pPost = &At(kS1);
        for (int32_t k = 0; k < 8; ++k) {
            g_warriors[30 + k].m_nOwner = 0;
            g_warriors[30 + k].m_base[kMartial] = 10 * (k + 1);
        }
        // Without the table the gambling venues end right after the posting.
        std::filesystem::remove(m_dir.Path() / "data" / "script" / "spstore.csc");
    }
};

// Gives the different screen classes one function signature, so the table of venues can hold them
// as plain pointers. Each visit uses a fresh screen that is loaded, run and unloaded.
template <class Screen>
void Visit(CGame& game, CMainDlg& dlg)
{
    Screen screen;
    screen.m_pGame = &game;
    screen.Load(&dlg);
    screen.Run();
    screen.Unload();
}

}  // namespace

TEST_F(VenueKeeper, AComputerOwnerPostsTheSeventhBestBeforeEveryVenuesLoopAPersonNever)
{
    const struct {
        Tag subKind;
        void (*visit)(CGame&, CMainDlg&);
    } venues[] = {
        {"賭場"_tag, Visit<CDiceHouseScreen>}, {"賽豬"_tag, Visit<CPigRaceScreen>},
        {"農牧"_tag, Visit<CRanchCampScreen>}, {"傭兵"_tag, Visit<CRanchCampScreen>},
        {"才人"_tag, Visit<CTalentHouseScreen>},
    };
    for (const auto& v : venues) {
        for (const Tag control : {kControlComputer, kControlLocal}) {
            SCOPED_TRACE(testing::Message() << std::hex << v.subKind << " " << control);
            MakeVenue(v.subKind);
            Player(0).m_control = control;
            // A keeper already there is freed.
            At(kVenue).keeper = 35;
            g_warriors[35].m_pPost = &At(kVenue);
            // The pass before may have posted 30, so all but 35 are made free again. That leaves
            // seven, with martial 10 to 50, 70 and 80, and the seventh best is the weakest, 30.
            for (int32_t id = 30; id < 38; ++id)
                if (id != 35)
                    g_warriors[id].m_pPost = PlaceRef{};
            // A person's loop waits for input, so the window is closed after a while to end it.
            // The computer's visit ends by itself.
            if (control == kControlLocal)
                hl::AtFrame(hl::FrameCount() + 300, [] { hl::Close(); });
            v.visit(*game, m_dlg);
            // Closing the window raises the quit flag, which would end the following visits at
            // once if it stayed set.
            g_quitFlag = 0;
            if (control == kControlComputer) {
                // Warrior 35, posted there, is not free: the seventh best of the others.
                EXPECT_EQ(At(kVenue).keeper, 30);
                EXPECT_FALSE(g_warriors[35].m_pPost) << "the keeper before is free";
            } else {
                EXPECT_EQ(At(kVenue).keeper, 35);
            }
        }
    }
}

// The remote player's input comes from the queue alone. Going from 10 to 20 food at 5 costs 50,
// and nothing may be sent back, since these events came from the other machine.
TEST_F(RanchCamp, ARemotePlayersBarAndLeaveAreReplayedFromTheirKeys)
{
    GoOnline();
    CPlayer& p = Player(0);
    p.m_control = kControlRemote;
    p.m_nSilver = 100;
    p.m_nFood = 10;
    Open("農牧"_tag, 5);
    // The bar set to 20 on his machine, then his "離開".
    const NetQueueEntry bar = net_test::Message(kOtherMachine, kWidgetEventTag, {int32_t("捲軸"_tag), 1, 20, kRanchTradeKey});
    // The bar's message has to stand before the leave message: leaving applies whatever the bar
    // shows at that moment, which would still be 10.
    g_netSync.m_queue.push_back(bar);
    g_netSync.m_queue.push_back(Relayed("離開"_tag, 1, kVenueConfirmKey));
    screen.Run();
    EXPECT_EQ(p.m_nFood, 20);
    EXPECT_EQ(p.m_nSilver, 50);
    EXPECT_TRUE(Sent().empty());
    screen.Unload();
}
