// A computer player's turn start: he equips his warriors from the bag, uses
// his pills, and may play one stratagem card, whose victim may answer with a
// counter card.
#include <algorithm>
#include <vector>

#include "app/main_dlg.h"
#include "base/random.h"
#include "engine/frame.h"
#include "engine/screen_input.h"
#include "engine/sound.h"
#include "game/game.h"
#include "net/net_session.h"
#include "screens/manage/warrior_info_screen.h"
#include "screens/town/use_card_screen.h"

namespace {

constexpr auto kWeaponKind = "武器"_b5;
constexpr auto kGoodsKind = "裝備"_b5;
constexpr auto kWorksKind = "貴裝"_b5;
constexpr auto kBowKind = "弓箭"_b5;
constexpr auto kPillKind = "藥丸"_b5;
constexpr int32_t kHealBelowLife = 150;
// The stratagem is played only on a draw above this, and only when its value
// is above kWorthPlaying.
constexpr int32_t kPlayChance = 30;
constexpr int32_t kWorthPlaying = 100;

constexpr const char* kCounterMenu = "menu\\m1ba.menu";
constexpr Tag kCounterYes = "是00"_tag;
constexpr Tag kCounterNo = "否00"_tag;
constexpr uint32_t kCounterLabel = "反轉"_tag;
constexpr Tag kCounterScreenKey = "反制"_tag;

// The equipment slot an item of this kind goes to; -1 for none.
int32_t EquipSlotOfKind(const std::string& kind)
{
    if (kind == kWeaponKind.view())
        return kEquipWeapon;
    if (kind == kGoodsKind.view() || kind == kWorksKind.view())
        return kEquipArmour;
    if (kind == kBowKind.view())
        return kEquipBow;
    return -1;
}

// Uses one bag item on the lord's warriors; true when it was used up.
bool UseItem(const CItemRecord& item, const std::vector<CWarrior*>& warriors)
{
    if (const int32_t slot = EquipSlotOfKind(item.m_kind); slot >= 0) {
        auto unarmed = std::find_if(warriors.begin(), warriors.end(),
                                    [&](const CWarrior* w) { return !w->m_equip[slot].m_present; });
        if (unarmed == warriors.end())
            return false;
        (*unarmed)->m_equip[slot] = item;
        return true;
    }
    if (item.m_kind != kPillKind.view())
        return false;
    bool used = false;
    for (CWarrior* w : warriors) {
        if (item.m_attribute == kKeyLife && w->m_nLife < kHealBelowLife) {
            w->m_nLife = kMaxLife;
            used = true;
        } else if (item.m_attribute == kKeyFatigue && w->m_nFatigue > 0) {
            w->m_nFatigue = 0;
            used = true;
        }
    }
    return used;
}

}  // namespace

void CGame::ComputerUseItems()
{
    CPlayer* current = GetCurrentPlayer();
    if (!current || !current->m_pLord)
        return;
    const int32_t lordId = current->m_pLord->m_nId;
    std::vector<CWarrior*> warriors;
    for (CWarrior& w : g_warriors)
        if (w.m_nOwner == lordId)
            warriors.push_back(&w);
    for (CItemRecord& item : current->m_bag)
        if (item.m_present && UseItem(item, warriors))
            item.m_present = 0;

    // Every present card is valued, in slot order, before the one draw that
    // decides whether a card is played at all.
    int32_t scores[kStratagemSlots] = {};
    for (int32_t s = 0; s < kStratagemSlots; ++s)
        if (current->m_stratagemCards[s].m_present)
            scores[s] = RateStratagemEffect(current->m_stratagemCards[s].m_number);
    if (GameRand() % 100 <= kPlayChance)
        return;
    const int32_t* best = std::max_element(std::begin(scores), std::end(scores));
    if (*best <= kWorthPlaying)
        return;
    CCardRecord& card = current->m_stratagemCards[best - scores];
    card.m_present = 0;
    PlayComputerStratagem(card.m_number);
}

Tag CGame::StratagemKey(int32_t number) const
{
    return number >= 0 && number < kStratagemCardCount ? m_stratagemCards[number].m_id : 0;
}

void CGame::PlayComputerStratagem(int32_t number)
{
    CPlayer* current = GetCurrentPlayer();
    const Tag key = StratagemKey(number);
    m_choicePanel.m_screen.SetWidgetState(kChoiceStratagem, 3);
    CPlayer* target = ChooseTarget(number);

    CUseCardScreen cards;
    cards.m_pGame = this;
    cards.ChooseTarget(m_pMainDlg);
    if (number == 18)
        cards.PlayEffect(key, current, m_nCardEffectValue, m_stageTexts[0]);
    cards.ShowVictim(key, current);
    StrikeWithStratagem(number, target, cards);
    cards.Unload();
}

void CGame::StrikeWithStratagem(int32_t number, CPlayer* victim, CUseCardScreen& cards)
{
    CPlayer* current = GetCurrentPlayer();
    const Tag key = StratagemKey(number);
    auto apply = [&](CPlayer* target, int32_t randomCity) {
        m_popupScreen.SetWidgetState(kChoiceStratagem, 3);
        ApplyStratagem(number, target, randomCity);
    };
    auto showEffect = [&](CPlayer* target) { cards.PlayEffect(key, target, m_nCardEffectValue, m_stageTexts[0]); };
    // The stratagem strikes the victim as played.
    auto strike = [&](CPlayer* target) {
        apply(target, 0);
        showEffect(target);
        cards.ShowVictim(0, target);
    };

    if (!victim)
        return;
    if (victim == current) {
        apply(current, 0);
        if (number != 18)
            showEffect(current);
    } else if (!HasCounterCard(victim)) {
        strike(victim);
    } else {
        const Tag answer = AskForCounter(number, victim);
        if (answer != kCounterYes) {
            cards.ShowVictim(key, current);
            strike(victim);
        } else {
            switch (cards.AskCounter(victim)) {
            case kCounterCancel: break;
            case kCounterTurn: {
                CPlayer* turned = TurnStratagem(victim);
                cards.ShowVictim(StratagemKey(kCounterTurn), victim);
                apply(turned, 1);
                showEffect(turned);
                cards.ShowVictim(0, turned);
                break;
            }
            default:
                cards.ShowVictim(key, current);
                strike(victim);
                break;
            }
        }
    }
}

Tag CGame::AskForCounter(int32_t number, CPlayer* victim)
{
    CenterViewOnPlayer(victim);
    CMenuScreen box;
    box.Init(m_pMainDlg, &g_surface, &g_sound, &g_effects, &g_fonts);
    box.LoadMenuFile(kCounterMenu);
    box.SetWidgetState(kCounterYes, 0);
    box.SetWidgetState(kCounterNo, 0);
    const CPlayer* current = GetCurrentPlayer();
    const std::string actor = current && current->m_pLord ? current->m_pLord->m_strName : std::string();
    const std::string card = number >= 0 && number < kStratagemCardCount ? m_stratagemCards[number].m_name : "";
    box.FormatLabel(kCounterLabel, actor, card);
    box.ShowLabel(kCounterLabel, 1);

    Tag answer = 0;
    bool shownPressed = false;
    while (!g_quitFlag && !m_bGameOver) {
        PumpFrameMessage(m_pMainDlg);
        const SurfaceInfo dst = g_surface.Info();
        DrawFrame(dst);
        box.Draw(dst);
        EndFrame();
        if (victim->m_control == kControlComputer) {
            // A computer always answers yes, the button shown pressed for one frame first.
            if (shownPressed)
                answer = kCounterYes;
            box.SetWidgetState(kCounterYes, 2);
            shownPressed = true;
        } else {
            answer = TakeScreenInput(box, victim->m_control, int32_t(kCounterScreenKey), 0);
        }
        if (answer == kCounterYes || answer == kCounterNo)
            break;
    }
    box.Unload();
    return answer;
}

CPlayer* CGame::TurnStratagem(CPlayer* victim)
{
    // A person names the lord on the chooser opened for him on every machine:
    // his own machine takes his clicks, the others replay them as relayed.
    const int32_t victimLord = victim->m_pLord ? victim->m_pLord->m_nId : -1;
    const int32_t lord = victim->m_control == kControlComputer
                             ? BestWarriorOfLord(victimLord, kListOtherLords, "    "_tag, 0)
                             : ChooseWarriorOfLord(victimLord, kListOtherLords, GetPlayerIndex(victim));
    CPlayer* turned = nullptr;
    FindPlayerByLord(lord, &turned);
    return turned ? turned : victim;
}
