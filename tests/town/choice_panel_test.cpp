// The choice panel: its buttons by the hand, the locks, and what it draws.
#include <gtest/gtest.h>

#include "tests/game/turn_fixture.h"
#include "tests/support/screen_driver.h"

using namespace turn_test;

namespace {

// Checks a loaded choice panel from two sides: the widget states it derives from a player's cards,
// and the pixels and board marks it leaves when drawn. Tests set up the shared game first, then
// call RefreshHandButtons to bring the widgets in line with it. From there they either click and
// run frames until the card record changes, or write a hover state straight into a widget and draw
// once. The game, the surface and the board are shared, so a test that draws repeatedly must reset
// what the previous draw left.
class ChoicePanel : public TurnTest {
protected:
    void SetUp() override
    {
        // The panel is a member of the game, so the base fixture is set up before the panel is
        // loaded.
        TurnTest::SetUp();
        Panel().Load(&m_dlg);
    }

    CChoicePanel& Panel() { return Game().m_choicePanel; }
    int32_t State(Tag widget) { return Panel().m_screen.FindWidget(widget)->state; }

    // Frames of the panel's input until `done` or 200 frames.
    template <class Done>
    void RunFrames(Done done)
    {
        // The condition is tested before each frame, so one that already holds runs none. Reaching
        // the cap is not a failure in itself; callers repeat the check afterwards.
        for (int32_t frame = 0; frame < 200 && !done(); ++frame) {
            PumpFrameMessage(nullptr);
            Panel().HandleInput();
            Game().DrawFrame(g_surface.Info());
            EndFrame();
        }
    }
};

}  // namespace

TEST_F(ChoicePanel, HandButtonsFollowTheActingPlayersCards)
{
    struct Case {
        std::vector<int32_t> cards;
        std::vector<int32_t> locked;
        uint8_t stratagemAllowed;
    };
    // An empty, a sparse and a full hand. In the second, cards 0, 2 and 4 enable their buttons;
    // lock 2 is pressed, locks 0 and 4 show hover, and locks 1 and 3 are disabled.
    const Case cases[] = {
        {{}, {}, 1},
        {{0, 2, 4}, {2}, 0},
        {{0, 1, 2, 3, 4}, {0, 4}, 1},
    };
    for (const Case& c : cases) {
        CPlayer& player = Game().m_players[0];
        // Empties the slots so that no card of the previous case survives into this one.
        for (CCardRecord& card : player.m_goldCards)
            card = CCardRecord{};
        for (int32_t k : c.cards)
            GiveCard(player, k, k + 10, 4, std::find(c.locked.begin(), c.locked.end(), k) != c.locked.end());
        Game().m_bStratagemAllowed = c.stratagemAllowed;
        Panel().RefreshHandButtons();
        for (int32_t k = 0; k < kGoldCardSlots; ++k) {
            const bool present = std::find(c.cards.begin(), c.cards.end(), k) != c.cards.end();
            const bool locked = std::find(c.locked.begin(), c.locked.end(), k) != c.locked.end();
            // Cards start at hand slot 2, behind the dice, so card k answers to slot k + 2.
            EXPECT_EQ(State(HandSlotTag(k + 2)), present ? kWidgetNormal : kWidgetDisabled) << k;
            // An unlocked card's lock rests in the hover state, not the normal one.
            EXPECT_EQ(State(CardLockTag(k)), !present ? kWidgetDisabled : locked ? kWidgetPressed : kWidgetHover) << k;
        }
        EXPECT_EQ(State(HandSlotTag(0)), kWidgetNormal);
        EXPECT_EQ(State(kChoiceStratagem), c.stratagemAllowed ? kWidgetNormal : kWidgetDisabled);
    }
}

TEST_F(ChoicePanel, ALockClickCopiesTheToggleIntoTheCard)
{
    CPlayer& player = Game().m_players[0];
    GiveCard(player, 2, 7, 4);
    Panel().RefreshHandButtons();
    screen_driver::ClickWidget(CardLockTag(2));
    RunFrames([&] { return player.m_goldCards[2].m_locked == 1; });
    EXPECT_EQ(player.m_goldCards[2].m_locked, 1);
    // The second click proves a toggle: the same widget must also clear the flag.
    screen_driver::ClickWidget(CardLockTag(2));
    RunFrames([&] { return player.m_goldCards[2].m_locked == 0; });
    EXPECT_EQ(player.m_goldCards[2].m_locked, 0);
}

TEST_F(ChoicePanel, ARemotePlayersLockActsOnHisOwnCard)
{
    // Replayed on this machine, a lock of the acting (remote) player's card
    // changes his card, never this machine's player's.
    Game().m_nCurrentPlayer = 1;
    // Both players hold the same card in the same slot, so a lock written to the wrong player
    // would show in the last check.
    GiveCard(Game().m_players[0], 1, 3, 4);
    GiveCard(Game().m_players[1], 1, 3, 4);
    Game().m_players[1].m_control = kControlLocal;  // clicks stand in for the relayed widget
    Panel().RefreshHandButtons();
    screen_driver::ClickWidget(CardLockTag(1));
    RunFrames([&] { return Game().m_players[1].m_goldCards[1].m_locked == 1; });
    EXPECT_EQ(Game().m_players[1].m_goldCards[1].m_locked, 1);
    EXPECT_EQ(Game().m_players[0].m_goldCards[1].m_locked, 0);
}

TEST_F(ChoicePanel, DrawsTheDiceAndCardsOnlyInTheLocalPlayersChoice)
{
    CPlayer& player = Game().m_players[0];
    // Pictures count from 0, so the value 12 is drawn with picture 11.
    player.m_dice[0].m_nValue = 12;
    GiveCard(player, 0, 9, 6);
    Panel().RefreshHandButtons();
    const Rect die = Panel().m_screen.GetWidgetRect(HandSlotTag(0));
    const Rect card = Panel().m_screen.GetWidgetRect(HandSlotTag(2));
    const Rect preview = Panel().m_screen.GetWidgetRect(kChoicePreview);

    auto draw = [&] {
        // Blanks the surface so that a 0 pixel means nothing was drawn there in this pass.
        std::fill_n(g_surface.Info().pixels, size_t(800) * 600, uint16_t(0));
        Panel().Draw(g_surface.Info());
    };
    draw();
    EXPECT_EQ(Pixel(die.left + 2, die.top + 2), PictureColour(0, 11));  // "id11"
    EXPECT_EQ(Pixel(card.left + 2, card.top + 2), PictureColour(3, 9));  // "ih09"
    EXPECT_EQ(Pixel(preview.left + 2, preview.top + 2), 0);  // nothing hovered

    // A hovered die is raised and previewed large; a hovered card shows its
    // picture and the figure of its steps.
    Panel().m_screen.FindWidget(HandSlotTag(0))->state = kWidgetHover;
    draw();
    // Three rows above the widget's top edge, where only a raised die reaches.
    EXPECT_EQ(Pixel(die.left + 2, die.top - 3), PictureColour(0, 11));
    EXPECT_NE(Pixel(preview.left + 2, preview.top + 1), 0);  // "ic11", blended
    // Back to normal first, so that the card is the only one of the two hovered.
    Panel().m_screen.FindWidget(HandSlotTag(0))->state = kWidgetNormal;
    Panel().m_screen.FindWidget(HandSlotTag(2))->state = kWidgetHover;
    draw();
    // The card was given with 6 as its last argument, and its figure counts from 0: picture 5.
    EXPECT_EQ(Pixel(preview.left + 1 + 10, preview.top + 20), PictureColour(2, 5));  // "pb05", opaque

    // Nothing in another player's turn or outside the choice.
    for (auto change : {+[](CGame& g) { g.m_nCurrentPlayer = 1; }, +[](CGame& g) { g.m_phase = kPhaseMove; }}) {
        CGame& game = Game();
        // Both conditions are restored on each pass, so exactly one of them is broken when
        // drawing.
        game.m_nCurrentPlayer = 0;
        game.m_phase = kPhaseChoose;
        change(game);
        draw();
        EXPECT_EQ(Pixel(die.left + 2, die.top + 2), 0);
        EXPECT_EQ(Pixel(card.left + 2, card.top + 2), 0);
    }
}

TEST_F(ChoicePanel, AHoveredDieMarksTheBoardOnlyWhileTheFinderIsActive)
{
    DrawBoard({"##########"}, {{0, 0}, {0, 0}});
    Panel().RefreshHandButtons();
    Panel().m_screen.FindWidget(HandSlotTag(1))->state = kWidgetHover;
    CRouteFinder& finder = Game().m_routeFinder;
    // The search is begun and expanded before the draw, so there are nodes to mark.
    finder.Begin(0, 0, 0, 0);
    finder.Expand();
    Panel().Draw(g_surface.Info());
    EXPECT_EQ(g_board.m_nRouteLimit, 5);
    EXPECT_EQ(g_board.m_nRouteMarks, finder.m_nNodes);
    finder.End();
    // The hover is still set; the finder's end is the only change between the two draws, so it
    // alone accounts for the marks going.
    Panel().Draw(g_surface.Info());
    EXPECT_EQ(g_board.m_nRouteMarks, 0);
    EXPECT_TRUE(g_board.m_routeMarks.empty());
}
