// The shop scene and the keeper and information panels on the sample
// screens, alone (no shop holds them yet), and the computer owner's keeper
// posting.
#include <gtest/gtest.h>

#include <functional>

#include <set>
#include <string>
#include <vector>

#include "base/big5.h"
#include "base/random.h"
#include "content/sample_map_art.h"
#include "content/sample_shop_screens.h"
#include "content/sample_start_screens.h"
#include "content/sample_warrior_screens.h"
#include "engine/frame.h"
#include "game/economy.h"
#include "game/game.h"
#include "game/picture_sets.h"
#include "net/net_session.h"
#include "screens/town/shop_panels.h"
#include "screens/town/shop_scene.h"
#include "tests/game/game_screen_fixture.h"
#include "tests/town/shop_screen_fixture.h"
#include "tests/manage/warrior_screen_fixture.h"
#include "tests/support/fake_transport.h"
#include "tests/support/screen_driver.h"

using namespace economy_test;
using warrior_screen_test::LabelText;

// Big5 of a text written in the source.
std::string B5(std::string_view utf8) { return big5::FromUtf8(utf8); }

namespace {

constexpr CellPos kRanch{8, 2};

// Player 0 (lord 0) at this machine, with free warriors 21 and 22; the
// small board's weapons shop S1 is his, kept by warrior 20.
class ShopPanels : public ShopScreens {
protected:
    void SetUp() override
    {
        ShopScreens::SetUp();
        AddPlace(kPlaceSpecialField, "農牧"_tag, kRanch, kCityB, 2, 0);
        for (int32_t id = 0; id < kWarriorCount; ++id) {
            g_warriors[id].m_strName = "#" + std::to_string(id);
            g_warriors[id].m_portrait = MakeTag('w', uint8_t('0' + id / 100), uint8_t('0' + id / 10 % 10),
                                                uint8_t('0' + id % 10));
        }
        g_warriors[20].m_pPost = &At(kS1);
        g_warriors[21].m_nOwner = g_warriors[22].m_nOwner = 0;
        player.m_control = kControlLocal;
        StandOn(0, kS1);
        // A panel left waiting is closed instead of hanging the test.
        plat::headless::EveryFrame([this] {
            if (plat::headless::FrameCount() == m_deadline)
                plat::headless::Close();
        });
    }
    template <class Panel>
    void Open(Panel& panel)
    {
        panel.m_pGame = game.get();
        panel.Load(&m_dlg);
    }

    // Runs the panel a frame at a time until it returns a widget or `frames`
    // frames pass; every widget it returned.
    template <class Panel>
    std::vector<Tag> RunPanel(Panel& panel, int32_t frames = 40, bool untilWidget = true)
    {
        m_deadline = plat::headless::FrameCount() + 2000;
        std::vector<Tag> widgets;
        for (int32_t i = 0; i < frames && !g_quitFlag; ++i) {
            PumpFrameMessage(&m_dlg);
            const Tag widget = panel.Run();
            panel.Draw(g_surface.Info());
            EndFrame();
            if (widget != 0)
                widgets.push_back(widget);
            if (widget != 0 && untilWidget)
                break;
        }
        return widgets;
    }


    CPlayer& player = game->m_players[0];
    uint64_t m_deadline = UINT64_MAX;
};

}  // namespace

TEST_F(ShopPanels, TheOwnerAppointsWithTheLeftButtonAndRecallsWithEither)
{
    CShopKeeperScreen panel;
    Open(panel);
    EXPECT_EQ(LabelText(panel, "店長"_tag), B5("店長 #20"));
    EXPECT_EQ(LabelText(panel, "主公"_tag), B5("主公 ") + g_warriors[0].m_strName);
    EXPECT_EQ(LabelText(panel, "主城"_tag), B5("主城 ") + PlaceName(At(kCityA)));
    EXPECT_EQ(LabelText(panel, "其他"_tag).find(B5("等級 2")), size_t(0)) << LabelText(panel, "其他"_tag);

    // The right button does not appoint.
    screen_driver::ClickWidget("店長"_tag, 2);
    EXPECT_EQ(RunPanel(panel), std::vector<Tag>{"店長"_tag});
    EXPECT_EQ(At(kS1).keeper, 20);

    // The left button opens the chooser; the first free warrior listed is taken.
    screen_driver::ClickWidget("店長"_tag, 1);
    // The first row, once the chooser has flown in (17 frames).
    plat::headless::When([] { return CMenuScreen::FindScreenWithWidget("框00"_tag) != nullptr; },
                         [] {
                             plat::headless::AtFrame(plat::headless::FrameCount() + 25,
                                                     [] { screen_driver::ClickWidget("框00"_tag, 1); });
                         });
    EXPECT_EQ(RunPanel(panel), std::vector<Tag>{"店長"_tag});
    const int32_t chosen = At(kS1).keeper;
    ASSERT_TRUE(chosen == 21 || chosen == 22) << chosen;
    EXPECT_EQ(g_warriors[chosen].m_pPost.Get(), &At(kS1));
    EXPECT_EQ(g_warriors[20].m_pPost.Get(), nullptr) << "the old keeper is free";
    EXPECT_EQ(LabelText(panel, "店長"_tag), B5("店長 #") + std::to_string(chosen));
    RunPanel(panel, 2);
    CaptureFrame("shop_keeper_panel.png");

    // Recalling works with the right button too.
    screen_driver::ClickWidget("召回"_tag, 2);
    EXPECT_EQ(RunPanel(panel), std::vector<Tag>{"召回"_tag});
    EXPECT_EQ(At(kS1).keeper, -1);
    EXPECT_EQ(g_warriors[chosen].m_pPost.Get(), nullptr);
    EXPECT_EQ(LabelText(panel, "店長"_tag), B5("店長 "));
    panel.Unload();
    EXPECT_EQ(g_quitFlag, 0u);
}

TEST_F(ShopPanels, VisitorsAndComputersChangeNothing)
{
    // A visitor's click on the keeper panel is dropped; on the information
    // panel it is returned but inert.
    At(kVenue).keeper = 20;
    for (const CellPos cell : {kS2, kVenue}) {
        SCOPED_TRACE(cell.x);
        StandOn(0, cell);
        CShopKeeperScreen keeperPanel;
        CShopInfoScreen infoPanel;
        const bool info = cell.x == kVenue.x;
        if (info)
            Open(infoPanel);
        else
            Open(keeperPanel);
        CPlacePanel& panel = info ? static_cast<CPlacePanel&>(infoPanel) : keeperPanel;
        const int32_t keeper = At(cell).keeper;
        for (const Tag widget : {"店長"_tag, "召回"_tag}) {
            screen_driver::ClickWidget(widget, 1);
            const std::vector<Tag> got = info ? RunPanel(infoPanel) : RunPanel(keeperPanel);
            EXPECT_EQ(got, info ? std::vector<Tag>{widget} : std::vector<Tag>{});
            EXPECT_EQ(At(cell).keeper, keeper);
        }
        if (info) {
            EXPECT_EQ(LabelText(panel, "主名"_tag), B5("主公 ") + g_warriors[1].m_strName);
            EXPECT_EQ(LabelText(panel, "過路"_tag), B5("過路 ") + std::to_string(GetShopToll(cell.x, cell.y)));
        } else {
            EXPECT_EQ(LabelText(panel, "主公"_tag), B5("主公 　無　"));
            EXPECT_EQ(LabelText(panel, "店長"_tag), B5("店長 "));
        }
        panel.Unload();
    }

    // A computer's turn: nothing is taken from the mouse, on either panel.
    StandOn(0, kS1);
    player.m_control = kControlComputer;
    CShopKeeperScreen keeperPanel;
    Open(keeperPanel);
    screen_driver::ClickWidget("召回"_tag, 1);
    EXPECT_TRUE(RunPanel(keeperPanel, 40, false).empty());
    EXPECT_EQ(At(kS1).keeper, 20);
    keeperPanel.Unload();
}

TEST_F(ShopPanels, TheInformationPanelShowsItsVenueAndMissingRecordsShowNothing)
{
    // "農牧" lights "牧場"; the other titles stay hidden.
    StandOn(0, kRanch);
    CShopInfoScreen panel;
    Open(panel);
    for (const Tag title : {"戲台"_tag, "狩獵"_tag, "賭場"_tag, "賽豬"_tag, "牧場"_tag, "傭兵"_tag, "才人"_tag})
        EXPECT_EQ(panel.FindWidget(title)->state, title == "牧場"_tag ? kWidgetNormal : kWidgetDisabled)
            << TagToString(title);
    EXPECT_EQ(VenueTitleWidget("戲臺"_tag), "戲台"_tag);
    EXPECT_EQ(VenueTitleWidget("賭坊"_tag), 0u);

    // A keeper slot outside the table and an owner code no player's lord has:
    // empty names, the portrait of no keeper.
    At(kRanch).keeper = 250;
    At(kRanch).ownerCode = 7;
    RunPanel(panel, 2);
    EXPECT_EQ(LabelText(panel, "店長"_tag), B5("店長 "));
    EXPECT_EQ(LabelText(panel, "主名"_tag), B5("主公 "));
    const Sprite* anchor = panel.FindImage("人頭"_tag);
    const Sprite* none = CSurface::FindSprite(g_warriorPictures, "wad0"_tag);
    ASSERT_TRUE(anchor && none);
    // The portrait's frame: its top-left corner, standing on the anchor's bottom centre.
    const int32_t x = anchor->offsetX + int32_t(anchor->width) / 2 + none->offsetX - 400;
    const int32_t y = anchor->offsetY + int32_t(anchor->height) + none->offsetY - 300;
    EXPECT_EQ(plat::headless::LastFramePixel(x, y), RGBTo565(236, 196, 96));
    CaptureFrame("shop_info_panel.png");
    panel.Unload();
}

TEST_F(ShopPanels, TheFigureWalksInAndOutOfTheInteriorOfItsKind)
{
    EXPECT_EQ(FindShopInterior("武器"_tag).menuFile, "menu\\m51a.menu");
    EXPECT_EQ(FindShopInterior("酒店"_tag).animationFile, "rla\\m51\\m51k.rla");
    for (const Tag other : {"客棧"_tag, kGambling, Tag(0)})
        EXPECT_EQ(FindShopInterior(other).menuFile, "menu\\m51l.menu");

    // The lord's piece stands on the board in its idle action.
    Animation piece = content::BuildLordPiece(0);
    g_board.FindPiece(0)->anim.Attach(&piece);
    CShopScene scene;
    CShopKeeperScreen panel;
    scene.m_pGame = game.get();
    scene.Load(&m_dlg);
    ASSERT_NE(scene.FindImage("mask"_tag), nullptr);
    ASSERT_FALSE(scene.m_interior.sprites.empty());
    Open(panel);
    EXPECT_EQ(scene.m_nFigureX, kShopDoorX);
    const uint64_t frames = plat::headless::FrameCount();
    scene.WalkIn();
    EXPECT_GE(plat::headless::FrameCount() - frames, uint64_t(kShopWalkSteps));
    EXPECT_EQ(scene.m_nFigureX, 334);
    EXPECT_EQ(scene.m_nFigureY, 340);
    EXPECT_EQ(scene.m_figure.GetAction(), "STOP"_tag);
    // Standing, the figure goes through the idle actions without a draw of the game's generator.
    const uint64_t draws = g_random.Draws();
    std::set<Tag> actions;
    for (int32_t i = 0; i < 400; ++i) {
        scene.Draw(g_surface.Info());
        panel.Draw(g_surface.Info());
        EndFrame();
        actions.insert(scene.m_figure.GetAction());
    }
    EXPECT_EQ(g_random.Draws(), draws);
    EXPECT_GT(actions.size(), 1u);
    for (const Tag action : actions)
        EXPECT_TRUE(action == "STOP"_tag || action == "STP2"_tag || action == "STP3"_tag) << TagToString(action);
    CaptureFrame("shop_scene.png");
    scene.WalkOut();
    EXPECT_EQ(scene.m_nFigureX, kShopDoorX);
    EXPECT_EQ(scene.m_nFigureY, kShopDoorY);
    EXPECT_TRUE(scene.m_interior.sprites.empty());
    EXPECT_EQ(scene.FindImage("mask"_tag), nullptr);
    EXPECT_EQ(g_quitFlag, 0u);
    panel.Unload();

    // At message speed 3 a step waits for a key: without one the figure stays
    // after its first step until the window closes.
    // The walk-in's opening transition is of a random kind (the tick source),
    // so the watch waits for the first step, then five seconds more.
    g_settings.messageSpeed = 3;
    int32_t xWhileWaiting = 0;
    const uint64_t watchStart = plat::headless::FrameCount();
    std::function<void()> watch = [&] {
        if (scene.m_nFigureX != kShopDoorX || plat::headless::FrameCount() > watchStart + 100000) {
            plat::headless::After(5000, [&] {
                xWhileWaiting = scene.m_nFigureX;
                plat::headless::Close();
            });
            return;
        }
        plat::headless::AtFrame(plat::headless::FrameCount() + 1, watch);
    };
    plat::headless::AtFrame(plat::headless::FrameCount() + 1, watch);
    scene.Load(&m_dlg);
    scene.WalkIn();
    EXPECT_EQ(xWhileWaiting, kShopDoorX + kShopStepX);
    EXPECT_EQ(g_quitFlag, 1u);
    scene.WalkOut();
}

TEST_F(ShopPanels, ThePressButtonCrossesTheNetworkWithTheWidget)
{
    GoOnline();
    CShopKeeperScreen keeperPanel;
    Open(keeperPanel);
    // Sent: the owner's right-button "店長" and right-button "召回".
    screen_driver::ClickWidget("店長"_tag, 2);
    RunPanel(keeperPanel);
    screen_driver::ClickWidget("召回"_tag, 2);
    RunPanel(keeperPanel);
    EXPECT_EQ(At(kS1).keeper, -1);
    // A right press beside the widgets crosses nothing.
    const uint64_t now = plat::headless::FrameCount();
    plat::headless::AtFrame(now + 2, [] { plat::headless::MouseDown(100, 500, 2); });
    plat::headless::AtFrame(now + 4, [] { plat::headless::MouseUp(100, 500, 2); });
    EXPECT_TRUE(RunPanel(keeperPanel, 10, false).empty());
    const std::vector<std::vector<int32_t>> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (std::vector<int32_t>{int32_t("店長"_tag), 2, 0, int32_t(kKeeperPanelKey)}));
    EXPECT_EQ(sent[1], (std::vector<int32_t>{int32_t("召回"_tag), 2, 0, int32_t(kKeeperPanelKey)}));

    // The same from another machine: the right-button "店長" opens no chooser, the recall is made.
    m_transport.sent.clear();
    At(kS1).keeper = 20;
    g_warriors[20].m_pPost = &At(kS1);
    player.m_control = kControlRemote;
    m_transport.incoming = {Relayed("店長"_tag, 2, kKeeperPanelKey), Relayed("召回"_tag, 2, kKeeperPanelKey)};
    EXPECT_EQ(RunPanel(keeperPanel), std::vector<Tag>{"店長"_tag});
    EXPECT_EQ(keeperPanel.m_buttons, 2);
    EXPECT_EQ(At(kS1).keeper, 20);
    EXPECT_EQ(RunPanel(keeperPanel), std::vector<Tag>{"召回"_tag});
    EXPECT_EQ(At(kS1).keeper, -1);
    EXPECT_EQ(g_warriors[20].m_pPost.Get(), nullptr);
    EXPECT_TRUE(m_transport.sent.empty());
    keeperPanel.Unload();

    // A visitor: his click on the keeper panel is not sent, on the information panel it is.
    player.m_control = kControlLocal;
    StandOn(0, kS2);
    Open(keeperPanel);
    screen_driver::ClickWidget("店長"_tag, 1);
    EXPECT_TRUE(RunPanel(keeperPanel).empty());
    keeperPanel.Unload();
    EXPECT_TRUE(Sent().empty());
    StandOn(0, kVenue);
    CShopInfoScreen infoPanel;
    Open(infoPanel);
    screen_driver::ClickWidget("店長"_tag, 1);
    EXPECT_EQ(RunPanel(infoPanel), std::vector<Tag>{"店長"_tag});
    EXPECT_EQ(Sent(), (std::vector<std::vector<int32_t>>{{int32_t("店長"_tag), 1, 0, int32_t(kInfoPanelKey)}}));
    infoPanel.Unload();
}
