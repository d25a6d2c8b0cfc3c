// A won story stage: its result into the records, then the ending after the
// chapter's fourth stage, or the next stage on the same calendar.
#include <algorithm>

#include "app/ending_screen.h"
#include "app/main_dlg.h"
#include "app/records_screen.h"
#include "base/random.h"
#include "engine/font.h"
#include "engine/sound.h"
#include "game/game.h"
#include "net/net_session.h"

namespace {

// The seven statistics of a won stage, from player 0.
void RecordStageStatistics(CGame& game, int32_t stage)
{
    // The stage is the column index into m_stageStats, so anything outside 0..3 is ignored.
    if (stage < 0 || stage > 3)
        return;
    const CPlayer& player = game.m_players[0];
    // The counters are not stored in their own order: counter 3 goes to row 1 and counter 0 to row
    // 4, behind the rating in row 0.
    const int32_t values[7] = {game.ScaledRating(player),     player.m_stageCounters[3],
                               player.m_stageCounters[4],     player.m_stageCounters[5],
                               player.m_stageCounters[0],     player.m_stageCounters[1],
                               player.m_stageCounters[2]};
    for (int32_t t = 0; t < 7; ++t)
        game.m_stageStats[t][stage] = values[t];
}

}  // namespace

void CGame::AdvanceToNextStage()
{
    if (g_netSession.m_pPlay3A == nullptr && m_pMainDlg) {
        CRecordsScreen records;
        records.AddResult(m_pMainDlg);
    }
    // Stages count from 0, so 3 is the fourth; this path returns with the board and players
    // untouched.
    if (m_nStage >= 3) {
        RecordStageStatistics(*this, 3);
        CEndingScreen ending;
        ending.Load(m_pMainDlg);
        ending.PlayScenes();
        ending.Unload();
        m_bGameOver = 1;
        return;
    }
    const int32_t players = std::clamp(m_nPlayerCount, 0, kMaxPlayers);
    // Starts at 1, so player 0 keeps his warriors; those of a player with the release flag set
    // become ownerless.
    for (int32_t i = 1; i < players; ++i) {
        const CPlayer& player = m_players[i];
        if (!player.m_nReleaseFlag || !player.m_pLord)
            continue;
        for (CWarrior& warrior : g_warriors)
            if (warrior.m_nOwner == player.m_pLord->m_nId)
                warrior.m_nOwner = -1;
    }
    for (CWarrior& warrior : g_warriors) {
        warrior.m_nLife = 200;
        warrior.m_pPost = nullptr;
    }
    for (int32_t i = 0; i < players; ++i)
        m_playerPanels[i].Unload();
    g_board.Clear();
    g_board.Init(&g_surface);
    LoadStageList();

    // Must run before the counters are zeroed and before m_nStage moves on, or the won stage would
    // be stored as zeros or in the next column.
    RecordStageStatistics(*this, m_nStage);
    std::fill(std::begin(m_players[0].m_stageCounters), std::end(m_players[0].m_stageCounters), 0);

    ++m_nStage;
    if (const CStageEntry* entry = StageEntry(m_nChapter, m_nStage))
        g_board.LoadMap("data\\map\\" + entry->m_strMapFile);
    m_smallMap.Unload();
    m_smallMap.Load(m_pMainDlg);
    m_nStageStartTime = plat::GetTickCount();
    // Emptied before the stage file is read, so no condition of the won stage carries over.
    for (VictoryCondition& condition : m_victory)
        condition.m_nKind = -1;
    LoadStageFile();
    m_nCurrentPlayer = 0;
    m_phase = kPhaseChoose;

    // Three different shop licences for every player.
    for (CPlayer& player : m_players) {
        for (CItemRecord& licence : player.m_licences)
            licence.m_present = 0;
        // A slot drawn twice is not counted and is drawn again, so the number of random draws
        // varies; the loop ends only if there are at least three slots.
        for (int32_t granted = 0; granted < 3;) {
            CItemRecord& licence = player.m_licences[GameRand() % kLicenceSlots];
            if (!licence.m_present) {
                licence.m_present = 1;
                ++granted;
            }
        }
    }
    // Turn order returns to player order, and the panels stand 200 apart: player 2 starts at x
    // 400. Lord 3 takes the file m110-03.menu.
    for (int32_t i = 0; i < std::clamp(m_nPlayerCount, 0, kMaxPlayers); ++i) {
        CPlayer& player = m_players[i];
        m_turnOrder[i] = i;
        BoardPiece* piece = g_board.FindPiece(i);
        m_pPieces[i] = piece;
        if (piece)
            piece->anim.SetAction("STOP"_tag);
        const int32_t lordId = player.m_pLord ? player.m_pLord->m_nId : -1;
        CMenuScreen& panel = m_playerPanels[i];
        panel.Init(m_pMainDlg, &g_surface, &g_sound, &g_effects, &g_fonts);
        panel.LoadMenuFile("menu\\m110-0" + std::to_string(lordId) + ".menu");
        panel.SetOrigin(200 * i, 0);
        player.m_bInGame = 1;
    }
    // PickVolunteer takes a keeper from 0 up as a warrior index, so a 0 here would name the first
    // warrior; -1 marks the post as empty.
    for (Place& place : g_places)
        for (int32_t* officer : {&place.keeper, &place.officer1, &place.officer2})
            if (*officer == 0)
                *officer = -1;
    AssignStartingKeepers();
    // Follows the keeper assignment, so each update sees the new keepers.
    for (Place& place : g_places)
        UpdateCityLevel(&place);
    m_bGameOver = 0;
    // Covers all player slots, not just the playing ones; player 0 is made local afterwards, since
    // this loop would overwrite it.
    for (CPlayer& player : m_players) {
        player.m_control = kControlComputer;
        player.m_bInGame = 1;
    }
    m_players[0].m_control = kControlLocal;
    g_board.RefreshPlaceCells();
    // Comes last because it draws the new board and picks its picture by the raised stage number:
    // chapter 1, stage 2 looks up wa12.
    ShowStageStory();
}
