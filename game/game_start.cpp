// Opening and closing a game: a new story, free or network game, the part of
// a start a loaded game needs, and the reset after every game.
#include <algorithm>
#include <string>

#include "app/main_dlg.h"
#include "base/random.h"
#include "engine/font.h"
#include "engine/frame.h"
#include "engine/sound.h"
#include "game/card_images.h"
#include "game/game.h"
#include "game/lord_codes.h"
#include "game/picture_sets.h"
#include "net/net_session.h"
#include "platform/platform.h"
#include "screens/town/card_album.h"
#include "screens/town/talent_house.h"

namespace {

constexpr int32_t kStockWarmUpDays = 20;

// The stage length in thirds of a month from a date to a deadline.
int32_t StageLength(const CGame& game)
{
    // Whole months count three thirds each, then the thirds are corrected. From year 1, month 11,
    // third 2 to year 2, month 1, third 0: (12 + 1 - 11) * 3 + 0 - 2 = 4. A deadline before the
    // date gives a negative length.
    return ((game.m_nDeadlineYear - game.m_nYear) * 12 + game.m_nDeadlineMonth - game.m_nMonth) * 3 +
           game.m_nDeadlineThird - game.m_nThird;
}

CWarrior* LordById(int32_t id)
{
    // Null for an id outside the lords, which the network start relies on for an entry without a
    // valid lord.
    return id >= 0 && id < kLordCount ? &g_warriors[id] : nullptr;
}

// The four bytes of a text as a Tag, zero-padded when it is shorter.
Tag TagOfText(const std::string& text)
{
    // Bytes past the fourth are dropped; "AB" becomes 'A', 'B', 0, 0.
    uint8_t b[4] = {};
    std::copy_n(text.begin(), std::min<size_t>(text.size(), 4), b);
    return MakeTag(b[0], b[1], b[2], b[3]);
}

void InitScreen(CMenuScreen& screen, CMainDlg* dlg, const char* path)
{
    screen.Init(dlg, &g_surface, &g_sound, &g_effects, &g_fonts);
    screen.LoadMenuFile(path);
}

}  // namespace

void CGame::LoadPieceAnimations()
{
    CAnimPlayer reader;
    for (int32_t i = 0; i < kLordCount; ++i) {
        // File numbers have two digits: lord 3 loads player03.rla. The slot in m_pieceAnims is the
        // lord's id, not the player's index.
        const std::string number = std::string(i < 10 ? "0" : "") + std::to_string(i);
        reader.Load("rla\\player\\player" + number + ".rla", m_pieceAnims[i], false);
    }
    for (int32_t k = 0; k < 5; ++k)
        reader.Load("rla\\treasure\\mw" + std::to_string(k) + "0.rla", m_treasureAnims[k], false);
}

// The data tables and the picture collections every game loads.
void CGame::LoadGameData()
{
    LoadPieceAnimations();
    LoadWeaponTable();
    LoadGoodsTables();
    LoadCardTable();
    LoadPillTable();
    LoadStockTrendTable();
    LoadWarriorTable();
    LoadTitleTable();
    LoadFamousTable();
    LoadStoreTable();
    LoadExpTiredTable();
    LoadLevelTable();
    CSurface::LoadImageSet(g_cardImages, "rlc\\Card\\card.RLC");
    CSurface::LoadImageSet(g_goldCardImages, "rlc\\Card\\cardg.RLC");
    CSurface::LoadImageSet(g_stratagemCardImages, "rlc\\Card\\cards.RLC");
    CSurface::LoadImageSet(g_warriorPictures, "rlc\\warrior\\warrpic.RLC");
}

// The sub-objects that live for a whole game; the stock market opens with
// twenty days of history.
void CGame::OpenGameScreens(CMainDlg* dlg)
{
    m_lottery.Load(dlg);
    m_stockMarket.Open(dlg);
    m_boardOverview.Open(dlg);
    // The market must be open before it can be advanced. Both callers have already run
    // LoadGameData, so the stock trend table is loaded by now.
    for (int32_t day = 0; day < kStockWarmUpDays; ++day)
        m_stockMarket.UpdateDaily();
    m_bank.Load(dlg);
}

// Resets what an earlier game left, loads the tables, then takes the players from one of three
// sources: the network session, the dialog's free game, or the story's stage file. The choice
// depends on g_netSession.m_pPlay3A and dlg->m_bFreeGame; netGame only sets m_bNetGame and,
// through it, player 0's early control kind. After that the routes join again for the screens,
// players and keepers.
void CGame::StartGame(CSurface*, CMainDlg* dlg, int32_t chapter, int32_t stageInChapter, int32_t netGame)
{
    m_bNetGame = uint8_t(netGame);
    // Comes ahead of the GameRand draws below, since a seed settled later would not cover them.
    g_netSync.AgreeRandomSeed();
    m_bStratagemAllowed = 1;
    // A computer's choice at the talent house must not depend on an earlier game.
    g_talentSelectedSlot = -1;

    {
        // Drawn and presented once before the slow loading begins. The menu lives only in this
        // block, so it is gone before the game's own screens load.
        CMenuScreen notice;
        InitScreen(notice, dlg, "menu\\txtMenu.menu");
        notice.ShowLabel("wait"_tag, 1);
        notice.FormatLabel("wait"_tag);
        CSurface::Darken(g_surface.Info(), 12);
        notice.Draw(g_surface.Info());
        EndFrame();
        notice.Unload();
    }

    m_pMainDlg = dlg;
    // The two-dimensional array is filled as one run of 7 * 4 = 28 values.
    std::fill(&m_stageStats[0][0], &m_stageStats[0][0] + 7 * kMaxPlayers, 0);
    m_bSkipMove = 0;
    m_bGameOver = 0;
    // -1 is a closed turn slot; SetupPlayers opens the slots again further down.
    std::fill(std::begin(m_turnOrder), std::end(m_turnOrder), -1);
    // Must stay ahead of LoadGameData, or the reset could wipe what the warrior table brings in.
    for (CWarrior& warrior : g_warriors)
        warrior.ResetForStage();
    LoadGameData();
    for (CPlayer& player : m_players)
        player.ResetForNewGame();
    // A provisional value for the loading steps in between; SetupPlayers assigns every control
    // kind again.
    if (!m_bNetGame)
        m_players[0].m_control = kControlLocal;
    InitScreen(m_hudScreen, dlg, "menu\\m100.menu");
    m_hudScreen.SetOrigin(0, 0);
    InitScreen(m_arrowScreen, dlg, "menu\\arrw.menu");
    // Kind -1 marks an unused condition, so none survives from the previous game.
    for (VictoryCondition& condition : m_victory)
        condition.m_nKind = -1;

    const bool session = g_netSession.m_pPlay3A != nullptr;
    if (session) {
        if (dlg) {
            dlg->m_bFreeGame = 0;
            m_nVictoryChoice = dlg->m_nMission;
            m_nFreeStage = dlg->m_nStage;
        }
        // At most four players; a lord id outside 0..7 gives no lord.
        const std::vector<CNetPlayerEntry>& list = g_netSync.m_players;
        m_nLordsInPlay = int32_t(std::min<size_t>(list.size(), kMaxPlayers));
        for (int32_t i = 0; i < m_nLordsInPlay; ++i) {
            const CNetPlayerEntry& entry = list[size_t(i)];
            m_players[i].m_pLord = LordById(entry.lord);
            m_players[i].m_strName = entry.name;
            m_players[i].m_nNetId = entry.playerId;
            if (entry.playerId == g_netSession.m_dpidLocal)
                m_nLocalPlayer = i;
        }
    } else if (dlg && dlg->m_bFreeGame) {
        // A free game has one person, as player 0, and three computer lords drawn at random.
        m_nLocalPlayer = 0;
        m_nVictoryChoice = dlg->m_nMission;
        m_nFreeStage = dlg->m_nStage;
        m_nLordsInPlay = 1;
        // The clamp keeps LordById from returning null, so the next lines may read the lord's id
        // and use it as an index into taken.
        m_players[0].m_pLord = LordById(std::clamp(dlg->m_nLord, 0, kLordCount - 1));
        bool taken[kLordCount] = {};
        taken[m_players[0].m_pLord->m_nId] = true;
        for (int32_t i = 1; i < kMaxPlayers; ++i) {
            int32_t lord = 0;
            // Draws again until the lord is new: if the person has lord 2, a draw of 2 is rejected
            // and a following 5 is kept. It ends because at most three of the eight lords are
            // taken when a draw starts.
            do
                lord = GameRand() % kLordCount;
            while (taken[lord]);
            taken[lord] = true;
            m_players[i].m_pLord = &g_warriors[lord];
            m_players[i].m_strName = "電腦"_b5.view();
            ++m_nLordsInPlay;
        }
    }
    // The two counts part later: EliminatePlayer lowers only m_nLordsInPlay, so the indices of the
    // remaining players stay valid.
    m_nPlayerCount = m_nLordsInPlay;
    m_nChapter = chapter;
    m_nStage = stageInChapter;

    const bool story = !session && !(dlg && dlg->m_bFreeGame);
    const CStageEntry* entry = nullptr;
    if (story) {
        m_nLocalPlayer = 0;
        LoadStageList();
        entry = StageEntry(chapter, stageInChapter);
        if (entry)
            g_board.LoadMap("data\\map\\" + entry->m_strMapFile);
        // The object is reused between games, so the old map is released before the new one loads.
        m_smallMap.Unload();
        m_smallMap.Load(dlg);
        SetupStageFromFile(chapter, stageInChapter);
    } else {
        // m_nFreeStage counts from 0 and the files from 1: stage 0 loads A001.map.
        g_board.LoadMap("data\\map\\A00" + std::to_string(m_nFreeStage + 1) + ".map");
        m_smallMap.Unload();
        m_smallMap.Load(dlg);
        LoadUserStage();
        // Keeps only the condition picked in the dialog: a choice of 2 leaves m_victory[2] and
        // disables 0, 1 and 3. It has to follow LoadUserStage, or conditions read there would
        // switch the others on again.
        for (int32_t k = 0; k < 4; ++k)
            if (k != m_nVictoryChoice)
                m_victory[k].m_nKind = -1;
        LoadMultiStageList();
    }

    m_nCurrentPlayer = 0;
    m_choicePanel.Load(dlg);
    m_phase = kPhaseChoose;
    // Only a story stage takes its calendar from the stage list row; a free or network game has
    // its dates from the loading above.
    if (story && entry) {
        m_nYear = entry->m_nStartYear;
        m_nMonth = entry->m_nStartMonth;
        m_nThird = entry->m_nStartThird;
        m_nDeadlineYear = entry->m_nDeadlineYear;
        m_nDeadlineMonth = entry->m_nDeadlineMonth;
        m_nDeadlineThird = entry->m_nDeadlineThird;
    }
    if (story)
        m_nLocalPlayer = 0;
    m_nSteps = 0;
    // Needs the start date and the deadline, so it waits until each route has set them.
    m_nStageLength = StageLength(*this);
    m_nStageStartTime = plat::GetTickCount();
    m_bPopupOpen = 0;
    m_nChosenSlot = -1;
    OpenGameScreens(dlg);
    // Needs the stage already set up, because it looks up the pieces on the board. It also clears
    // every keeper, so AssignStartingKeepers has to come after it.
    SetupPlayers(chapter, stageInChapter);
    std::fill(std::begin(m_bCardEffects), std::end(m_bCardEffects), 0);
    // Each lord belongs to himself, so tests on m_nOwner, such as FindPlayerOfWarrior, find him
    // along with his warriors.
    for (int32_t id = 0; id < kLordCount; ++id)
        g_warriors[id].m_nOwner = id;
    AssignStartingKeepers();
    for (Place& place : g_places)
        UpdateCityLevel(&place);
    g_board.RefreshPlaceCells();
    if (story)
        ShowStageStory();
    m_bDataView = 0;
    UpdatePlaceValues();
    // Outside a session player 0 is the person at this machine, whose holdings the album keeps; in
    // a session the local player may have another index.
    if (!session)
        RecordStartingHoldings();
}

// Every owned place gets the first idle warrior of its lord as keeper; a
// place of a lord nobody plays becomes free.
void CGame::AssignStartingKeepers()
{
    for (size_t k = 0; k < g_places.size(); ++k) {
        if (g_places[k].ownerCode == 0)
            continue;
        CPlayer* owner = nullptr;
        // ownerCode is the lord's id plus one, with 0 for a free place: code 3 belongs to lord 2.
        FindPlayerByLord(g_places[k].ownerCode - 1, &owner);
        if (!owner) {
            g_places[k].ownerCode = 0;
            continue;
        }
        const int32_t keeper = BestWarriorOfLord(owner->m_pLord->m_nId, 0, "    "_tag, 1);
        // Without a warrior to post, the place stays owned and its keeper remains -1 from
        // SetupPlayers.
        if (keeper >= 0) {
            // A posting is stored on both sides, which must change together. The warrior's side is
            // a pointer into g_places and holds only while the places keep their addresses.
            g_warriors[keeper].m_pPost = &g_places[k];
            g_places[k].keeper = keeper;
        }
    }
}

// The card album records what player 0 holds at the start.
void CGame::RecordStartingHoldings()
{
    const CWarrior* lord = m_players[0].m_pLord;
    if (!lord)
        return;
    CCardAlbum album;
    // The lord's own portrait is recorded too, since StartGame made him his own owner.
    for (const CWarrior& warrior : g_warriors)
        if (warrior.m_nOwner == lord->m_nId)
            album.RecordSeenCard(kAlbumWarriors, warrior.m_portrait);
    for (const Place& place : g_places) {
        if (place.ownerCode != lord->m_nId + 1)
            continue;
        if (place.kind == kPlaceCity) {
            // A city is recorded by the name of its map definition at its present level, so the
            // same city can give another card at another level; a shop goes by its sub-kind alone.
            const MapDef* def = g_board.FindLevelMapDef(place.kind, place.subKind, place.level);
            album.RecordSeenCard(kAlbumCities, def ? TagOfText(def->name) : 0);
        } else {
            album.RecordSeenCard(kAlbumShops, place.subKind);
        }
    }
}

void CGame::SetupPlayers(int32_t, int32_t)
{
    const bool session = g_netSession.m_pPlay3A != nullptr;
    for (int32_t i = 0; i < m_nLordsInPlay && i < kMaxPlayers; ++i) {
        const int32_t lordId = m_players[i].m_pLord ? m_players[i].m_pLord->m_nId : -1;
        // The panel file is chosen by lord, the position by player: player 2 with lord 5 gets
        // m110-05.menu at x 400.
        InitScreen(m_playerPanels[i], m_pMainDlg, ("menu\\m110-0" + std::to_string(lordId) + ".menu").c_str());
        m_playerPanels[i].SetOrigin(200 * i, 0);
    }
    // Outside a session the ids are derived again from the lord codes. Ownership tests compare
    // these ids, so this precedes the assignment of keepers.
    if (!session) {
        for (int32_t i = 0; i < m_nLordsInPlay && i < kMaxPlayers; ++i)
            if (m_players[i].m_pLord)
                m_players[i].m_pLord->m_nId = LordIdFromCode(m_players[i].m_lordCode);
    }
    // Covers all four slots, including those without a lord in play; code that wants real players
    // limits itself by the player count.
    for (int32_t i = 0; i < kMaxPlayers; ++i) {
        CPlayer& player = m_players[i];
        player.m_bInGame = 1;
        // In a session a computer is known only by its name. Everyone else starts as remote, the
        // local player too, and is corrected after the loop; moving that correction up would lose
        // it.
        if (session)
            player.m_control = player.m_strName == "電腦"_b5.view() ? kControlComputer : kControlRemote;
        else
            player.m_control = i == 0 ? kControlLocal : kControlComputer;
        m_turnOrder[i] = i;
    }
    if (session && IsPlayerIndex(m_nLocalPlayer))
        m_players[m_nLocalPlayer].m_control = kControlLocal;
    for (int32_t i = 0; i < m_nLordsInPlay && i < kMaxPlayers; ++i) {
        // Piece ids equal player indices. The lookup can find nothing, hence the test before the
        // action is set.
        m_pPieces[i] = g_board.FindPiece(i);
        if (BoardPiece* piece = m_pPieces[i])
            piece->anim.SetAction("STOP"_tag);
    }
    for (Place& place : g_places) {
        // Drops postings from an earlier game or stage; -1 means an empty post.
        place.keeper = place.officer1 = place.officer2 = -1;
        if (place.kind != kPlaceCity)
            continue;
        place.commerceLevel = place.recommendLevel = place.farmingLevel = 15;
        place.financeLevel = place.militaryLevel = place.politicsLevel = 15;
        place.tourismLevel = 10;
    }
    // StartGame has set the current player to 0, so the view opens on the first player's piece, if
    // he has one.
    if (const BoardPiece* piece = IsPlayerIndex(m_nCurrentPlayer) ? m_pPieces[m_nCurrentPlayer].Get() : nullptr)
        g_board.CenterOn(piece->mapX, piece->mapY);
}

// Mirrors the parts of StartGame that do not depend on the stage. It loads no map and leaves the
// players, their panels, pieces and turn order alone, so the game is not playable until the save's
// contents are in.
void CGame::PrepareLoadedGame(CSurface*, CMainDlg* dlg, int32_t netGame)
{
    m_nLocalPlayer = 0;
    m_bSkipMove = 0;
    m_bStratagemAllowed = 1;
    m_pMainDlg = dlg;
    m_bNetGame = uint8_t(netGame);
    g_talentSelectedSlot = -1;
    // As in StartGame, the reset comes before the tables are loaded.
    for (CWarrior& warrior : g_warriors)
        warrior.ResetForStage();
    LoadGameData();
    InitScreen(m_hudScreen, dlg, "menu\\m100.menu");
    m_hudScreen.SetOrigin(0, 0);
    InitScreen(m_arrowScreen, dlg, "menu\\arrw.menu");
    m_choicePanel.Load(dlg);
    m_phase = kPhaseChoose;
    OpenGameScreens(dlg);
    m_bPopupOpen = 0;
    m_nCurrentPlayer = 0;
    m_nStageLength = StageLength(*this);
    m_nStageStartTime = plat::GetTickCount();
    m_nChosenSlot = -1;
    std::fill(std::begin(m_bCardEffects), std::end(m_bCardEffects), 0);
    m_nLocalPlayer = 0;
    m_bGameOver = 0;
    for (VictoryCondition& condition : m_victory)
        condition.m_nKind = -1;
    UpdatePlaceValues();
}

// Releases the loaded pictures, animations and screens, but leaves players, dates and turn order
// as they are; the next start has to set those.
void CGame::ResetGame()
{
    m_smallMap.Unload();
    FreePieceAnimations();
    CSurface::FreeImageSet(g_cardImages);
    CSurface::FreeImageSet(g_goldCardImages);
    CSurface::FreeImageSet(g_stratagemCardImages);
    CSurface::FreeImageSet(g_warriorPictures);
    m_hudScreen.Unload();
    m_arrowScreen.Unload();
    m_phase = kPhaseNone;
    // Uses the player count rather than the lords in play, so the panels of eliminated players are
    // released as well.
    for (int32_t i = 0; i < m_nPlayerCount && i < kMaxPlayers; ++i)
        m_playerPanels[i].Unload();
    // The popup is loaded only at times, and m_bPopupOpen tells whether there is one to release.
    if (m_bPopupOpen)
        m_popupScreen.Unload();
    m_lottery.Unload();
    m_bank.Unload();
    m_boardOverview.Close();
    m_choicePanel.Unload();
}
