/*
 * Shows one line of a lord's talk file in a balloon beside his piece and plays its voice. Load
 * finds the speaker, has LoadTalk read his file through ReadTalkFile, picks a line by key and
 * places the balloon; Run then draws it once and waits for the voice or a key. The two share
 * m_pEntry, which points into m_entries, so the entries must not be reloaded between the pick and
 * the end of Run. A missing speaker, file or key leaves m_pEntry null, and Run then only polls.
 */
#include "screens/town/talk_screen.h"

#include "app/main_dlg.h"
#include "app/settings.h"
#include "base/call_log.h"
#include "base/format.h"
#include "base/random.h"
#include "engine/frame.h"
#include "engine/script_cells.h"
#include "engine/sound.h"
#include "game/game.h"
#include "platform/platform.h"
#include "screens/manage/warrior_info_screen.h"

namespace {

constexpr Tag kBalloon = "賭賽"_tag;
constexpr uint32_t kLineLabel = "說話"_tag;
constexpr uint32_t kMinimumEndOffset = 256;

// Keys and values may be stored as either cell type; both are read as one word.
bool IsNumberCell(Tag type) { return type == kCellInt || type == kCellTag; }

}  // namespace

TalkFile ReadTalkFile(std::span<const uint8_t> data)
{
    TalkFile file;
    if (ScriptEndOffset(data) < kMinimumEndOffset)
        return file;
    CScriptCellWalker cells(data, kScriptFirstCell, CScriptCellWalker::Pump::None);
    const auto prefix = cells.Next();
    if (!prefix || prefix->type != kCellText)
        return file;
    file.prefix = cells.Text(prefix->value);
    // A line is taken whole: a cell of another type or one cut short ends the read.
    while (cells.InCells() && file.lines < kTalkLines) {
        TalkEntry entry;
        const auto key = cells.Next();
        if (!key || !IsNumberCell(key->type))
            break;
        const auto voice = cells.Next();
        if (!voice || voice->type != kCellText)
            break;
        const auto value = cells.Next();
        if (!value || !IsNumberCell(value->type))
            break;
        const auto text = cells.Next();
        if (!text || text->type != kCellText)
            break;
        // A word that can't be read becomes 0 and does not drop the line, unlike a cell of the
        // wrong type.
        entry.key = cells.Word(key->value).value_or(0);
        entry.voice = cells.Text(voice->value);
        entry.value = int32_t(cells.Word(value->value).value_or(0));
        entry.text = WithLineBreaks(cells.Text(text->value));
        // The count rises only here, after all four cells passed, so entries below it are
        // complete. The loop condition keeps the index under 45.
        file.entries[size_t(file.lines++)] = std::move(entry);
    }
    return file;
}

void CTalkScreen::Show(CMainDlg* mainDlg, int32_t player, Tag key)
{
    NoteCall("CTalkScreen::Show");
    Load(mainDlg, player, key);
    Run();
    Unload();
}

void CTalkScreen::Load(CMainDlg* mainDlg, int32_t player, Tag key)
{
    m_pMainDlg = mainDlg;
    if (mainDlg && !m_pGame)
        m_pGame = &mainDlg->m_game;
    OpenProgramScreen(*this, mainDlg, "menu\\m40\\m40j.menu");
    m_nPlayer = player;
    // A speaker without a lord leaves m_nCharacter as it was, -1 in a new screen, and LoadTalk
    // then reads nothing.
    if (CPlayer* speaker = m_pGame ? m_pGame->GetPlayer(player) : nullptr)
        if (speaker->m_pLord)
            m_nCharacter = speaker->m_pLord->m_nId;
    m_nKey = key;
    LoadTalk();
    m_pEntry = PickEntry(key);
    if (!m_pEntry)
        return;
    AddLabel(kLineLabel);
    // The prefix and the line are mark-up text, never a format.
    SetLabelText(kLineLabel, m_strPrefix + m_pEntry->text);
    SetWidgetState(kBalloon, kWidgetNormal);
    const Rect balloon = GetWidgetRect(kBalloon);
    if (const BoardPiece* piece = g_board.FindPiece(player)) {
        const ScreenPoint view = g_board.MapToViewPoint(piece->mapX, piece->mapY);
        // Puts the balloon up and to the left of the piece, with gaps of 25 and 70. With the
        // origin at 0, 0 and a balloon 200 by 100, a piece at view point 400, 300 gives the origin
        // 175, 130.
        SetOrigin(m_originX + view.x + balloon.left - balloon.right - 25,
                  m_originY + view.y + balloon.top - balloon.bottom - 70);
    }
}

void CTalkScreen::LoadTalk()
{
    // Cleared before any early return, so a failed read can't leave the lines of an earlier
    // speaker.
    m_strPrefix.clear();
    m_entries = {};
    m_nLines = 0;
    if (m_nCharacter < 0)
        return;
    std::vector<uint8_t> data;
    // The id is padded to two digits: lord 7 reads "wa07.csc".
    if (!plat::ReadFile(SafeFormat("data\\talks\\wa%02i.csc", {m_nCharacter}), data))
        return;
    TalkFile file = ReadTalkFile(data);
    m_strPrefix = std::move(file.prefix);
    m_entries = std::move(file.entries);
    m_nLines = file.lines;
}

TalkEntry* CTalkScreen::PickEntry(Tag key)
{
    // Only groups whose first line was read carry a key: the empty ones
    // after the last line never match, 0 included.
    for (int32_t group = 0; group < kTalkGroups; ++group) {
        const int32_t first = group * kTalkLinesPerGroup;
        if (first >= m_nLines)
            break;
        // Only the first line's key of a group is compared; the keys of the other two play no
        // part. A match in group 2 draws from entries 6, 7 and 8.
        if (m_entries[size_t(first)].key == key)
            return &m_entries[size_t(first + GameRand() % kTalkLinesPerGroup)];
    }
    return nullptr;
}

void CTalkScreen::DrawTalk(const SurfaceInfo& dst)
{
    if (m_pGame)
        m_pGame->DrawFrame(dst);
    Draw(dst);
}

Tag CTalkScreen::Run()
{
    // Polled once, before the line is shown; this result is returned on both ways out.
    const Tag polled = Poll();
    if (!m_pEntry)
        return polled;
    // The line waits for every key to be let go.
    while (IsAnyKeyDown() && !g_quitFlag) {
        // A key still held would otherwise end the voice loop below on its first pass.
        PumpFrameMessage(m_pMainDlg);
        plat::Sleep(1);
    }
    if (m_pGame) {
        // The balloon keeps its place beside the piece when the view moves.
        const BoardPiece* piece = g_board.FindPiece(m_nPlayer);
        const ScreenPoint before = piece ? g_board.MapToViewPoint(piece->mapX, piece->mapY) : ScreenPoint{};
        m_pGame->CenterViewOnPlayer(m_pGame->GetPlayer(m_nPlayer));
        if (piece) {
            const ScreenPoint after = g_board.MapToViewPoint(piece->mapX, piece->mapY);
            // Shifts by the piece's own movement on the view: a piece going from x 700 to 400
            // takes the balloon 300 to the left.
            SetOrigin(m_originX + after.x - before.x, m_originY + after.y - before.y);
        }
    }
    SoundRecord voice;
    // The setting is tested first, so with voices off no wave is loaded.
    if (g_settings.voice && g_sound.LoadWave(SafeFormat("sound\\wa%02i\\%s.wav", {m_nCharacter, m_pEntry->voice}),
                                             &voice))
        g_sound.Play(&voice, 0, false);
    DrawTalk(g_surface.Info());
    EndFrame();
    // Nothing is redrawn here; the frame drawn above stays up while messages are pumped.
    while (!g_quitFlag) {
        PumpFrameMessage(m_pMainDlg);
        if (!g_sound.IsPlaying(&voice) || IsAnyKeyDown() || g_quitFlag)
            break;
    }
    // Reached on every way out of the loop, also when a key cuts the voice short.
    g_sound.FreeSound(&voice);
    return polled;
}
