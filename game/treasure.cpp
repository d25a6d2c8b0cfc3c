// Treasures: a lord whose walk ends on one takes it (fame always, then silver,
// food, fame, a move card or an item by its kind) and it jumps to another
// free walkable cell, so the board keeps its number of treasures.
#include "app/main_dlg.h"
#include "base/random.h"
#include "engine/frame.h"
#include "engine/sound.h"
#include "game/game.h"

namespace {

constexpr int32_t kTreasureCards = 29;  // the first move cards of the catalogue
constexpr int32_t kChestEntries = 10;   // the first items of a catalogue

// A random coordinate below `size`; the number is drawn also when the size is 0.
int32_t DrawCoordinate(int32_t size)
{
    const int32_t value = GameRand();
    return size > 0 ? value % size : 0;
}

}  // namespace

void CGame::MoveTreasure(size_t index)
{
    const int32_t width = g_board.m_nWidth;
    const int32_t height = g_board.m_nHeight;
    DrawCoordinate(width);
    DrawCoordinate(height);
    // Draws only while some cell qualifies: a board without one keeps the
    // treasure where it is.
    if (!AnyFreeTreasureCell())
        return;
    int32_t x = 0;
    int32_t y = 0;
    do {
        x = DrawCoordinate(width);
        y = DrawCoordinate(height);
    } while (!IsFreeTreasureCell(x, y));
    m_treasures[index].m_nX = x;
    m_treasures[index].m_nY = y;
    if (BoardPiece* piece = g_board.FindPiece(kTreasurePieceBase + int32_t(index)))
        g_board.PlacePieceAt(*piece, x, y);
    g_board.RefreshPlaceCells();
}

void CGame::OnTreasure()
{
    CMenuScreen notice;
    notice.Init(m_pMainDlg, &g_surface, &g_sound, &g_effects, &g_fonts);
    notice.LoadMenuFile("menu\\m1b0.menu");
    notice.PlayEffect("m1b0"_tag);

    CPlayer* player = GetCurrentPlayer();
    const BoardPiece* piece = g_board.FindPiece(m_nCurrentPlayer);
    size_t index = m_treasures.size();
    if (player && piece) {
        const CellPos at = MapPointToCell(piece->mapX, piece->mapY);
        for (size_t i = 0; i < m_treasures.size() && index == m_treasures.size(); ++i)
            if (m_treasures[i].m_nX == at.x && m_treasures[i].m_nY == at.y)
                index = i;
    }
    if (index == m_treasures.size()) {
        notice.Unload();
        return;
    }

    notice.PlayEffect("吃寶"_tag);
    player->m_nFame += 3 + GameRand() % 3;
    uint32_t label = 0;
    const Tag kind = m_treasures[index].m_kind;
    if (kind == kTreasureSilver) {
        const int32_t amount = ((GameRand() % 40) * 5 + 10) * 20;
        player->m_nSilver += amount;
        notice.FormatLabel(label = "寶銀"_tag, amount);
    } else if (kind == kTreasureFood) {
        const int32_t amount = ((GameRand() % 15) * 5 + 5) * 20;
        player->m_nFood += amount;
        notice.FormatLabel(label = "寶糧"_tag, amount);
    } else if (kind == kTreasureFame) {
        const int32_t amount = 5 + GameRand() % 20;
        player->m_nFame += amount;
        notice.FormatLabel(label = "寶名"_tag, amount);
    } else if (kind == kTreasureCard) {
        CCardRecord card = m_cards[GameRand() % kTreasureCards];
        card.m_steps = 1 + GameRand() % 6;
        card.m_present = 1;
        if (player->AddCard(card))
            notice.FormatLabel(label = "寶卡"_tag, card.m_name);
        else
            notice.FormatLabel(label = "寶gm"_tag);
    } else if (kind == kTreasureChest) {
        const int32_t catalogue = GameRand() % 3;
        const CItemRecord* items = catalogue == 0 ? m_weapons : catalogue == 1 ? m_weaponsMore : m_goods;
        const CItemRecord& item = items[GameRand() % kChestEntries];
        if (player->AddItem(item))
            notice.FormatLabel(label = "寶箱"_tag, item.m_name);
        else
            notice.FormatLabel(label = "寶dm"_tag);
    }
    if (label)
        notice.ShowLabel(label, 1);
    DrawFrame(g_surface.Info());
    notice.Draw(g_surface.Info());
    EndFrame();
    WaitOrKey(2000);

    MoveTreasure(index);
    notice.Unload();
}
