// Shared set-up of the turn tests: a temporary data folder with the turn's
// sample screens, the headless window and sound device, a main dialog whose
// game has two players on a small written grid, and solid-colour card pictures
// whose colour tells which picture was drawn.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/main_dlg.h"
#include "content/sample_turn.h"
#include "engine/frame.h"
#include "engine/sound.h"
#include "engine/surface.h"
#include "game/card_images.h"
#include "game/game.h"
#include "platform/headless/headless.h"
#include "tests/game/board_fixture.h"
#include "tests/app/front_end_fixtures.h"

namespace turn_test {

// The colour of a card picture: its series and number.
constexpr uint16_t PictureColour(int32_t series, int32_t number) { return uint16_t(0x0800 * (series + 1) + number + 1); }

class TurnTest : public front_end_test::FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        ASSERT_TRUE(content::WriteSampleTurnScreens("."));
        std::vector<Sprite> dice, gold;
        for (int32_t n = 0; n < 12; ++n) {
            dice.push_back(board_test::SolidSprite(NumberedTag("id00"_tag, n), 8, 8, PictureColour(0, n)));
            dice.push_back(board_test::SolidSprite(NumberedTag("ic00"_tag, n), 8, 8, PictureColour(1, n)));
            gold.push_back(board_test::SolidSprite(NumberedTag("pb00"_tag, n), 4, 4, PictureColour(2, n), 10, 20));
        }
        for (int32_t n = 0; n < 35; ++n) {
            gold.push_back(board_test::SolidSprite(NumberedTag("ih00"_tag, n), 8, 8, PictureColour(3, n)));
            gold.push_back(board_test::SolidSprite(NumberedTag("gc00"_tag, n), 40, 40, PictureColour(4, n)));
        }
        g_cardImages.Assign(std::move(dice));
        g_goldCardImages.Assign(std::move(gold));

        CGame& game = Game();
        game.m_nPlayerCount = game.m_nLordsInPlay = 2;
        for (int32_t i = 0; i < 2; ++i) {
            game.m_turnOrder[i] = i;
            game.m_players[i].m_control = i == 0 ? kControlLocal : kControlComputer;
            game.m_players[i].m_dice[0].m_nValue = 3;
            game.m_players[i].m_dice[1].m_nValue = 5;
        }
        game.m_nLocalPlayer = 0;
        game.m_nCurrentPlayer = 0;
        game.m_phase = kPhaseChoose;
        game.m_bStratagemAllowed = 1;
    }
    void TearDown() override
    {
        Game().m_routeFinder.End();
        g_board.m_pieces.clear();  // they play the fixture's animation
        FrontEndTest::TearDown();
    }

    CGame& Game() { return m_dlg.m_game; }

    // A grid drawn as rows of text ('#' walkable) with the players' pieces on
    // the given cells, each facing `facing`.
    void DrawBoard(const std::vector<std::string>& rows, std::vector<CellPos> pieces, int32_t facing = 0)
    {
        g_board.m_places.clear();
        g_board.m_pieces.clear();
        g_board.SetGridSize(int32_t(rows[0].size()), int32_t(rows.size()));
        for (size_t y = 0; y < rows.size(); ++y)
            for (size_t x = 0; x < rows[y].size(); ++x)
                g_board.GetCell(int32_t(x), int32_t(y))->walkable = rows[y][x] == '#';
        for (int32_t i = 0; i < int32_t(pieces.size()); ++i) {
            BoardPiece* piece = g_board.AddPiece(i, pieces[size_t(i)].x, pieces[size_t(i)].y, &m_pieceAnimation);
            g_board.SetPieceFrameSet(*piece, facing);
            Game().m_pPieces[i] = piece;
        }
    }

    static void GiveCard(CPlayer& player, int32_t slot, int32_t number, int32_t steps, bool locked = false)
    {
        CCardRecord& card = player.m_goldCards[slot];
        card.m_present = 1;
        card.m_number = number;
        card.m_id = NumberedTag("gc00"_tag, number);
        card.m_steps = steps;
        card.m_locked = uint8_t(locked);
    }

    Animation m_pieceAnimation = board_test::LordAnimation();
};

}  // namespace turn_test
