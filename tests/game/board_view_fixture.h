// Shared set-up of the board view tests: the turn tests' two-player game on a
// written grid, with a few places, the catalogues the chat commands deal
// from, and a null network transport for the session cases.
#pragma once

#include <string>

#include "engine/chat.h"
#include "engine/markup.h"
#include "net/net_session.h"
#include "tests/game/turn_fixture.h"

namespace board_view_test {

struct NoTransport : NetTransport {
    void SendToAll(uint32_t, std::span<const uint8_t>) override {}
    bool Receive(NetQueueEntry&) override { return false; }
};

// The text a label's mark-up object holds, without its style tags.
inline std::string LabelText(CMenuScreen& screen, Tag id)
{
    std::string text;
    if (MenuLabel* label = screen.FindLabel(id))
        for (const MarkupRun& run : label->textObject.Runs())
            text += run.text;
    return text;
}

class BoardViewTest : public turn_test::TurnTest {
protected:
    void SetUp() override
    {
        TurnTest::SetUp();
        // Rows of '#' (walkable) with a gap at (5, 6).
        std::vector<std::string> rows(12, std::string(12, '#'));
        rows[6][5] = '.';
        DrawBoard(rows, {{1, 1}, {2, 2}});
        CGame& game = Game();
        game.m_pMainDlg = &m_dlg;
        for (int32_t i = 0; i < 2; ++i) {
            game.m_players[i].m_pLord = &g_warriors[i];
            g_warriors[i].m_nId = g_warriors[i].m_nOwner = i;
            g_warriors[i].m_strName = "L" + std::to_string(i);
            g_warriors[i].m_nLife = 200;  // alive: an arrival checks for fallen lords
        }
        for (int32_t n = 0; n < kStratagemCardCount; ++n)
            game.m_stratagemCards[n].m_number = n;
        for (int32_t n = 0; n < kGoldCardCount; ++n)
            game.m_cards[n].m_number = n;
    }
    void TearDown() override
    {
        g_netSession.m_pPlay3A = nullptr;
        TurnTest::TearDown();
    }

    // Puts the camera on a cell, so that the window point (400, 264) lies on it.
    static void LookAt(int32_t x, int32_t y)
    {
        const MapPoint centre = CellToMapPoint(x, y);
        g_board.m_camX = centre.x;
        g_board.m_camY = centre.y;
    }

    NoTransport m_transport;
};

}  // namespace board_view_test
