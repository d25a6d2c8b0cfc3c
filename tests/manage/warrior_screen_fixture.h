// The warrior screens on the sample screen files: a game of two players
// (player 0 with lord 2, player 1 with lord 3), warriors 20..28 serving lord
// 2, and helpers that click, relay and run steps.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "content/menu_writer.h"
#include "content/sample_warrior_screens.h"
#include "engine/frame.h"
#include "engine/surface.h"
#include "game/game.h"
#include "net/net_session.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "screens/manage/warrior_info_screen.h"
#include "tests/engine/menu_fixtures.h"
#include "tests/support/screen_driver.h"
#include "tests/support/temp_dir.h"

namespace warrior_screen_test {

namespace hl = plat::headless;

using menu_test::WriteGameFile;

// The yes/no box: "是00" and "否00" side by side, the dismissal's question.
inline content::MenuFileData YesNoBox()
{
    content::MenuFileData menu;
    menu.sprites.push_back(menu_test::SolidSprite("btn_"_tag, 100, 30, 0x7BEF));
    menu.widgets = {content::MakeMenuWidget("是00"_tag, kWidgetPush, 250, 320, "btn_"_tag),
                    content::MakeMenuWidget("否00"_tag, kWidgetPush, 450, 320, "btn_"_tag)};
    menu.labels.push_back({"解聘"_tag, 0, 0, "%s?"});
    return menu;
}

// The text a label was last formatted with (its mark-up tags left out).
inline std::string LabelText(CMenuScreen& screen, uint32_t id)
{
    std::string text;
    if (MenuLabel* label = screen.FindLabel(id))
        for (const MarkupRun& run : label->textObject.Runs())
            text += run.text;
    return text;
}

struct RelayedEvent {
    Tag widget;
    int32_t button;
    int32_t screenKey;
};

class WarriorScreens : public testing::Test {
protected:
    void SetUp() override
    {
        hl::Reset();
        g_surface.Create(800, 600, true, false);
        WriteGameFile("menu\\m140\\m140.menu", content::MenuFileBytes(content::WarriorInfoFrameScreen()));
        WriteGameFile("menu\\m140\\m141.menu", content::MenuFileBytes(content::WarriorInfoBasicPage()));
        WriteGameFile("menu\\m140\\m142.menu", content::MenuFileBytes(content::WarriorInfoOtherPages()));
        WriteGameFile("menu\\m50a.menu", content::MenuFileBytes(content::ItemBagScreen()));
        WriteGameFile("menu\\m1ba.menu", content::MenuFileBytes(YesNoBox()));
        for (int32_t id = 0; id < kWarriorCount; ++id) {
            g_warriors[id] = CWarrior{};
            g_warriors[id].m_nId = id;
            g_warriors[id].m_nOwner = id < 8 ? id : -1;
            g_warriors[id].m_strName = "Z";
            g_warriors[id].m_nLife = 100;
        }
        for (int32_t k = 0; k < 9; ++k) {
            g_warriors[20 + k].m_nOwner = 2;
            g_warriors[20 + k].m_strName = std::string(1, char('A' + k));
        }
        m_game->m_nPlayerCount = 2;
        m_game->m_players[0].m_pLord = &g_warriors[2];
        m_game->m_players[0].m_control = kControlLocal;
        m_game->m_players[1].m_pLord = &g_warriors[3];
        m_game->m_players[1].m_control = kControlComputer;
        // Relayed events reach the game one at a time, each once the one before was taken.
        hl::EveryFrame([this] { FeedRelay(); });
    }
    void TearDown() override { g_surface.Destroy(); }

    void FeedRelay()
    {
        if (g_netSync.m_lastTag == 0 && !m_relay.empty()) {
            const RelayedEvent e = m_relay.front();
            m_relay.pop_front();
            g_netSync.m_lastTag = kWidgetEventTag;
            g_netSync.m_nValue = int32_t(e.widget);
            g_netSync.m_nValue2 = e.button;
            g_netSync.m_nValue3 = 0;
            g_netSync.m_nScreenKey = e.screenKey;
        }
    }

    // Player 0 plays on another machine: his input comes relayed.
    void MakePlayerRemote() { m_game->m_nLocalPlayer = 1; }
    void Relay(Tag widget, int32_t screenKey, int32_t button = 1) { m_relay.push_back({widget, button, screenKey}); }

    void OpenScreen(int32_t lord = 2, int32_t mode = kListAll)
    {
        m_screen.Init(nullptr, 0, m_game.get());
        m_screen.FillList(lord, mode);
    }

    // Moves to a widget of a given screen, then presses and releases there.
    static void Click(CMenuScreen& screen, Tag name, int button = 1)
    {
        int32_t x = 0, y = 0;
        ASSERT_TRUE(screen_driver::HitPoint(screen, name, x, y)) << TagToString(name);
        PressAt(x, y, button);
    }
    static void PressAt(int32_t x, int32_t y, int button = 1)
    {
        const uint64_t frame = hl::FrameCount();
        hl::AtFrame(frame + 1, [=] { hl::MouseMove(x, y); });
        hl::AtFrame(frame + 2, [=] {
            hl::MouseDown(x, y, button);
            hl::After(40, [=] { hl::MouseUp(x, y, button); });
        });
    }

    // Clicks one after another, eight frames apart, once every widget is up
    // on some screen (for loops the test does not run itself).
    static void ClickSeries(std::vector<std::pair<Tag, int>> clicks)
    {
        hl::When(
            [clicks] {
                int32_t x = 0, y = 0;
                for (const auto& [name, button] : clicks) {
                    CMenuScreen* screen = CMenuScreen::FindScreenWithWidget(name);
                    if (!screen || !screen_driver::HitPoint(*screen, name, x, y))
                        return false;
                }
                return true;
            },
            [clicks] {
                const uint64_t start = hl::FrameCount();
                for (size_t i = 0; i < clicks.size(); ++i) {
                    // Copied out of the pair: clang captures no structured binding.
                    const Tag name = clicks[i].first;
                    const auto button = clicks[i].second;
                    int32_t x = 0, y = 0;
                    screen_driver::HitPoint(*CMenuScreen::FindScreenWithWidget(name), name, x, y);
                    const uint64_t at = start + 8 * i;
                    hl::AtFrame(at + 1, [=] { hl::MouseMove(x, y); });
                    // Released by the clock: a screen that closes on the press
                    // waits for the release without presenting frames.
                    hl::AtFrame(at + 2, [=] {
                        hl::MouseDown(x, y, button);
                        hl::After(40, [=] { hl::MouseUp(x, y, button); });
                    });
                }
            });
    }

    // Frames of the screen's owner loop; the first warrior a step returns, or null.
    CWarrior* Steps(int32_t frames, CItemRecord* item = nullptr, uint8_t dismiss = 0, bool picker = false)
    {
        for (int32_t i = 0; i < frames && !g_quitFlag; ++i) {
            PumpFrameMessage(nullptr);
            m_screen.DrawFrame(g_surface.Info());
            EndFrame();
            if (CWarrior* w = picker ? m_screen.RunForPicker() : m_screen.RunWithMode(item, dismiss))
                return w;
        }
        return nullptr;
    }

    std::vector<int32_t> Ids() const
    {
        std::vector<int32_t> ids;
        for (const CWarrior* w : m_screen.m_list)
            ids.push_back(w->m_nId);
        return ids;
    }

    TempDataDir m_dir;
    std::unique_ptr<CGame> m_game = std::make_unique<CGame>();
    CWarriorInfoScreen m_screen;
    std::deque<RelayedEvent> m_relay;
};

}  // namespace warrior_screen_test
