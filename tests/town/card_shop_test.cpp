// The card shop on the sample screens: the shelf's draw, taking, paying,
// putting back and selling by carrying cards between the shelf and the
// hand, the end of a visit, the computer's purchase, and whole visits.
#include <gtest/gtest.h>

#include <vector>

#include "base/random.h"
#include "content/game_tables_writer.h"
#include "game/game.h"
#include "screens/town/card_album.h"
#include "screens/town/card_shop.h"
#include "tests/support/album_file.h"
#include "tests/town/card_screen_fixture.h"

using namespace economy_test;

namespace {

class CardShop : public CardScreens {
protected:
    void SetUp() override
    {
        CardScreens::SetUp();
        player.m_control = kControlLocal;
        player.m_nSilver = 1000;
        for (CCardRecord& card : player.m_stratagemCards)
            card.m_present = 0;
        for (CCardRecord& card : player.m_goldCards)
            card.m_present = 0;
        shop.m_pGame = game.get();
    }
    void TearDown() override
    {
        if (loaded) {
            shop.m_scene.m_nFigureX = kShopDoorX;  // no walk in: Unload walks out from the door
            shop.Unload();
        }
        CardScreens::TearDown();
    }
    void Load()
    {
        shop.Load(&m_dlg);
        loaded = true;
    }
    // A catalogue script of the cards, written where the shop reads it.
    void WriteCatalogue(const std::vector<CCardRecord>& cards)
    {
        ASSERT_TRUE(plat::WriteFileReplace(kCardShopScript, content::CardCatalogueScript(cards)));
    }
    // One frame of carrying: the hand takes a click on a hand slot, then the shop settles.
    void ClickHand(Tag widget)
    {
        screen_driver::ClickWidget(widget, 1, &shop.m_cardHand.m_screen);
        for (int32_t i = 0; i < 12; ++i) {
            PumpFrameMessage(nullptr);
            shop.DrawScreen(g_surface.Info());
            EndFrame();
            const CCardRecord before = shop.m_hand;
            shop.m_cardHand.MoveCard(&shop.m_hand);
            shop.SettleHand(before);
        }
    }
    static std::vector<uint32_t> StratagemAlbum()
    {
        AlbumLists lists;
        return ReadAlbumFile(lists) ? lists[2] : std::vector<uint32_t>{};
    }

    CCardShop shop;
    bool loaded = false;
};

}  // namespace

TEST_F(CardShop, TheShelfTakesEachRowOnceAndStopsWhenNoneIsLeft)
{
    // Eight rows always accepted: each on the shelf once, in draw order.
    std::vector<CCardRecord> eight;
    for (int32_t n = 0; n < 8; ++n) {
        eight.push_back(Stratagem(n, 100 + n));
        eight.back().m_chance = 100;
    }
    WriteCatalogue(eight);
    GameSrand(11);
    g_random.ResetDrawCount();
    Load();
    std::vector<int32_t> numbers;
    for (const CCardRecord& slot : shop.m_shelf) {
        EXPECT_EQ(slot.m_present, 1);
        EXPECT_EQ(slot.m_chance, 100) << "the slot keeps the row's chance";
        EXPECT_GE(slot.m_steps, 1);
        EXPECT_LE(slot.m_steps, 6);
        numbers.push_back(slot.m_number);
    }
    std::vector<int32_t> sorted = numbers;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    for (const CCardRecord& row : shop.m_catalogue)
        EXPECT_EQ(row.m_chance, 0);
    shop.Unload();
    loaded = false;

    // Three rows: three slots filled, five empty; draws are one per row for
    // the steps, then a pair per try, replayed here from the same seed.
    std::vector<CCardRecord> three = {Stratagem(0), Gold(1), Stratagem(2)};
    three[0].m_chance = 50;
    three[1].m_chance = 100;
    three[2].m_chance = 30;
    WriteCatalogue(three);
    GameSrand(5);
    std::vector<int32_t> chances = {50, 100, 30};
    uint64_t expectedDraws = 3;
    for (int32_t i = 0; i < 3; ++i)
        GameRand();
    std::vector<int32_t> expectedOrder;
    while (expectedOrder.size() < 3) {
        const int32_t i = GameRand() % 3, p = GameRand() % 100;
        expectedDraws += 2;
        if (p < chances[size_t(i)]) {
            expectedOrder.push_back(i);
            chances[size_t(i)] = 0;
        }
    }
    GameSrand(5);
    g_random.ResetDrawCount();
    Load();
    EXPECT_EQ(g_random.Draws(), expectedDraws);
    for (int32_t k = 0; k < kShelfSlots; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(shop.m_shelf[size_t(k)].m_present, k < 3 ? 1 : 0);
        if (k < 3)
            EXPECT_EQ(shop.m_shelf[size_t(k)].m_number, expectedOrder[size_t(k)]);
    }
    // No row in stock at all: an empty shelf and no draw beyond the steps.
    for (CCardRecord& row : three)
        row.m_chance = 0;
    WriteCatalogue(three);
    shop.Unload();
    g_random.ResetDrawCount();
    Load();
    EXPECT_EQ(g_random.Draws(), 3u);
    for (const CCardRecord& slot : shop.m_shelf)
        EXPECT_EQ(slot.m_present, 0);
}

TEST_F(CardShop, TakingNeedsMoreSilverThanThePriceAndPuttingBackIsFree)
{
    Load();
    shop.m_shelf.fill(CCardRecord{});
    shop.m_shelf[2] = Stratagem(4, 90);
    player.m_nSilver = 90;
    shop.OnShelfSlot("位02"_tag);
    EXPECT_EQ(shop.m_hand.m_present, 0) << "silver equal to the price";
    player.m_nSilver = 91;
    shop.OnShelfSlot("位02"_tag);
    EXPECT_EQ(shop.m_hand.m_present, 1);
    EXPECT_EQ(shop.m_nHandState, kCardHandFromShelf);
    EXPECT_EQ(shop.m_shelf[2].m_present, 0);
    // Put back on the first free slot, at no cost.
    shop.OnShelfSlot("位05"_tag);
    EXPECT_EQ(shop.m_hand.m_present, 0);
    EXPECT_EQ(shop.m_shelf[0].m_number, 4);
    EXPECT_EQ(shop.m_shelf[0].m_present, 1);
    EXPECT_EQ(player.m_nSilver, 91);
    // Not a shelf slot: nothing.
    for (Tag other : {"位08"_tag, "銀兩"_tag, "位a0"_tag})
        shop.OnShelfSlot(other);
    EXPECT_EQ(shop.m_hand.m_present, 0);
    EXPECT_TRUE(StratagemAlbum().empty());
}

TEST_F(CardShop, ACardPutIntoTheHandIsPaidAndRecordedAndAnOwnCardSells)
{
    Load();
    shop.m_shelf.fill(CCardRecord{});
    shop.m_shelf[0] = Stratagem(4, 90);
    shop.m_shelf[1] = Stratagem(5, 90);
    shop.m_shelf[2] = Gold(6, 90);
    shop.m_shelf[3] = Stratagem(7, 90);
    player.m_stratagemCards[1] = Stratagem(9, 60);

    // Into an empty slot: 90 paid, recorded.
    shop.OnShelfSlot("位00"_tag);
    ClickHand(StratagemSlotWidget(0));
    EXPECT_EQ(player.m_nSilver, 910);
    EXPECT_EQ(player.m_stratagemCards[0].m_number, 4);
    EXPECT_EQ(shop.m_nHandState, kCardHandNeutral);
    EXPECT_EQ(StratagemAlbum(), (std::vector<uint32_t>{"sc04"_tag}));

    // A gold card on a stratagem slot stays in hand, unpaid.
    shop.OnShelfSlot("位02"_tag);
    ClickHand(StratagemSlotWidget(3));
    EXPECT_EQ(shop.m_hand.m_number, 6);
    EXPECT_EQ(player.m_nSilver, 910);
    shop.OnShelfSlot("位02"_tag);  // back, on the first free slot: 0
    EXPECT_EQ(shop.m_shelf[0].m_number, 6);

    // Onto the occupied slot 1: 90 paid, the own card of 60 comes out and
    // sells for 40, on the first free shelf slot (1, just emptied).
    shop.OnShelfSlot("位01"_tag);
    ClickHand(StratagemSlotWidget(1));
    EXPECT_EQ(player.m_nSilver, 820);
    EXPECT_EQ(player.m_stratagemCards[1].m_number, 5);
    EXPECT_EQ(shop.m_hand.m_number, 9);
    EXPECT_EQ(shop.m_nHandState, kCardHandOwn);
    shop.OnShelfSlot("位06"_tag);
    EXPECT_EQ(player.m_nSilver, 860);
    EXPECT_EQ(shop.m_shelf[1].m_number, 9);
    EXPECT_EQ(shop.m_shelf[1].m_present, 1);
    EXPECT_EQ(shop.m_nHandState, kCardHandNeutral);
    // An own card taken up from the hand sells on a full shelf too, which takes nothing.
    for (CCardRecord& slot : shop.m_shelf)
        if (!slot.m_present)
            slot = Gold(20, 10);
    ClickHand(StratagemSlotWidget(0));
    EXPECT_EQ(shop.m_nHandState, kCardHandOwn);
    shop.OnShelfSlot("位04"_tag);
    EXPECT_EQ(player.m_nSilver, 920);
    EXPECT_EQ(shop.m_hand.m_present, 0);
    for (const CCardRecord& slot : shop.m_shelf)
        EXPECT_NE(slot.m_number, 4) << "a full shelf takes nothing";
    EXPECT_EQ(StratagemAlbum(), (std::vector<uint32_t>{"sc04"_tag, "sc05"_tag}));
    CaptureFrame("card_shop.png");
}

TEST_F(CardShop, ASwapForAnOwnCardOfTheSameNameIsPaid)
{
    Load();
    shop.m_shelf.fill(CCardRecord{});
    shop.m_shelf[0] = Stratagem(4, 90);
    player.m_stratagemCards[0] = Stratagem(4, 90);
    player.m_stratagemCards[0].m_column4 = 1;  // same name and number, another record
    shop.OnShelfSlot("位00"_tag);
    ClickHand(StratagemSlotWidget(0));
    EXPECT_EQ(player.m_nSilver, 910);
    EXPECT_EQ(shop.m_nHandState, kCardHandOwn);
    EXPECT_EQ(shop.m_hand.m_column4, 1);

    // The very same record swapped: nothing changes hands.
    shop.m_hand.m_present = 0;
    shop.m_nHandState = kCardHandNeutral;
    shop.m_shelf[0] = player.m_stratagemCards[0];
    shop.OnShelfSlot("位00"_tag);
    ClickHand(StratagemSlotWidget(0));
    EXPECT_EQ(player.m_nSilver, 910);
    EXPECT_EQ(shop.m_nHandState, kCardHandFromShelf);
}

TEST_F(CardShop, AnOwnCardCarriedOutGoesBackToTheHandOrIsSold)
{
    Load();
    const struct {
        const char* what;
        bool gold, handFull;
        int32_t state, silverAfter;
        bool inHand;
    } cases[] = {
        {"own stratagem, a slot free", false, false, kCardHandOwn, 1000, true},
        {"own gold, a slot free", true, false, kCardHandOwn, 1000, true},
        {"own stratagem, hand full", false, true, kCardHandOwn, 1040, false},
        {"shelf card carried out", false, false, kCardHandFromShelf, 1000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player.m_nSilver = 1000;
        for (CCardRecord& card : player.m_stratagemCards)
            card = c.handFull ? Stratagem(1, 10) : CCardRecord{};
        for (CCardRecord& card : player.m_goldCards)
            card = CCardRecord{};
        shop.m_hand = c.gold ? Gold(8, 60) : Stratagem(8, 60);
        shop.m_nHandState = c.state;
        shop.ReturnHand();
        EXPECT_EQ(shop.m_hand.m_present, 0);
        EXPECT_EQ(player.m_nSilver, c.silverAfter);
        const CCardRecord& first = c.gold ? player.m_goldCards[0] : player.m_stratagemCards[0];
        EXPECT_EQ(first.m_present && first.m_number == 8, c.inHand);
    }
}

TEST_F(CardShop, TheComputerBuysWithinAFifthOfHisSilverIntoFreeSlots)
{
    Load();
    player.m_control = kControlComputer;
    shop.m_shelf.fill(CCardRecord{});
    // Budget 200: 150 taken (50 left), 60 not, 40 taken (10 left), a gold card
    // with no free gold slot not, 10 not (the budget must be above the price).
    shop.m_shelf[0] = Stratagem(0, 150);
    shop.m_shelf[1] = Stratagem(1, 60);
    shop.m_shelf[2] = Stratagem(2, 40);
    shop.m_shelf[3] = Gold(3, 1);
    shop.m_shelf[4] = Stratagem(4, 10);
    for (CCardRecord& card : player.m_goldCards)
        card = Gold(30, 5);
    player.m_stratagemCards[0] = Stratagem(29, 5);
    g_random.ResetDrawCount();
    EXPECT_EQ(shop.ComputerBuy(player), "離開"_tag);
    EXPECT_EQ(player.m_nSilver, 1000 - 150 - 40);
    EXPECT_EQ(player.m_stratagemCards[1].m_number, 0);
    EXPECT_EQ(player.m_stratagemCards[2].m_number, 2);
    EXPECT_EQ(player.m_stratagemCards[3].m_present, 0);
    const uint8_t left[] = {0, 1, 0, 1, 1, 0, 0, 0};
    for (int32_t k = 0; k < kShelfSlots; ++k)
        EXPECT_EQ(shop.m_shelf[size_t(k)].m_present, left[k]) << k;
    EXPECT_EQ(g_random.Draws(), 0u);
    EXPECT_TRUE(StratagemAlbum().empty());
}

TEST_F(CardShop, APersonBuysSellsAndLeavesAndAComputerShopsInOneFrame)
{
    player.m_nSilver = 100000;
    player.m_stratagemCards[0] = Stratagem(9, 60);
    Load();
    shop.m_shelf[0] = Stratagem(4, 90);
    shop.m_shelf[1].m_present = 0;
    const int32_t silver = player.m_nSilver;
    // Once the greeting is over: take slot 0, put it in hand slot 1; take
    // own card 0 and sell it on the shelf; leave.
    plat::headless::When([&] { return shop.m_messageBox.m_nShown == 1; }, [&] {
        plat::headless::When([&] { return shop.m_messageBox.m_nShown == 0; }, [&] {
            screen_driver::ClickWidget("位00"_tag, 1, &shop.m_listScreen);
            screen_driver::ClickWidget(StratagemSlotWidget(1), 1, &shop.m_cardHand.m_screen);
            screen_driver::ClickWidget(StratagemSlotWidget(0), 1, &shop.m_cardHand.m_screen);
            screen_driver::ClickWidget("位01"_tag, 1, &shop.m_listScreen);
            screen_driver::ClickWidget("確定"_tag, 1, &shop.m_exitScreen);
        });
    });
    shop.Run();
    EXPECT_EQ(g_quitFlag, 0u);
    EXPECT_EQ(player.m_nSilver, silver - 90 + 40);
    EXPECT_EQ(player.m_stratagemCards[1].m_number, 4);
    EXPECT_EQ(player.m_stratagemCards[0].m_present, 0);
    EXPECT_EQ(shop.m_shelf[0].m_number, 9);

    // A computer: one frame, buys within his budget.
    shop.m_scene.m_nFigureX = kShopDoorX;
    shop.Unload();
    player.m_control = kControlComputer;
    player.m_nSilver = 100000;
    Load();
    // Within the budget of 20000 each card fits while a slot of its kind is free.
    int32_t cost = 0, freeGold = 5, freeStratagem = 11;
    for (const CCardRecord& slot : shop.m_shelf) {
        int32_t& free = slot.m_kind == kCardGold.view() ? freeGold : freeStratagem;
        if (slot.m_present && free > 0) {
            cost += slot.m_price;
            --free;
        }
    }
    ASSERT_GT(cost, 0);
    const uint64_t frames = plat::headless::FrameCount();
    shop.Run();
    EXPECT_EQ(player.m_nSilver, 100000 - cost);
    EXPECT_LT(plat::headless::FrameCount() - frames, 400u);
    CaptureFrame("card_shop_computer.png");
}
