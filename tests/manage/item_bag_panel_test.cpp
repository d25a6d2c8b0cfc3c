// The item bag panel on the sample screen files, alone and on the holdings screen.
#include "tests/manage/holdings_fixture.h"

#include "screens/manage/item_bag_panel.h"

using namespace warrior_screen_test;

namespace {

// Puts items into player 0's bag, sends clicks to the slots and checks the bag, the hand and the
// slot widgets afterwards. Two tests drive the panel alone: they fill the bag, call Init, then
// step frames or move the cursor. The third runs the whole holdings screen with scripted clicks,
// where an item in hand also decides whether the screen can be left.
CItemRecord Item(const char* kind, Tag attribute, int32_t amount, int32_t price, int32_t wear)
{
    CItemRecord item;
    item.m_present = 1;
    item.m_name = "item";
    item.m_kind = big5::FromUtf8(kind);
    item.m_attribute = attribute;
    item.m_value = amount;
    item.m_price = price;
    item.m_wear = wear;
    item.m_maxWear = wear;
    item.m_text = "%d,%d";
    return item;
}

class ItemBag : public WarriorScreens {
protected:
    CPlayer& Owner() { return m_game->m_players[0]; }

    // Each pass draws before it handles input, so a click queued before the call has several
    // frames to take effect. The caller owns the hand, and an item taken from a slot ends up in
    // it.
    void StepBag(int32_t frames, CItemRecord* held)
    {
        for (int32_t i = 0; i < frames; ++i) {
            PumpFrameMessage(nullptr);
            m_bag.DrawDescription(g_surface.Info());
            EndFrame();
            m_bag.HandleInput(held);
        }
    }

    CItemBagPanel m_bag;
};

class HoldingsBag : public HoldingsScreens {};

}  // namespace

TEST_F(ItemBag, AClickAndARelayedClickTakeTheItem)
{
    for (bool remote : {false, true}) {
        SCOPED_TRACE(remote ? "relayed" : "local");
        Owner().m_control = remote ? kControlRemote : kControlLocal;
        Owner().m_bag[3] = Item("藥丸", "生命"_tag, 40, 100, 0);
        m_bag.Init(nullptr, m_game.get());
        EXPECT_EQ(m_bag.m_bagScreen.GetWidgetValue("位03"_tag), 1);
        if (remote)
            Relay("位03"_tag, kItemBagKey);
        else
            Click(m_bag.m_bagScreen, "位03"_tag);
        CItemRecord held;
        StepBag(8, &held);
        EXPECT_EQ(held.m_present, 1);
        EXPECT_EQ(Owner().m_bag[3].m_present, 0);
        EXPECT_EQ(m_bag.m_bagScreen.GetWidgetValue("位03"_tag), 0);
        // The next pass calls Init afresh, so the screen is unloaded first.
        m_bag.m_bagScreen.Unload();
    }
}

TEST_F(ItemBag, DescriptionsOfTheItemUnderTheMouse)
{
    Owner().m_bag[0] = Item("武器", "武增"_tag, 5, 100, 25);
    Owner().m_bag[1] = Item("藥丸", "生命"_tag, 40, 100, 0);
    Owner().m_bag[1].m_text = "%d";
    m_bag.Init(nullptr, m_game.get());
    // The item's own text is the format: the weapon's two places show its wear 25 and then 66, the
    // pill's single place its price 100 and not its amount 40.
    const struct {
        Tag slot;
        const char* text;
    } cases[] = {{"位00"_tag, "25,66"}, {"位01"_tag, "100"}};
    for (const auto& c : cases) {
        int32_t x = 0, y = 0;
        ASSERT_TRUE(screen_driver::HitPoint(m_bag.m_bagScreen, c.slot, x, y));
        hl::SetCursor(x, y);
        m_bag.DrawDescription(g_surface.Info());
        EXPECT_EQ(m_bag.m_bagScreen.FindLabel("說明"_tag)->visible, 1);
        EXPECT_EQ(LabelText(m_bag.m_bagScreen, "說明"_tag), c.text);
    }
    hl::SetCursor(5, 5);
    m_bag.DrawDescription(g_surface.Info());
    EXPECT_EQ(m_bag.m_bagScreen.FindLabel("說明"_tag)->visible, 0);
}

TEST_F(HoldingsBag, APillUsedFromTheBagAndLeavingWithEmptyHands)
{
    Player().m_bag[0] = Pill(40);
    Player().m_bag[1] = Pill(30);
    // Life 100 plus the first pill's 40 gives the 140 expected below.
    g_warriors[20].m_nLife = 100;
    // The list is the lord, then 20..28: row 1 is warrior 20. Holding the
    // second pill neither "離開" nor a right press leaves; put back, "離開" does.
    ClickOnceOpen({{"位00"_tag, 1}, {"框01"_tag, 1}, {"位01"_tag, 1}, {"離開"_tag, 1}, {"基本"_tag, 2},
                 {"位01"_tag, 1}, {"離開"_tag, 1}});
    // Ends the run should the clicks fail to leave the screen; a quit flag still 0 afterwards
    // shows that the screen was left before this frame.
    hl::AtFrame(400, [] { hl::Close(); });
    m_game->RunHoldingsScreen();
    EXPECT_EQ(g_quitFlag, 0u);
    EXPECT_EQ(g_warriors[20].m_nLife, 140);
    EXPECT_EQ(Player().m_bag[0].m_present, 0);
    EXPECT_EQ(Player().m_bag[1].m_present, 1);
}
