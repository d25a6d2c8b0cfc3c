/*
 * Shows a reduced board over the main view and turns clicks on it into board points. Load reads
 * the picture and markers of the current board, HitTest handles keys, mouse and fading, and Draw
 * paints the picture and then the markers at the opacity HitTest left. Both do nothing until Load
 * has run, and both keep their own time from the tick count, so speed does not depend on the frame
 * rate as long as they are called often enough.
 */
#include "screens/town/small_map.h"

#include <cstdlib>
#include <string>

#include "app/main_dlg.h"
#include "engine/frame.h"
#include "game/board.h"
#include "game/game.h"
#include "platform/platform.h"

namespace {

constexpr int kTabKey = 9;
constexpr uint32_t kBlinkOffMs = 250;
constexpr uint32_t kBlinkPeriodMs = 500;

// Replaces the first occurrence of `from`, if any.
void ReplaceFirst(std::string& text, std::string_view from, std::string_view to)
{
    const size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
}

bool KeyIsDown(int vk)
{
    // The high bit tells whether the key is down at this moment; the other bits are masked out.
    return (plat::GetAsyncKeyState(vk) & 0x8000) != 0;
}

// A close request waiting in the queue; looked at, not taken.
bool CloseIsQueued()
{
    plat::Message msg;
    return g_quitFlag || (plat::PeekMessage(msg, false) && msg.message == plat::WM_CLOSE);
}

}  // namespace

void CSmallMap::Load(CMainDlg* mainDlg)
{
    m_pMainDlg = mainDlg;
    // Worked on a copy, so the board keeps its own file name: "data\map\a.map" becomes
    // "rlc\smap\a.rlc".
    std::string path = g_board.m_strMapFile;
    ReplaceFirst(path, "data\\map", "rlc\\smap");
    ReplaceFirst(path, ".map", ".rlc");
    CSurface::LoadImageSet(m_mapImages, path);
    CSurface::LoadImageSet(m_markers, "rlc\\smap\\mapp.rlc");
    m_nOpacity = kSmallMapMinOpacity;
    m_bShown = 0;
    m_bLoaded = 1;
}

void CSmallMap::Unload()
{
    if (!m_bLoaded)
        return;
    CSurface::FreeImageSet(m_mapImages);
    CSurface::FreeImageSet(m_markers);
    m_bLoaded = 0;
}

MapPoint CSmallMap::HitTest()
{
    MapPoint result{-1, -1};
    if (!m_bLoaded)
        return result;
    const uint32_t now = plat::GetTickCount();
    // Starting the clock at the first call makes the first opacity change wait a full step too.
    if (!m_fadeTick)
        m_fadeTick = now;
    if (KeyIsDown(kTabKey)) {
        // One press flips the map once. Without the wait for release below, a held key would flip
        // it again at the next input step.
        m_bShown = !m_bShown;
        // The key state is read fresh without taking messages; a window
        // closing meanwhile ends the wait.
        while (KeyIsDown(kTabKey) && !CloseIsQueued())
            plat::Sleep(1);
    }
    const Sprite* frame = CSurface::FindSprite(m_mapImages, kSmallMapFrame);
    if (!m_bShown || !frame)
        return result;
    const int32_t left = frame->offsetX;
    const int32_t top = frame->offsetY;
    int32_t x = 0, y = 0;
    plat::GetCursorPos(x, y);
    const bool inside = x >= left && y >= top && x < left + int32_t(frame->width) && y < top + int32_t(frame->height);
    // The unsigned difference stays right when the tick count wraps to zero. With one change per
    // step of more than 200 ms, going from 22 to 32 takes ten steps, just over two seconds.
    const bool stepDue = plat::GetTickCount() - *m_fadeTick > kSmallMapFadeStepMs;
    if (inside) {
        // Key 1 is the left button. A cursor 50 right of and 30 below the frame's corner asks for
        // the board's screen point (400, 240). The point is returned on each step while the button
        // is held, not just on the press.
        if (KeyIsDown(1))
            result = g_board.ScreenToMapPoint((x - left) * 8, (y - top) * 8);
        if (stepDue) {
            if (m_nOpacity < kSmallMapMaxOpacity)
                ++m_nOpacity;
            m_fadeTick = plat::GetTickCount();
        }
    } else if (stepDue) {
        if (m_nOpacity > kSmallMapMinOpacity)
            --m_nOpacity;
        m_fadeTick = plat::GetTickCount();
    }
    return result;
}

void CSmallMap::DrawMarker(const SurfaceInfo& dst, Tag marker, int32_t sx, int32_t sy, int32_t ox, int32_t oy)
{
    const Sprite* sprite = CSurface::FindSprite(m_markers, marker);
    if (!sprite)
        return;
    // The division by 8 matches the multiplication in HitTest: a projected point (800, 480) adds
    // 100 and 60 to the frame's corner, before the sprite's own offset and the fixed 400 and 300
    // are applied.
    CSurface::DrawSpriteAlpha(dst, sprite->offsetX + sx / 8 + ox - 400, sprite->offsetY + sy / 8 + oy - 300, sprite,
                              m_nOpacity);
}

void CSmallMap::Draw(const SurfaceInfo& dst)
{
    if (!m_bLoaded || !m_bShown)
        return;
    const uint32_t now = plat::GetTickCount();
    if (!m_blinkTick)
        m_blinkTick = now;
    // Moves the projection right so that the map point at x 0 and full height does not fall left
    // of the picture. If it projects to x -3200, shift is 3201 and the point lands at 1.
    const int32_t shift = std::abs(MapToScreen(0, g_board.m_nHeight * kMapUnitsPerCell).x) + 1;
    if (const Sprite* map = CSurface::FindSprite(m_mapImages, kSmallMapPicture))
        CSurface::DrawSpriteAlpha(dst, map->offsetX, map->offsetY, map, m_nOpacity);
    const Sprite* frame = CSurface::FindSprite(m_mapImages, kSmallMapFrame);
    const int32_t ox = frame ? frame->offsetX : 0;
    const int32_t oy = frame ? frame->offsetY : 0;

    for (const Place& place : g_places) {
        if (place.kind != kPlaceCity || place.ownerCode == 0)
            continue;
        const MapPoint centre = CellToMapPoint(place.x, place.y);
        const ScreenPoint s = MapToScreen(centre.x, centre.y);
        // Owner code 1 gives the tag "c000", which is why code 0 has to be skipped above. The size
        // term is also divided by 8 later, so each unit of size lowers the marker by 3 pixels.
        DrawMarker(dst, MakeTag('c', '0', '0', uint8_t('0' + (place.ownerCode - 1))), s.x + shift,
                   s.y + 24 * place.size, ox, oy);
    }

    if (m_pMainDlg) {
        CGame& game = m_pMainDlg->m_game;
        // The current player's marker is left out for the first 250 ms of a cycle and drawn for
        // the rest.
        const bool blinkOff = now - *m_blinkTick < kBlinkOffMs;
        for (int32_t i = 0; i < game.m_nPlayerCount && i < kMaxPlayers; ++i) {
            if (i == game.m_nCurrentPlayer && blinkOff)
                continue;
            if (game.m_turnOrder[i] == -1)
                continue;
            const BoardPiece* piece = g_board.FindPiece(i);
            const CPlayer* player = game.GetPlayer(i);
            if (!piece || !player || !player->m_pLord)
                continue;
            const ScreenPoint s = MapToScreen(piece->mapX, piece->mapY);
            // The digit comes from the lord's id, not from the seat i, so a lord keeps his marker
            // whichever seat plays him.
            DrawMarker(dst, MakeTag('w', 'a', '0', uint8_t('0' + player->m_pLord->m_nId)), s.x + shift, s.y, ox, oy);
        }
    }
    // The next cycle starts from this frame's time, so a late frame stretches one cycle and does
    // not upset the following ones.
    if (now - *m_blinkTick > kBlinkPeriodMs)
        m_blinkTick = now;
}
