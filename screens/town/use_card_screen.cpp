/*
 * Carries one stratagem card from pick to show. ChooseTarget fills the two tables the other steps
 * share: m_defs, the rows of the card file, and m_playable, one flag for each slot of the hand.
 * Run and AskCounter loop over frames, draw through Draw and accept a slot only by those flags,
 * while PlayEffect and TalkKeyOf look up a row by the card's key. ChooseTarget has to come first,
 * since without the rows no show plays and each lord falls back to the victim's line. AskCounter
 * overwrites the flags with the victim's, so a later pick needs ChooseTarget again.
 */
#include "screens/town/use_card_screen.h"

#include "app/main_dlg.h"
#include "base/call_log.h"
#include "base/format.h"
#include "base/random.h"
#include "engine/font.h"
#include "engine/frame.h"
#include "engine/markup.h"
#include "engine/screen_input.h"
#include "engine/script_cells.h"
#include "engine/sound.h"
#include "engine/surface.h"
#include "game/board.h"
#include "game/card_images.h"
#include "game/picture_sets.h"
#include "game/game.h"
#include "game/player.h"
#include "platform/platform.h"
#include "screens/manage/warrior_info_screen.h"
#include "screens/town/talk_screen.h"

namespace {

constexpr const char* kCardTable = "data\\item\\I_CARDS.CSC";
constexpr Tag kLargeFrame = "大位"_tag;
constexpr Tag kNumberMessage = "點數"_tag;
constexpr Tag kNameMessage = "武將"_tag;
constexpr Tag kVictimLine = "被謀"_tag;
constexpr int32_t kRightButton = 2;
constexpr uint32_t kGreyLevel = 12;
constexpr uint32_t kMessageWaitMs = 3000;
constexpr int32_t kMaxPopulation = 200000;
constexpr int32_t kTopLevel = 5;
// These are card numbers, which also index m_defs; they are not the keys that FindCard compares.
constexpr int32_t kLotteryFavourCard = 4, kSettlersCard = 8, kBuildCard = 11, kRazeCard = 12;

bool IsCounterCard(const CCardRecord& card)
{
    return card.m_present && (card.m_number == kCounterCancel || card.m_number == kCounterTurn);
}

// What stands under the player's piece, from his side: an owner's city or
// shop, his own, or any other place (none included).
int32_t TargetKindOf(const Place* place, const CPlayer* player)
{
    // Owner code 0 means unowned. Returning here also keeps a player without a lord, whose own
    // code below is 0, from matching an unowned place.
    if (!place || place->ownerCode == 0)
        return kTargetAnyPlace;
    // Owner codes are the lord's id plus one, which leaves 0 free: lord 3 owns the places coded 4.
    const int32_t own = player && player->m_pLord ? player->m_pLord->m_nId + 1 : 0;
    const bool city = place->kind == kPlaceCity, shop = place->kind == kPlaceShop;
    if (place->ownerCode == own)
        return city ? kTargetOwnCity : shop ? kTargetOwnShop : kTargetAnyPlace;
    return city ? kTargetOthersCity : shop ? kTargetOthersShop : kTargetAnyPlace;
}

}  // namespace

int32_t ReadStratagemCardDefs(std::span<const uint8_t> data, std::span<StratagemCardDef> rows)
{
    return int32_t(WalkScriptRows(data, rows.size(), [&](size_t pos, size_t row) {
        StratagemCardDef& def = rows[row];
        // The order of this list is the order of the cells in a row: the key is the second, the
        // target kind the fourth, the talk key the twelfth. Moving an entry shifts the meaning of
        // the file's columns.
        return ReadScriptFields(data, pos,
                                {def.field0, def.key, def.field2, def.targetKind, def.fields4to7[0],
                                 def.fields4to7[1], def.fields4to7[2], def.fields4to7[3], def.effect, def.message,
                                 def.messageKind, def.talkKey});
    }));
}

std::string StratagemMessage(const StratagemCardDef& def, int32_t value, const std::string& name)
{
    // Breaks are made before the value goes in, so a "||" inside a name stays as it is.
    const std::string format = WithLineBreaks(def.message);
    if (def.messageKind == kNumberMessage)
        return SafeFormat(format, {value});
    if (def.messageKind == kNameMessage && !name.empty())
        return SafeFormat(format, {std::string_view(name)});
    return std::string();
}

void CUseCardScreen::LoadCardTable()
{
    std::vector<uint8_t> data;
    // When the file cannot be read the rows keep what they had. On a fresh screen that is target
    // kind 0, so the place's kind rules out no card.
    if (plat::ReadFile(kCardTable, data))
        ReadStratagemCardDefs(data, m_defs);
}

const StratagemCardDef* CUseCardScreen::FindCard(Tag key) const
{
    // Rows the file did not fill have key 0 too; without this test key 0 would find the first of
    // them instead of nothing.
    if (key == 0)
        return nullptr;
    for (const StratagemCardDef& def : m_defs)
        if (def.key == key)
            return &def;
    return nullptr;
}

bool CUseCardScreen::IsPlayable(const CCardRecord& card, int32_t player, const Place* place, int32_t targetKind) const
{
    const int32_t m = card.m_number;
    // The number is checked before it indexes m_defs: 0 to 29 pass, -1 and 30 do not.
    if (!card.m_present || m < 0 || m >= kStratagemDefCount)
        return false;
    const int32_t kind = m_defs[m].targetKind;
    // A row of kind 0 fits everywhere, any other must equal the kind under the piece: a row of
    // kind 3 (own city) is refused on another's city, kind 1.
    if (kind != kTargetAnyPlace && kind != targetKind)
        return false;
    switch (m) {
    case kLotteryFavourCard:
        // The favour is looked up for player indices 0 to 3; for another index, or without a game,
        // the card stays playable.
        return !(m_pGame && player >= 0 && player < 4 && m_pGame->m_lottery.m_bFavour[player] == 1);
    case kSettlersCard: return place && place->population != kMaxPopulation;
    case kBuildCard: return place && place->level != kTopLevel;
    case kRazeCard: return place && place->level != 0;
    case kCounterCancel:
    // Counter cards are refused on the player's own turn; AskCounter sets their flags itself
    // without coming through here.
    case kCounterTurn: return false;
    default: return true;
    }
}

void CUseCardScreen::SetSlotStates()
{
    for (int32_t s = 0; s < kHandStratagemSlots; ++s)
        m_screen.SetWidgetState(StratagemSlotWidget(s), m_playable[s] ? kWidgetNormal : kWidgetDisabled);
}

void CUseCardScreen::ChooseTarget(CMainDlg* mainDlg)
{
    // Load goes first because the widget states below are set on the screen it loads.
    Load(mainDlg);
    m_screen.SetWidgetState(kLargeFrame, kWidgetDisabled);
    for (int32_t g = 0; g < kHandGoldSlots; ++g)
        m_screen.SetWidgetState(GoldSlotWidget(g), kWidgetDisabled);
    LoadCardTable();

    CPlayer* actor = m_pGame ? m_pGame->GetCurrentPlayer() : nullptr;
    const int32_t index = m_pGame ? m_pGame->m_nCurrentPlayer : -1;
    const Place* place = actor ? GetPlaceUnderPlayer(index) : nullptr;
    const int32_t kind = TargetKindOf(place, actor);
    // Without a game the index is -1 and the actor null, so the test stops at the actor and every
    // slot is disabled.
    for (int32_t s = 0; s < kHandStratagemSlots; ++s)
        m_playable[s] = actor && IsPlayable(actor->m_stratagemCards[s], index, place, kind);
    SetSlotStates();
}

int32_t CUseCardScreen::PlayableSlotOf(Tag widget, const CPlayer& player) const
{
    // A relayed widget is replayed whatever its state: only a slot that
    // holds a card playable now is taken.
    const int32_t s = StratagemSlotOfWidget(widget);
    // The slot is tested for -1 before it indexes the flags. The card's presence is tested as
    // well, because playing a card clears m_present but leaves its flag set.
    return s >= 0 && m_playable[s] && player.m_stratagemCards[s].m_present ? s : -1;
}

int32_t CUseCardScreen::Run()
{
    CPlayer* actor = m_pGame ? m_pGame->GetCurrentPlayer() : nullptr;
    if (!actor)
        return -1;
    const SurfaceInfo dst = g_surface.Info();
    while (!g_quitFlag) {
        PumpFrameMessage(m_pMainDlg);
        const Tag widget =
            TakeScreenInput(m_screen, actor->m_control, int32_t(kUseCardKey), ScreenRelay::WidgetsAndRightPress);
        Draw(dst, actor);
        EndFrame();
        // A right press gives up only when the same frame brought no widget; a widget that is not
        // a playable slot just leads to the next frame.
        if (widget == 0 && m_screen.m_buttons == kRightButton)
            return -1;
        if (const int32_t s = PlayableSlotOf(widget, *actor); s >= 0) {
            m_pGame->CenterViewOnPlayer(actor);
            // Only the presence mark is cleared. The record keeps its number, which the next line
            // still reads.
            actor->m_stratagemCards[s].m_present = 0;
            return actor->m_stratagemCards[s].m_number;
        }
    }
    return -1;
}

void CUseCardScreen::Draw(const SurfaceInfo& dst, CPlayer* player)
{
    g_board.Draw(dst);
    if (m_pGame)
        m_pGame->ShowLordStatus(dst);
    // The description is updated before the screen is drawn, so that this frame shows it; the card
    // pictures then go on top of the screen.
    UpdateDescription(player);
    m_screen.Draw(dst);
    if (!player)
        return;
    const Rect large = m_screen.GetWidgetRect(kLargeFrame);
    for (int32_t s = 0; s < kHandStratagemSlots; ++s) {
        const CCardRecord& card = player->m_stratagemCards[s];
        const Tag name = StratagemSlotWidget(s);
        const MenuWidget* widget = m_screen.FindWidget(name);
        if (!widget || !card.m_present)
            continue;
        const Rect rect = m_screen.GetWidgetRect(name);
        if (const Sprite* small = SmallCardPicture(card)) {
            if (m_playable[s])
                CSurface::DrawSprite(dst, rect.left, rect.top, small);
            else
                CSurface::DrawSpriteDarkened(dst, rect.left, rect.top, small, kGreyLevel);
        }
        if (widget->state == kWidgetHover || widget->state == kWidgetPressed)
            if (const Sprite* picture = CSurface::FindSprite(g_stratagemCardImages, card.m_id))
                CSurface::DrawSprite(dst, large.left, large.top, picture);
    }
}

Tag CUseCardScreen::TalkKeyOf(Tag key) const
{
    const StratagemCardDef* def = FindCard(key);
    // The fallback serves a missing row only: a row whose talk key is 0 returns 0.
    return def ? def->talkKey : kVictimLine;
}

void CUseCardScreen::ShowVictim(Tag key, CPlayer* player)
{
    NoteCall("CUseCardScreen::ShowVictim");
    if (!player || !m_pGame)
        return;
    CTalkScreen talk;
    talk.Show(m_pMainDlg, m_pGame->GetPlayerIndex(player), TalkKeyOf(key));
}

void CUseCardScreen::PlayEffect(Tag key, CPlayer* target, int32_t value, const std::string& name)
{
    const StratagemCardDef* def = FindCard(key);
    if (!def || !target || !m_pGame)
        return;
    m_pGame->CenterViewOnPlayer(target);
    const SurfaceInfo dst = g_surface.Info();

    Animation animation;
    CAnimPlayer player;
    // Animation and sound go together: when the animation does not load, the sound is skipped too
    // and the show goes straight to the message.
    if (player.Load(SafeFormat("rla\\is\\%s.rla", {TagToString(def->effect)}), animation, true)) {
        SoundRecord sound;
        // The sound is named by the row's key, the animation above by its effect.
        if (g_sound.LoadWave(SafeFormat("sound\\is\\%s.wav", {TagToString(def->key)}), &sound))
            g_sound.Play(&sound, 0, false);
        player.Attach(&animation);
        while (!player.IsDone() && !g_quitFlag) {
            PumpFrameMessage(m_pMainDlg);
            // Board and status are drawn anew under each animation frame, which wipes the previous
            // one.
            g_board.Draw(dst);
            m_pGame->ShowLordStatus(dst);
            CSurface::DrawEffectFrame(dst, player, animation, 400, 300);
            EndFrame();
        }
        player.CloseStream();
        g_sound.FreeSound(&sound);
        CSurface::FreeAnimation(animation);
    }

    CMarkupText text;
    text.Init(&g_fonts);
    // The board is not redrawn here, so the message lies over what the surface last held. An empty
    // message still takes the full wait.
    text.SetText(StratagemMessage(*def, value, name));
    text.SetPen(400, 300);
    text.Draw(dst);
    EndFrame();
    WaitOrKey(kMessageWaitMs);
}

int32_t CUseCardScreen::AskCounter(CPlayer* victim)
{
    if (!victim || !m_pGame)
        return -1;
    int32_t first = -1;
    for (int32_t s = 0; s < kHandStratagemSlots; ++s) {
        // The flags now stand for the victim's hand: a slot is open when it holds card 28 or 29,
        // wherever his piece is.
        m_playable[s] = IsCounterCard(victim->m_stratagemCards[s]);
        if (m_playable[s] && first < 0)
            first = s;
    }
    // The slots are set even when there is no counter card, so a person sees his whole hand greyed
    // and leaves by a right press.
    SetSlotStates();
    // Without a counter card a computer would draw for ever; he plays none.
    if (first < 0 && victim->m_control == kControlComputer)
        return -1;

    const SurfaceInfo dst = g_surface.Info();
    int32_t chosen = -1;
    while (!g_quitFlag && chosen < 0) {
        PumpFrameMessage(m_pMainDlg);
        Tag widget = 0;
        if (victim->m_control != kControlComputer)
            widget = TakeScreenInput(m_screen, victim->m_control, int32_t(kUseCardKey),
                                     ScreenRelay::WidgetsAndRightPress);
        Draw(dst, victim);
        EndFrame();
        if (victim->m_control == kControlComputer) {
            // A draw of 0 costs another frame and another draw; 1 to 9 play the card, nine chances
            // in ten each frame. The number of frames thus decides how many random numbers are
            // used up.
            if (GameRand() % 10 != 0)
                chosen = first;
        } else if (const int32_t s = PlayableSlotOf(widget, *victim); s >= 0) {
            // The slot is tested before the button, so a playable pick wins over a right press in
            // the same frame.
            chosen = s;
        } else if (m_screen.m_buttons == kRightButton) {
            return -1;
        }
    }
    // The loop also ends on the quit flag, with nothing chosen; the hand is then left untouched.
    if (chosen < 0)
        return -1;
    CCardRecord& card = victim->m_stratagemCards[chosen];
    m_pGame->CenterViewOnPlayer(victim);
    card.m_present = 0;
    // The show gets 0 and an empty name: a number message prints 0, a name message comes out
    // empty.
    PlayEffect(card.m_id, victim, 0, std::string());
    return card.m_number;
}

int32_t CUseCardScreen::DescriptionValue(const CCardRecord& card) const { return card.m_price; }

void CUseCardScreen::Unload() { m_screen.Unload(); }
