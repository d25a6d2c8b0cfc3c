/*
 * Moves fame, rating and silver between players and places, and handles one frame of drawing and
 * input for a visit screen. Owners are found by matching LordCode against a place's owner code,
 * and code 0 pays nobody. A visit loop takes its choice from TakeVisitInput, acts on it, and then
 * calls NoteVisitPurchase, which judges a purchase by the owner code the place has by then.
 */
#include "game/places/place_visits.h"

#include "engine/menu_screen.h"
#include "game/game.h"
#include "net/net_session.h"

void GainFameRow(const CGame& game, CPlayer& player, int32_t row, int32_t sign)
{
    player.m_nRatingPoints += sign * game.m_famous[row][2];
    player.m_nFame += sign * game.m_famous[row][1];
}

void PayOwners(CGame& game, int32_t ownerCode, int32_t amount)
{
    for (int32_t i = 0; i < game.m_nPlayerCount && i < kMaxPlayers; ++i)
        if (ownerCode != 0 && LordCode(&game.m_players[i]) == ownerCode)
            game.m_players[i].m_nSilver += amount;
}

void PayFirstOwner(CGame& game, int32_t ownerCode, int32_t amount)
{
    for (int32_t i = 0; i < game.m_nPlayerCount && i < kMaxPlayers; ++i)
        if (ownerCode != 0 && LordCode(&game.m_players[i]) == ownerCode) {
            game.m_players[i].m_nSilver += amount;
            return;
        }
}

void DrawAnchored(const SurfaceInfo& dst, const Rect& frame, const Sprite* sprite, int32_t lift)
{
    if (!sprite)
        return;
    // A frame from 500 to 600 with offsetX 10 gives x = 550 + 10 - 400 = 160. A larger lift
    // reduces y.
    CSurface::DrawSprite(dst, frame.left + (frame.right - frame.left) / 2 + sprite->offsetX - 400,
                         frame.bottom + sprite->offsetY - lift, sprite);
}

Tag TakeVisitInput(CMenuScreen& screen, Tag control, int32_t screenKey, bool& buttonWasDown)
{
    if (control == kControlLocal) {
        const Tag widget = screen.Poll();
        // Must be worked out before buttonWasDown is overwritten: a button held over three passes
        // then counts as pressed in the first one only.
        const bool pressed = screen.m_buttons != 0 && !buttonWasDown;
        buttonWasDown = screen.m_buttons != 0;
        if ((widget != 0 || pressed) && g_netSession.m_pPlay3A != nullptr)
            g_netSync.SendWidgetEvent(widget, screen.m_buttons, widget ? screen.GetWidgetValue(widget) : 0, screenKey);
        return widget;
    }
    if (control == kControlRemote) {
        Tag widget = 0;
        int32_t buttons = 0, value = 0;
        g_netSync.ReceiveWidgetEvent(widget, buttons, value, screenKey);
        screen.m_buttons = buttons;
        // The replayed press brings this machine's widget to the value the sender read from his
        // own.
        if (widget != 0)
            screen.PressWidget(widget, value);
        return widget;
    }
    return 0;
}

void NoteVisitPurchase(CMenuScreen& menu, const Place& place, int32_t buyerCode, bool& failed)
{
    if (place.ownerCode == buyerCode) {
        menu.SetWidgetState("購買"_tag, 3);
        menu.SetWidgetState("打工"_tag, 3);
    } else {
        failed = true;
    }
}
