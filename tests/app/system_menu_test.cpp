// The system menu: options to widgets and back, which entries can be used,
// the slides, the options file written on close and read at the next start,
// and handing the local player to the computer.
#include "app/system_menu.h"

#include "app/settings.h"
#include "content/menu_writer.h"
#include "front_end_fixtures.h"
#include "net/net_session.h"
#include "tests/support/screen_driver.h"

namespace {

using namespace front_end_test;
namespace hl = plat::headless;

struct Bar {
    Tag name;
    int32_t range;
};
constexpr Bar kBars[] = {{"音樂"_tag, 101}, {"音效"_tag, 101}, {"遊戲"_tag, 3},
                         {"訊息"_tag, 4},   {"語音"_tag, 2},   {"電腦"_tag, 2}};
constexpr Tag kButtons[] = {"卡片"_tag, "排行"_tag, "製作"_tag, "儲存"_tag,
                            "讀取"_tag, "託管"_tag, "確定"_tag, "回主"_tag};

class SystemMenuTest : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        content::MenuFileData menu;
        menu.sprites = {SolidSprite("TRAK"_tag, 101, 10, 0x1111), SolidSprite("THMB"_tag, 1, 10, 0x2222),
                        SolidSprite("BUTN"_tag, 30, 20, 0x3333)};
        for (int32_t i = 0; i < int32_t(std::size(kBars)); ++i) {
            MenuWidget bar = content::MakeMenuWidget(kBars[i].name, kWidgetHorizontalBar, 100, 100 + 20 * i,
                                                     "TRAK"_tag, {"THMB"_tag, "THMB"_tag, "THMB"_tag, "THMB"_tag});
            bar.range = kBars[i].range;
            menu.widgets.push_back(bar);
        }
        for (int32_t i = 0; i < int32_t(std::size(kButtons)); ++i)
            menu.widgets.push_back(content::MakeMenuWidget(kButtons[i], kWidgetPush, 100 + 40 * i, 300, "BUTN"_tag));
        WriteGameFile("menu\\m040.menu", content::MenuFileBytes(menu));
        std::filesystem::create_directories("save");
        m_menu.Load(&m_dlg);
    }

    // Clicks the widget once the menu has slid in.
    static void ClickAfterSlide(Tag name)
    {
        hl::AtFrame(hl::FrameCount() + 40, [name] { screen_driver::ClickWidget(name); });
    }

    CSystemMenu m_menu;
};

TEST_F(SystemMenuTest, OptionsGoToTheWidgetsAndBack)
{
    // Volumes in percent: x 100 / 5000 one way (2500 shows 50), x 50 back (37 stores 1850).
    g_settings = {2500, 4999, 2, 3, 0, 1};
    m_menu.ShowSettings();
    EXPECT_EQ(m_menu.GetWidgetValue("音樂"_tag), 50);
    EXPECT_EQ(m_menu.GetWidgetValue("音效"_tag), 99);
    EXPECT_EQ(m_menu.GetWidgetValue("遊戲"_tag), 2);
    EXPECT_EQ(m_menu.GetWidgetValue("訊息"_tag), 3);
    EXPECT_EQ(m_menu.GetWidgetValue("語音"_tag), 0);
    EXPECT_EQ(m_menu.GetWidgetValue("電腦"_tag), 1);

    m_menu.SetWidgetValue("音樂"_tag, 37);
    m_menu.SetWidgetValue("遊戲"_tag, 0);
    m_menu.ReadSettings();
    EXPECT_EQ(g_settings.musicVolume, 1850);
    EXPECT_EQ(g_settings.effectVolume, 4950);
    EXPECT_EQ(g_settings.gameSpeed, 0);
    EXPECT_EQ(g_settings.messageSpeed, 3);
    EXPECT_EQ(g_settings.voice, 0);
    EXPECT_EQ(g_settings.showComputerBattles, 1);
}

TEST_F(SystemMenuTest, SaveLoadAndHandOverDependOnTheGame)
{
    struct Case {
        Tag phase;
        int32_t currentPlayer;
        bool network;
        int32_t save, load, handOver;
    };
    const Case cases[] = {
        {"XXXX"_tag, 0, false, 3, 0, 3},  // opened from the title
        {"選擇"_tag, 0, false, 0, 0, 0},  // the first player chooses
        {"選擇"_tag, 1, false, 3, 3, 0},
        {"報數"_tag, 0, false, 3, 3, 0},
        {"選擇"_tag, 0, true, 0, 3, 3},   // a network game: no loading, no handing over
    };
    static NetTransport* const kSomeSession = reinterpret_cast<NetTransport*>(&g_netSession);
    for (const Case& c : cases) {
        for (Tag name : {"儲存"_tag, "讀取"_tag, "託管"_tag})
            m_menu.SetWidgetState(name, kWidgetNormal);
        m_dlg.m_game.m_phase = c.phase;
        m_dlg.m_game.m_nCurrentPlayer = c.currentPlayer;
        g_netSession.m_pPlay3A = c.network ? kSomeSession : nullptr;
        m_menu.SetEntryStates();
        EXPECT_EQ(m_menu.FindWidget("儲存"_tag)->state, c.save) << TagToString(c.phase) << c.currentPlayer;
        EXPECT_EQ(m_menu.FindWidget("讀取"_tag)->state, c.load) << TagToString(c.phase) << c.currentPlayer;
        EXPECT_EQ(m_menu.FindWidget("託管"_tag)->state, c.handOver) << TagToString(c.phase) << c.currentPlayer;
    }
    g_netSession.m_pPlay3A = nullptr;
}

TEST_F(SystemMenuTest, SlidesInAndOutAndKeepsTheOptions)
{
    g_settings = SystemSettings{};
    struct Seen {
        int32_t originY;
        Tag dragged;
        int32_t music;
    };
    auto seen = Record<Seen>([this] { return Seen{m_menu.m_originY, m_menu.m_draggedWidget, g_settings.musicVolume}; });
    // The music slider dragged to its middle, then "確定".
    const Rect track = m_menu.GetWidgetRect("音樂"_tag);
    hl::AtFrame(hl::FrameCount() + 40, [track] {
        screen_driver::DragWidget("音樂"_tag, track.left + 50, track.top + 5);
        hl::AtFrame(hl::FrameCount() + 10, [] { screen_driver::ClickWidget("確定"_tag); });
    });
    EXPECT_EQ(m_menu.Run(), "確定"_tag);

    // In: the origin rises by 1, 3, 5 … from 800 below: 29 frames, then it stands.
    // Out: it sinks by 1, 3, 5 …: 29 frames until it is more than 800 below.
    ASSERT_GT(seen->size(), 58u);
    for (int32_t k = 0; k < 29; ++k) {
        EXPECT_EQ((*seen)[size_t(k)].originY, 800 - k * k);
        EXPECT_EQ((*seen)[seen->size() - 29 + size_t(k)].originY, k * k);
    }
    EXPECT_EQ((*seen)[29].originY, 0);

    // The volume follows the slider while it is dragged: it has changed when
    // the frame after the release is presented, before the release fires the bar.
    const auto lastDragged = std::find_if(seen->rbegin(), seen->rend(), [](const Seen& s) { return s.dragged != 0; });
    ASSERT_NE(lastDragged, seen->rend());
    EXPECT_EQ(std::prev(lastDragged)->music, 2500);
    EXPECT_EQ(g_settings.musicVolume, 2500);

    // Closing wrote the options; the next start reads them back.
    std::vector<uint8_t> file;
    ASSERT_TRUE(plat::ReadFile("save\\sysSet.dat", file));
    EXPECT_EQ(file.size(), 24u);
    g_settings = SystemSettings{};
    CSystemMenu next;
    next.LoadSettings();
    EXPECT_EQ(g_settings.musicVolume, 2500);
}

TEST_F(SystemMenuTest, HandingOverGivesTheLocalPlayerToTheComputer)
{
    m_dlg.m_game.m_phase = "選擇"_tag;
    m_dlg.m_game.m_nPlayerCount = 2;
    m_dlg.m_game.m_nLocalPlayer = 1;
    m_dlg.m_game.m_players[1].m_control = "自己"_tag;
    ClickAfterSlide("託管"_tag);
    EXPECT_EQ(m_menu.Run(), "託管"_tag);
    EXPECT_EQ(m_dlg.m_game.m_players[1].m_control, "電腦"_tag);
    EXPECT_EQ(m_dlg.m_game.m_players[0].m_control, 0u);
}

TEST_F(SystemMenuTest, TheOptionsFileIsWrittenOnEveryClose)
{
    // Nothing changed, and the window closed: still written.
    hl::AtFrame(hl::FrameCount() + 40, [] { hl::Close(); });
    EXPECT_EQ(m_menu.Run(), 0u);
    EXPECT_TRUE(plat::FileExists("save\\sysSet.dat"));
}

}  // namespace

namespace {

// A close of the window inside the menu's load screen loads nothing: the menu
// answers 0, not "讀取", so no game starts.
TEST_F(SystemMenuTest, AClosedLoadScreenAnswersNoLoad)
{
    content::MenuFileData saves;
    saves.sprites = {SolidSprite("BUTN"_tag, 30, 20, 0x3333)};
    saves.widgets = {content::MakeMenuWidget("確定"_tag, kWidgetPush, 600, 500, "BUTN"_tag),
                     content::MakeMenuWidget("捲上"_tag, kWidgetPush, 600, 400, "BUTN"_tag)};
    WriteGameFile("menu\\m04a.menu", content::MenuFileBytes(saves));
    m_dlg.m_game.m_phase = "XXXX"_tag;
    ClickAfterSlide("讀取"_tag);
    // Once the load screen is up, the window is closed.
    hl::EveryFrame([] {
        if (CMenuScreen::FindScreenWithWidget("捲上"_tag))
            g_quitFlag = 1;
    });
    EXPECT_EQ(m_menu.Run(), 0u);
    g_quitFlag = 0;
}

}  // namespace
