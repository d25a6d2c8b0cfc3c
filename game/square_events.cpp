// What happens where a walk ends: a battle when the lord meets another lord,
// the elimination checks, the treasure, and the event of the place under the
// piece by its kind.
#include "app/main_dlg.h"
#include "base/random.h"
#include "battle/battle_launcher.h"
#include "engine/frame.h"
#include "engine/sound.h"
#include "game/game.h"
#include "net/net_session.h"
#include "screens/manage/city_screen.h"
#include "screens/manage/toll_screen.h"
#include "screens/town/card_album.h"
#include "screens/town/special_road_screen.h"
#include "screens/town/talk_screen.h"

namespace {

constexpr Tag kPigRace = "賽豬"_tag;
constexpr Tag kGamblingHouse = "賭場"_tag;

void PlayStageMusic()
{
    PlayRandomMusic({"music\\Mu20.wav", "music\\Mu21.wav", "music\\Mu22.wav", "music\\Mu23.wav", "music\\Mu24.wav",
                     "music\\Mu25.wav"});
}

}  // namespace

// Silver is tested in both modes, the lord's life just when silverOnly is false. Silver of exactly
// 0 still plays on and -1 is out, while a life of exactly 0 is already out. A player without a
// lord is judged by silver alone.
void CGame::CheckEliminations(bool silverOnly)
{
    for (int32_t i = 0; i < m_nPlayerCount && i < kMaxPlayers; ++i) {
        if (m_turnOrder[i] == -1)
            continue;
        const CPlayer& player = m_players[i];
        const bool dead = !silverOnly && player.m_pLord && player.m_pLord->m_nLife <= 0;
        if (dead || player.m_nSilver < 0)
            EliminatePlayer(i);
    }
}

void CGame::OnArrive()
{
    g_netSync.AgreeRandomSeed();

    // One battle at most: the first other lord, in turn order, standing on
    // the very point where the walk ended.
    const BoardPiece* mover = g_board.FindPiece(m_nCurrentPlayer);
    // Without a piece for the current player the loop does not run at all, so there is no battle,
    // but the checks below still follow.
    for (int32_t pos = 0; mover && pos < m_nPlayerCount && pos < kMaxPlayers; ++pos) {
        const int32_t other = m_turnOrder[pos];
        if (other == -1 || other == m_nCurrentPlayer)
            continue;
        const BoardPiece* piece = g_board.FindPiece(other);
        if (!piece || piece->mapX != mover->mapX || piece->mapY != mover->mapY)
            continue;
        CBattleLauncher battle;
        battle.Begin(m_pMainDlg);
        battle.Run();
        battle.End();
        break;
    }

    // A battle can cost life as well as silver, so both are checked before the mover is allowed to
    // go on to the treasure and the place.
    CheckEliminations(false);
    // IsPlayerIndex comes first because it guards the array access after it.
    const bool moverOut = !IsPlayerIndex(m_nCurrentPlayer) || m_turnOrder[m_nCurrentPlayer] == -1;
    if (!moverOut) {
        m_hudScreen.PlayEffect("介面"_tag);
        OnTreasure();

        const CellPos cell = GetCurrentPlayerPos();
        const PlaceRef place = g_board.FindPlace(cell.x, cell.y);
        // After its event, the first player's card album records the place
        // when his lord owns it (not in a network game).
        const auto album = [&] {
            // Owner code 0 means nobody owns the place. It is ruled out before the comparison, so
            // an unowned place cannot count as the first player's, whatever LordCode returns.
            return !m_bNetGame && place && place->ownerCode != 0 && m_nPlayerCount > 0 &&
                   place->ownerCode == LordCode(&m_players[0]);
        };
        if (place) {
            const Tag kind = place->kind;
            if (kind == kPlaceShop) {
                OnShopPlace();
                // A shop place whose sub-kind is the shop kind itself has no card of its own to
                // record.
                if (album() && place->subKind != kPlaceShop)
                    CCardAlbum().RecordSeenCard(kAlbumShops, place->subKind);
            } else if (kind == kPlaceSpecialField) {
                // Worked out once, before the event, so that the switch to local control and the
                // switch back rest on the same answer and the saved controller is restored even if
                // the place changes meanwhile.
                const bool venue = place->subKind == kPigRace || place->subKind == kGamblingHouse;
                const Tag controller = g_inputController;
                if (venue)
                    g_inputController = kControlLocal;
                OnSpecialFieldPlace();
                if (venue)
                    g_inputController = controller;
                if (album())
                    CCardAlbum().RecordSeenCard(kAlbumShops, place->subKind);
            } else if (kind == kPlaceCity) {
                OnCityPlace();
                // The card comes from the map definition for the city's current level, so the same
                // city can record a different card after its level changes. No definition, no
                // card.
                if (album())
                    if (const MapDef* def = g_board.FindLevelMapDef(place->kind, place->subKind, place->level))
                        CCardAlbum().RecordSeenCard(kAlbumCities, TagFromBytes(def->name));
            } else if (kind == kPlaceFieldRoad) {
                OnFieldRoadPlace();
            } else if (kind == kPlaceSpecialRoad) {
                OnSpecialRoadPlace();
            }
            // This pass takes out those whose silver the event drove below 0, ahead of the full
            // check that follows for lords without life.
            CheckEliminations(true);
        }
        // Stands outside the place test because the treasure step before it runs on cells without
        // a place too.
        CheckEliminations(false);
    }
    // Reached on every path, also when the mover is out, so that music started by an event, such
    // as Mu61 at a special field, gives way to the stage's own.
    PlayStageMusic();
}

// Chooses among three handlers by owner code. A missing place counts as code 0 and goes to the
// unowned handler, and 0 is tested first so that it is not compared with the current player's
// code.
void CGame::OnSpecialFieldPlace()
{
    PlayBackgroundMusic("music\\Mu61.wav", true);
    const Place* place = GetPlaceUnderPlayer(m_nCurrentPlayer);
    const int32_t owner = place ? place->ownerCode : 0;
    if (owner == 0)
        OnUnownedPlace();
    else if (owner == LordCode(GetCurrentPlayer()))
        OnOwnPlace();
    else
        OnOthersPlace();
}

// Only a city owned by another lord leads to the toll screen. The player's own city and an unowned
// one share the city screen, which therefore has to cope with both.
void CGame::OnCityPlace()
{
    const Place* city = GetPlaceUnderPlayer(m_nCurrentPlayer);
    const int32_t owner = city ? city->ownerCode : 0;
    if (owner != 0 && owner != LordCode(GetCurrentPlayer())) {
        CTollScreen toll;
        toll.ShowCityInfoBox(m_pMainDlg);
        toll.Run();
        toll.m_screen.Unload();
    } else {
        CCityScreen screen;
        screen.Init(m_pMainDlg);
        screen.Run();
        screen.Unload();
    }
}

// The tag returned by the road screen decides what the talk screen is given, so the road must run
// to its end first. The board is drawn again in between, so the talk opens over the board and not
// over the road's last picture.
void CGame::OnSpecialRoadPlace()
{
    CSpecialRoadScreen road;
    road.m_pGame = this;
    road.Load(m_pMainDlg);
    const Tag result = road.Run();
    road.Unload();
    DrawBoardFrame();
    CTalkScreen talk;
    talk.m_pGame = this;
    talk.Show(m_pMainDlg, m_nCurrentPlayer, result);
}
