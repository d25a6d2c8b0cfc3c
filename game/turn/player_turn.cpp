// A player's choice phase: the automatic save, the choice panel, one
// stratagem per turn with the victim's counter question, and the computer's
// choice.
#include "app/main_dlg.h"
#include "engine/frame.h"
#include "engine/screen_input.h"
#include "engine/sound.h"
#include "game/game.h"
#include "game/save_load_screen.h"
#include "net/net_session.h"
#include "screens/town/use_card_screen.h"

namespace {

constexpr Tag kYes = "是00"_tag;
constexpr Tag kNo = "否00"_tag;
constexpr Tag kCounterLabel = "反轉"_tag;
constexpr Tag kCounterScreenKey = "反制"_tag;
constexpr int32_t kShownAtOnceCard = 18;
constexpr int32_t kOtherLordsList = 4;

bool IsKnownControl(Tag control)
{
    return control == kControlLocal || control == kControlComputer || control == kControlRemote;
}

int32_t LordIdOf(const CPlayer* player)
{
    return player && player->m_pLord ? player->m_pLord->m_nId : -1;
}

// One stratagem being played: the card screen and what it was played with.
struct Stratagem {
    CGame& game;
    CUseCardScreen& cards;
    int32_t number;
    CPlayer* actor;

    Tag Code() const { return cards.EffectCode(number); }

    void PlayEffectOn(CPlayer* target)
    {
        cards.PlayEffect(Code(), target, game.m_nCardEffectValue, game.m_stageTexts[0]);
    }

    // The stratagem takes effect on the victim as played.
    void TakeEffect(CPlayer* victim)
    {
        game.m_popupScreen.SetWidgetState(kChoiceStratagem, kWidgetDisabled);
        cards.ShowVictim(Code(), actor);
        game.ApplyStratagem(number, victim, 0);
        PlayEffectOn(victim);
        cards.ShowVictim(0, victim);
    }

    // The victim answers with a counter card that turns the stratagem on a
    // lord of his choosing.
    void TurnAway(CPlayer* victim)
    {
        const int32_t lordId = LordIdOf(victim);
        const int32_t chosen = victim->m_control == kControlComputer
                                   ? game.BestWarriorOfLord(lordId, kOtherLordsList, 0, 0)
                                   : game.ChooseWarriorOfLord(lordId, kOtherLordsList, game.GetPlayerIndex(victim));
        CPlayer* target = nullptr;
        game.FindPlayerByLord(chosen, &target);
        if (!target)
            target = victim;
        game.m_popupScreen.SetWidgetState(kChoiceStratagem, kWidgetDisabled);
        cards.ShowVictim(cards.EffectCode(kCounterTurn), victim);
        game.ApplyStratagem(number, target, 1);
        PlayEffectOn(target);
        cards.ShowVictim(0, target);
    }

    // Shown on every machine; the victim answers.
    Tag AskVictim(CPlayer* victim)
    {
        game.CenterViewOnPlayer(victim);
        CMenuScreen box;
        box.Init(game.m_pMainDlg, &g_surface, &g_sound, &g_effects, &g_fonts);
        box.LoadMenuFile("menu\\m1ba.menu");
        box.SetWidgetState(kYes, kWidgetNormal);
        box.SetWidgetState(kNo, kWidgetNormal);
        const std::string actorName = actor && actor->m_pLord ? actor->m_pLord->m_strName : std::string();
        box.FormatLabel(kCounterLabel, actorName, game.m_stratagemCards[number].m_name);
        box.ShowLabel(kCounterLabel, 1);

        const SurfaceInfo info = g_surface.Info();
        Tag answer = 0;
        bool shownPressed = false;
        while (answer == 0 && !g_quitFlag && !game.m_bGameOver) {
            PumpFrameMessage(game.m_pMainDlg);
            game.DrawFrame(info);
            box.Draw(info);
            EndFrame();
            if (victim->m_control == kControlComputer) {
                // A computer always answers yes, shown pressed for one frame.
                if (shownPressed)
                    answer = kYes;
                box.SetWidgetState(kYes, kWidgetPressed);
                shownPressed = true;
                continue;
            }
            const Tag widget = TakeScreenInput(box, victim->m_control, int32_t(kCounterScreenKey), box.m_buttons);
            if (widget == kYes || widget == kNo)
                answer = widget;
        }
        box.Unload();
        return answer;
    }

    void CounterQuestion(CPlayer* victim)
    {
        if (AskVictim(victim) != kYes) {
            TakeEffect(victim);
            return;
        }
        const int32_t counter = cards.AskCounter(victim);
        if (counter == kCounterCancel)
            return;
        if (counter == kCounterTurn)
            TurnAway(victim);
        else
            TakeEffect(victim);
    }
};

}  // namespace

// The stratagem step: true when a card was played (the choice phase then
// ends, and runs again without the stratagem button).
static bool PlayStratagem(CGame& game)
{
    CUseCardScreen cards;
    cards.ChooseTarget(game.m_pMainDlg);
    const int32_t number = cards.Run();
    if (number < 0 || number >= kStratagemCardCount) {
        cards.Unload();
        return false;
    }
    game.m_choicePanel.m_screen.SetWidgetState(kChoiceStratagem, kWidgetDisabled);
    game.m_bStratagemAllowed = 0;
    CPlayer* actor = game.GetCurrentPlayer();
    CPlayer* victim = game.ChooseTarget(number);
    Stratagem play{game, cards, number, actor};
    cards.ShowVictim(play.Code(), actor);
    if (number == kShownAtOnceCard)
        play.PlayEffectOn(victim);
    if (!victim) {
        // Nothing is applied.
    } else if (victim == actor) {
        game.m_popupScreen.SetWidgetState(kChoiceStratagem, kWidgetDisabled);
        game.ApplyStratagem(number, victim, 0);
        if (number != kShownAtOnceCard)
            play.PlayEffectOn(victim);
    } else if (game.HasCounterCard(victim)) {
        play.CounterQuestion(victim);
    } else {
        game.m_popupScreen.SetWidgetState(kChoiceStratagem, kWidgetDisabled);
        game.ApplyStratagem(number, victim, 0);
        play.PlayEffectOn(victim);
        cards.ShowVictim(0, victim);
    }
    cards.Unload();
    return true;
}

void CGame::RunPlayerTurn()
{
    g_netSync.m_lastTag = 0;
    if (m_nCurrentPlayer == 0 && !m_bNetGame) {
        CSaveLoadScreen save;
        save.Open(m_pMainDlg);
        save.WriteSaveFile("save\\save98.Dat");
        save.Close();
        if (const CPlayer* player = GetCurrentPlayer())
            g_inputController = player->m_control;
    }
    m_choicePanel.RefreshHandButtons();

    const SurfaceInfo info = g_surface.Info();
    while (!g_quitFlag && !m_bGameOver) {
        CPlayer* player = GetCurrentPlayer();
        if (!player)
            break;
        if (!IsKnownControl(player->m_control))
            player->m_control = kControlComputer;

        const CellPos at = GetCurrentPlayerPos();
        m_routeFinder.Begin(at.x, at.y, g_board.GetPieceDirection(m_nCurrentPlayer), LordIdOf(player));
        m_routeFinder.Expand();

        PumpFrameMessage(m_pMainDlg);
        HandleBoardInput(info);
        const Tag widget = m_choicePanel.HandleInput();
        DrawFrame(info);
        EndFrame();

        bool played = false;
        const int32_t slot = HandSlotOf(widget);
        if (slot >= 0 && (slot < 2 || player->m_goldCards[slot - 2].m_present)) {
            if (const BoardPiece* piece = g_board.FindPiece(m_nCurrentPlayer))
                g_board.CenterOn(piece->mapX, piece->mapY);
            m_nChosenSlot = slot;
            m_phase = kPhaseCount;
        }
        // The button is enabled only while a stratagem is allowed; a relayed
        // press of it is replayed even when disabled, so the flag decides.
        if (widget == kChoiceStratagem && m_bStratagemAllowed)
            played = PlayStratagem(*this);
        m_routeFinder.End();
        if (player->m_control == kControlComputer || m_phase == kPhaseCount || played || g_quitFlag)
            break;
    }
    // The turn returns at once when the game ended or the window closed.
    if (g_quitFlag || m_bGameOver)
        return;
    if (const CPlayer* player = GetCurrentPlayer(); player && player->m_control == kControlComputer)
        ChooseComputerMove();
}
