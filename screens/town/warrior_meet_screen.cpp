/*
 * Runs the meeting with a warrior who may be hired, as a menu screen with the hire panel m_hire
 * inside it. Load opens the screen and sets the panel on it, Run draws both and gives the panel
 * its turn each frame, and the panel's m_nChosen decides at the end whether owner and silver
 * change. Load must come before Run, which returns at once without a warrior, a game or a current
 * player.
 */
#include "screens/town/warrior_meet_screen.h"

#include "app/main_dlg.h"
#include "base/big5.h"
#include "base/call_log.h"
#include "engine/frame.h"
#include "engine/screen_input.h"
#include "game/game.h"
#include "screens/town/card_album.h"
#include "screens/town/shop_scene.h"

namespace {

constexpr Tag kLeave = "離開"_tag;
constexpr uint32_t kComputerWaitMs = 3000;

// The name of the city a place belongs to: a city names itself, any other
// place its home city; "未知地" without one.
std::string CityName(const Place* place)
{
    if (place && place->kind != kPlaceCity)
        place = g_board.FindPlace(place->homeX, place->homeY);
    return place ? PlaceName(*place) : std::string("未知地"_b5.view());
}

}  // namespace

void CWarriorMeetScreen::Load(CMainDlg* mainDlg, CWarrior* warrior, int32_t halfPrice, Place* place)
{
    NoteCall("CWarriorMeetScreen::Load");
    if (!warrior)
        return;
    m_pWarrior = warrior;
    m_pMainDlg = mainDlg;
    // A game set by the caller beforehand is kept.
    if (mainDlg && !m_pGame)
        m_pGame = &mainDlg->m_game;
    OpenProgramScreen(*this, mainDlg, "menu\\m40\\m40k.menu");
    if (!place && m_pGame)
        place = PlaceUnderActor(*m_pGame);
    FormatLabel("對話"_tag, CityName(place));
    m_hire.m_pGame = m_pGame;
    m_hire.Load(mainDlg, warrior, halfPrice);
    // The panel's origin is the corner of the "武位" widget, which can be looked up once the menu is
    // open.
    const Rect at = GetWidgetRect("武位"_tag);
    m_hire.SetOrigin(at.left, at.top);
}

void CWarriorMeetScreen::Draw(const SurfaceInfo& dst)
{
    CMenuScreen::Draw(dst);
    m_hire.Draw(dst);
}

void CWarriorMeetScreen::Run(int32_t halfPrice)
{
    CPlayer* player = m_pWarrior && m_pGame ? m_pGame->GetCurrentPlayer() : nullptr;
    if (!player)
        return;
    Tag widget = 0;
    while (widget != kLeave && !g_quitFlag) {
        const SurfaceInfo dst = g_surface.Info();
        m_pGame->DrawFrame(dst);
        Draw(dst);
        EndFrame();
        PumpFrameMessage(m_pMainDlg);
        m_hire.Run(halfPrice);
        if (player->m_control == kControlComputer) {
            WaitOrKey(kComputerWaitMs);
            // A computer gets a single pass: the panel runs once, the picture stands for the wait,
            // and the meeting closes.
            widget = kLeave;
        } else {
            widget = TakeScreenInput(*this, player->m_control, int32_t(kMeetingKey), 0);
        }
    }
    // Nothing is paid or changed until the loop is over, so the choice that counts is the one
    // standing at the end.
    if (!m_hire.m_nChosen || !player->m_pLord)
        return;
    m_pWarrior->m_nOwner = player->m_pLord->m_nId;
    player->m_nSilver -= m_hire.WarriorPrice(halfPrice);
    // The album records the warrior for player 0 alone, and not in a net game.
    if (!m_pGame->m_bNetGame && m_pGame->m_nCurrentPlayer == 0)
        CCardAlbum().RecordSeenCard(kAlbumWarriors, m_pWarrior->m_portrait);
}

void CWarriorMeetScreen::Unload()
{
    // Without a warrior Load stopped before opening the menu or the panel, so there is nothing to
    // release.
    if (!m_pWarrior)
        return;
    CMenuScreen::Unload();
    m_hire.Unload();
}
