// Pieces on the board: lords and treasures, their waypoints and walking, and
// the idle animations of standing lords.
#include <algorithm>

#include "app/settings.h"
#include "base/random.h"
#include "game/game.h"

namespace {

constexpr MapPoint kFreeSlot{-1, -1};
constexpr uint32_t kStepInterval = 50;  // ms; a piece steps when more than this has passed
constexpr Tag kActionWalk = "WALK"_tag;
constexpr Tag kActionStop = "STOP"_tag;
constexpr Tag kActionStop2 = "STP2"_tag;
constexpr Tag kActionStop3 = "STP3"_tag;

int32_t FirstUsedSlot(const BoardPiece& piece)
{
    for (int32_t i = 0; i < kWaypointSlots; ++i)
        if (piece.waypoints[i] != kFreeSlot)
            return i;
    return -1;
}

void FreeAllSlots(BoardPiece& piece) { std::fill(std::begin(piece.waypoints), std::end(piece.waypoints), kFreeSlot); }

// Map units a piece moves per step: 9, 12 or 15 by the game speed.
int32_t StepLength() { return std::clamp(g_settings.gameSpeed, 0, 2) * 3 + 9; }

}  // namespace

int32_t StepDirection(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    if (x1 < x0)
        return 2;
    if (y1 > y0)
        return 1;
    if (y1 < y0)
        return 3;
    return 0;
}

// --- creating, finding and removing -----------------------------------------------------------

BoardPiece* CMapBoard::AddPiece(int32_t id, int32_t cellX, int32_t cellY, Animation* animation)
{
    auto piece = std::make_unique<BoardPiece>();
    piece->id = id;
    PlacePieceAt(*piece, cellX, cellY);
    piece->anim.Attach(animation);
    piece->lastStepTick = plat::GetTickCount();
    piece->anim.SetDirection(0);
    m_pieces.push_back(std::move(piece));
    return m_pieces.back().get();
}

void CMapBoard::PlacePieceAt(BoardPiece& piece, int32_t cellX, int32_t cellY)
{
    const MapPoint centre = CellToMapPoint(cellX, cellY);
    piece.mapX = centre.x;
    piece.mapY = centre.y;
    FreeAllSlots(piece);
}

BoardPiece* CMapBoard::FindPiece(int32_t id)
{
    for (const auto& piece : m_pieces)
        if (piece->id == id)
            return piece.get();
    return nullptr;
}

BoardPiece* CMapBoard::PieceAtCell(int32_t cellX, int32_t cellY)
{
    for (const auto& piece : m_pieces)
        if (MapPointToCell(piece->mapX, piece->mapY) == CellPos{cellX, cellY})
            return piece.get();
    return nullptr;
}

void CMapBoard::RemovePiece(int32_t id)
{
    const auto found = std::find_if(m_pieces.begin(), m_pieces.end(), [id](const auto& p) { return p->id == id; });
    if (found != m_pieces.end())
        m_pieces.erase(found);
}

// --- facing and action ----------------------------------------------------------------------------

int32_t CMapBoard::GetPieceDirection(int32_t id)
{
    const BoardPiece* piece = FindPiece(id);
    return piece ? piece->anim.GetDirection() : 0;
}

void CMapBoard::SetPieceFrameSet(BoardPiece& piece, int32_t direction)
{
    piece.anim.SetDirection(uint16_t(direction));
}

void CMapBoard::SetPieceFrameSetById(int32_t id, int32_t direction)
{
    if (BoardPiece* piece = FindPiece(id))
        SetPieceFrameSet(*piece, direction);
}

void CMapBoard::SetPieceActionById(int32_t id, Tag action)
{
    if (BoardPiece* piece = FindPiece(id))
        piece->anim.SetAction(action);
}

// --- waypoints and walking ----------------------------------------------------------------------------

BoardPiece* CMapBoard::AddWaypoint(int32_t id, int32_t mapX, int32_t mapY)
{
    BoardPiece* piece = FindPiece(id);
    if (!piece)
        return nullptr;
    const auto free = std::find(std::begin(piece->waypoints), std::end(piece->waypoints), kFreeSlot);
    if (free != std::end(piece->waypoints))
        *free = {mapX, mapY};
    return piece;
}

void CMapBoard::AddWaypointCell(int32_t id, int32_t cellX, int32_t cellY)
{
    const MapPoint centre = CellToMapPoint(cellX, cellY);
    AddWaypoint(id, centre.x, centre.y);
}

int32_t CMapBoard::FirstWaypoint(int32_t id)
{
    const BoardPiece* piece = FindPiece(id);
    return piece ? FirstUsedSlot(*piece) : -1;
}

// The point the piece walks to: its first waypoint, turning toward it; a
// waypoint reached is freed and the next one taken. With none left the piece
// stops where it is.
MapPoint CMapBoard::NextTarget(BoardPiece& piece)
{
    const MapPoint position{piece.mapX, piece.mapY};
    int32_t slot = FirstUsedSlot(piece);
    if (slot < 0)
        return position;
    if (piece.waypoints[slot] == position) {
        piece.waypoints[slot] = kFreeSlot;
        slot = FirstUsedSlot(piece);
        if (slot < 0) {
            piece.anim.SetAction(kActionStop);
            return position;
        }
    }
    const MapPoint target = piece.waypoints[slot];
    SetPieceFrameSet(piece, StepDirection(position.x, position.y, target.x, target.y));
    piece.anim.SetAction(kActionWalk);
    return target;
}

// Each piece moves at most once per 50 ms, along its facing, and is put on
// its target when it passes it on that axis.
void CMapBoard::StepPieces()
{
    const int32_t step = StepLength();
    const uint32_t now = plat::GetTickCount();
    for (const auto& owned : m_pieces) {
        BoardPiece& piece = *owned;
        if (now - piece.lastStepTick <= kStepInterval)
            continue;
        piece.lastStepTick = now;
        const MapPoint target = NextTarget(piece);
        if (target == MapPoint{piece.mapX, piece.mapY})
            continue;
        bool passed = false;
        switch (piece.anim.GetDirection()) {
        case 0: passed = (piece.mapX += step) > target.x; break;
        case 1: passed = (piece.mapY += step) > target.y; break;
        case 2: passed = (piece.mapX -= step) < target.x; break;
        default: passed = (piece.mapY -= step) < target.y; break;
        }
        if (passed) {
            piece.mapX = target.x;
            piece.mapY = target.y;
        }
    }
}

// --- idle animations ------------------------------------------------------------------------------------

// Standing lords whose sequence has ended switch among their standing
// actions, drawn from the presentation source so the game's generator (and
// with it the machines of a network game) is left alone.
void CGame::AnimateIdlePieces()
{
    for (int32_t k = 0; k < m_nPlayerCount && k < kMaxPlayers; ++k) {
        const int32_t player = m_turnOrder[k];
        if (player < 0 || player >= kMaxPlayers)
            continue;
        m_pPieces[player] = g_board.FindPiece(player);
        BoardPiece* piece = m_pPieces[player];
        if (!piece || piece->anim.GetAction() == kActionWalk || !piece->anim.IsDone())
            continue;
        const int32_t r = g_tickRandom.Next(100, plat::GetTickCount());
        if (r < 40)
            piece->anim.SetAction(kActionStop);
        else if (r > 40 && r < 70)
            piece->anim.SetAction(kActionStop2);
        else if (r > 70)
            piece->anim.SetAction(kActionStop3);
    }
}
