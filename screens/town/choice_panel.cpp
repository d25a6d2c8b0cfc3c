/*
 * Turns the acting player's gold cards into widget states, writes lock clicks back to the cards,
 * and draws the panel with a preview of the hovered choice. RefreshHand carries card state to the
 * widgets and HandleInput carries a lock's value to the card, so the two must stay in step for a
 * click to mean what the panel shows. HandleInput works for whoever is acting, while Draw stops
 * unless that is the local player. Drawing changes no player data, but it does set the route
 * marked on the board.
 */
#include "screens/town/choice_panel.h"

#include "app/main_dlg.h"
#include "engine/screen_input.h"
#include "engine/sound.h"
#include "game/card_images.h"
#include "game/game.h"

namespace {

constexpr Tag kDieSmall = "id00"_tag;
constexpr Tag kDieLarge = "ic00"_tag;
constexpr Tag kCardSmall = "ih00"_tag;
constexpr Tag kStepFigure = "pb00"_tag;
constexpr int32_t kPreviewOpacity = 22;

// The picture of a numbered series, or null for a number outside it.
const Sprite* SeriesPicture(const CImageSet& set, Tag base, int32_t number, int32_t count)
{
    if (number < 0 || number >= count)
        return nullptr;
    return CSurface::FindSprite(set, NumberedTag(base, number));
}

}  // namespace

int32_t HandSlotOf(Tag widget)
{
    // Seven slots are tried: the two dice and the five gold cards.
    for (int32_t slot = 0; slot < 7; ++slot)
        if (widget == HandSlotTag(slot))
            return slot;
    return -1;
}

void CChoicePanel::Load(CMainDlg* mainDlg)
{
    m_pMainDlg = mainDlg;
    // Replaced on every load; a null dialog leaves no game, and the other methods then do nothing
    // with cards.
    m_pGame = mainDlg ? &mainDlg->m_game : nullptr;
    m_screen.Init(mainDlg, &g_surface, &g_sound, &g_effects, &g_fonts);
    m_screen.LoadMenuFile("menu\\m110.menu");
    // Follows the menu file, because it sets states and values on the widgets that file brings in.
    RefreshHand();
}

void CChoicePanel::Unload()
{
    m_screen.Unload();
}

void CChoicePanel::RefreshHandButtons()
{
    // RefreshHand leaves the lock of an empty slot alone, so all locks are disabled first and
    // those of present cards are switched on again. Without this, the lock of a card that is gone
    // would keep its old look.
    for (int32_t k = 0; k < kGoldCardSlots; ++k)
        m_screen.SetWidgetState(CardLockTag(k), kWidgetDisabled);
    m_screen.SetWidgetState(kChoiceStratagem,
                            m_pGame && m_pGame->m_bStratagemAllowed ? kWidgetNormal : kWidgetDisabled);
    RefreshHand();
}

// The hand shown is the acting player's: a lock click of a remote player is
// replayed on every machine and must change the same card everywhere.
void CChoicePanel::RefreshHand()
{
    CPlayer* player = m_pGame ? m_pGame->GetCurrentPlayer() : nullptr;
    if (!player)
        return;
    for (int32_t k = 0; k < kGoldCardSlots; ++k) {
        const CCardRecord& card = player->m_goldCards[k];
        if (card.m_present) {
            m_screen.SetWidgetState(HandSlotTag(k + 2), kWidgetNormal);
            // A locked card's lock is shown pressed and an open one in the hover state, so the
            // state tells locked from open, not where the mouse is.
            m_screen.SetWidgetState(CardLockTag(k), card.m_locked ? kWidgetPressed : kWidgetHover);
            // The toggle's value follows the card, so a click flips what is shown.
            if (MenuWidget* lock = m_screen.FindWidget(CardLockTag(k)))
                lock->value = card.m_locked ? 1 : 0;
        } else {
            m_screen.SetWidgetState(HandSlotTag(k + 2), kWidgetDisabled);
        }
    }
}

// Only ever switches the button on; switching it off is left to RefreshHandButtons.
void CChoicePanel::EnableStratagemIfAllowed()
{
    if (m_pGame && m_pGame->m_bStratagemAllowed)
        m_screen.SetWidgetState(kChoiceStratagem, kWidgetNormal);
}

Tag CChoicePanel::HandleInput()
{
    CPlayer* player = m_pGame ? m_pGame->GetCurrentPlayer() : nullptr;
    if (!player)
        return 0;
    const Tag widget = TakeScreenInput(m_screen, player->m_control, int32_t(kChoiceScreenKey), m_screen.m_buttons);
    if (widget == kChoiceRefresh)
        RefreshHand();
    // The lock's value after the input step is stored as 0 or 1. A locked card's lock starts at 1,
    // so a click that toggles it to 0 opens the card.
    for (int32_t k = 0; k < kGoldCardSlots; ++k)
        if (widget == CardLockTag(k))
            player->m_goldCards[k].m_locked = uint8_t(m_screen.GetWidgetValue(widget) != 0);
    if (widget == kChoiceRefresh || widget == kChoiceRefreshStratagem)
        EnableStratagemIfAllowed();
    return widget;
}

void CChoicePanel::Draw(const SurfaceInfo& dst)
{
    CGame* game = m_pGame;
    if (!game || game->m_phase != kPhaseChoose || game->m_nCurrentPlayer != game->m_nLocalPlayer)
        return;
    CPlayer* player = game->GetCurrentPlayer();
    if (!player)
        return;
    m_screen.Draw(dst);
    const MenuWidget* refresh = m_screen.FindWidget(kChoiceRefresh);
    // Until this widget is disabled, the menu alone is drawn, without dice, cards or a marked
    // route.
    if (!refresh || refresh->state != kWidgetDisabled)
        return;
    // Clears the marking of the last frame before the slots are looked at, so it goes away once no
    // choice is hovered.
    g_board.SetRoute(nullptr, 0, 0);

    // The finder's records exist only while it is active (the turn rebuilds it
    // every frame of the choice); a hovered choice marks the cells it reaches.
    const CRouteFinder& finder = game->m_routeFinder;
    auto markRoute = [&](int32_t steps) {
        if (finder.m_bActive && finder.m_pNodes)
            g_board.SetRoute(finder.m_pNodes.get(), finder.m_nNodes, steps);
    };
    // Draws a small picture at its slot, raised when hovered; true when hovered.
    auto drawSlot = [&](Tag slotTag, const Sprite* picture) {
        const MenuWidget* widget = m_screen.FindWidget(slotTag);
        if (!widget)
            return false;
        const Rect rect = m_screen.GetWidgetRect(slotTag);
        const bool hovered = widget->state == kWidgetHover;
        // A hovered picture sits 5 pixels higher, at -4 instead of 1.
        if (picture)
            CSurface::DrawSprite(dst, rect.left + 1, rect.top + (hovered ? -4 : 1), picture);
        return hovered;
    };

    const Rect preview = m_screen.GetWidgetRect(kChoicePreview);
    for (int32_t d = 0; d < 2; ++d) {
        const int32_t value = player->m_dice[d].m_nValue;
        // The series starts at 0, so a die of 3 uses "id02". A value of 0 gives -1 and no picture,
        // but the slot can still report a hover.
        if (!drawSlot(HandSlotTag(d), SeriesPicture(g_cardImages, kDieSmall, value - 1, 12)))
            continue;
        markRoute(value);
        if (const Sprite* large = SeriesPicture(g_cardImages, kDieLarge, value - 1, 12))
            CSurface::DrawSpriteAlpha(dst, preview.left + 1, preview.top, large, kPreviewOpacity);
    }
    for (int32_t k = 0; k < kGoldCardSlots; ++k) {
        const CCardRecord& card = player->m_goldCards[k];
        if (!card.m_present)
            continue;
        // The small picture is found by the card's number and the large one by its id; the route
        // depends on neither, only on m_steps.
        if (!drawSlot(HandSlotTag(k + 2), SeriesPicture(g_goldCardImages, kCardSmall, card.m_number, 35)))
            continue;
        markRoute(card.m_steps);
        if (const Sprite* large = CSurface::FindSprite(g_goldCardImages, card.m_id))
            CSurface::DrawSpriteAlpha(dst, preview.left + 1, preview.top, large, kPreviewOpacity);
        // Drawn after the translucent preview and at full strength, placed by the figure's own
        // offsets from the preview's shifted corner.
        if (const Sprite* figure = SeriesPicture(g_goldCardImages, kStepFigure, card.m_steps - 1, 12))
            CSurface::DrawSprite(dst, preview.left + 1 + figure->offsetX, preview.top + figure->offsetY, figure);
    }
}
