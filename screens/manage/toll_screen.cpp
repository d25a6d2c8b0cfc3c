/*
 * Handles a visit to a city that charges a toll: the visitor pays, or attacks and may take the
 * city. ShowCityInfoBox comes first, as it finds the city, computes the toll and fills the labels;
 * Run then settles the special cases and waits for a choice by person, computer or remote machine.
 * Pay and Attack move the silver between visitor and owner, using the toll kept in m_nToll. A city
 * that falls goes through EmptyCity, which clears its posts and opens the city affairs.
 */
#include "screens/manage/toll_screen.h"

#include <cstring>

#include "app/main_dlg.h"
#include "battle/battle_launcher.h"
#include "battle/battle_panels.h"
#include "battle/fight_engine.h"
#include "engine/frame.h"
#include "engine/screen_input.h"
#include "game/board.h"
#include "game/economy.h"
#include "game/game.h"
#include "game/picture_sets.h"
#include "net/net_session.h"
#include "screens/manage/city_affairs_screen.h"
#include "screens/manage/warrior_info_screen.h"

namespace {

constexpr Tag kTollLabel = "對00"_tag;
constexpr Tag kPaidLabel = "對01"_tag;
constexpr Tag kBattleLabel = "對02"_tag;
constexpr Tag kPortraitAnchor = "頭位"_tag;
constexpr Tag kTollScreenKey = "別城"_tag;
constexpr Tag kResultEffect = "m1b0"_tag;
constexpr int32_t kTollFameRow = 8;
constexpr uint32_t kResultWaitMs = 2000;
constexpr int32_t kLowCondition = 80;
constexpr int32_t kLowLife = 150;

// Guards the indexing of g_warriors: an empty post is -1, and a free city's owner code of 0
// becomes -1 too.
bool IsWarrior(int32_t id) { return id >= 0 && id < kWarriorCount; }

std::string LordName(const CPlayer& player) { return player.m_pLord ? player.m_pLord->m_strName : std::string(); }

// A warrior fit to lead a battle: rested and healthy enough.
bool IsFitToFight(int32_t id)
{
    // Both limits are exclusive: a condition of exactly 80 or a life of exactly 150 is not enough.
    // The id must have passed IsWarrior.
    return g_warriors[id].GetConditionFactor() > kLowCondition && g_warriors[id].m_nLife > kLowLife;
}

}  // namespace

// The governor's politics, commerce and charm enter the toll; a city without a governor is
// reckoned with zeros.
int32_t CTollScreen::ComputeToll() const
{
    const Place* city = m_pCity;
    if (!city)
        return 0;
    if (!IsWarrior(city->keeper))
        return GetCityToll(city->x, city->y, 0, 0, 0);
    const CWarrior& governor = g_warriors[city->keeper];
    return GetCityToll(city->x, city->y, governor.GetPolitics(), governor.GetCommerce(), governor.GetCharm());
}

CPlayer* CTollScreen::Owner() const { return OwnerOfPlace(*m_pGame, m_pCity); }

void CTollScreen::ShowCityInfoBox(CMainDlg* dlg)
{
    m_pMainDlg = dlg;
    m_pGame = &dlg->m_game;
    m_pCity = PlaceAtCurrentPlayer(*m_pGame);
    m_screen.Init(dlg, &g_surface, &g_sound, &g_effects, &g_fonts);
    m_screen.LoadMenuFile("menu\\m191.menu");
    m_screen.SetOrigin(0, 0);
    // Kept for the whole visit: the label, Pay and Attack use this figure, so the visitor is
    // charged what he was shown.
    m_nToll = ComputeToll();
    const Place* city = m_pCity;
    if (!city)
        return;

    m_screen.FormatLabel(kTollLabel, m_nToll);
    m_screen.ShowLabel(kTollLabel, 1);
    m_screen.FormatLabel("城名"_tag, PlaceName(*city));
    if (const MapDef* def = g_board.FindLevelMapDef(city->kind, city->subKind, city->level))
        m_screen.FormatLabel("等級"_tag, def->name);
    m_screen.FormatLabel("人口"_tag, city->population);
    m_screen.FormatLabel("銀兩"_tag, city->treasury);
    m_screen.FormatLabel("士兵"_tag, city->soldiers);
    m_screen.FormatLabel("糧草"_tag, city->food);
    // The code is the lord's id plus one. For a free city the label is not filled.
    if (IsWarrior(city->ownerCode - 1))
        m_screen.FormatLabel("主名"_tag, g_warriors[city->ownerCode - 1].m_strName);
    if (IsWarrior(city->keeper)) {
        const CWarrior& governor = g_warriors[city->keeper];
        m_screen.FormatLabel("城主"_tag, governor.m_strName);
        m_screen.FormatLabel("武藝"_tag, governor.GetMartial(), governor.GetDefense());
        m_screen.FormatLabel("箭術"_tag, governor.GetArchery(), governor.GetIntellect());
        if (governor.m_nTitle >= 0 && governor.m_nTitle < kTitleRows)
            m_screen.FormatLabel("官階"_tag, m_pGame->m_titles[governor.m_nTitle].m_strName);
    }
    const int32_t officers[2] = {city->officer1, city->officer2};
    const Tag officerLabels[2] = {"副00"_tag, "副01"_tag};
    for (int32_t i = 0; i < 2; ++i) {
        if (!IsWarrior(officers[i]))
            continue;
        m_screen.FormatLabel(officerLabels[i], g_warriors[officers[i]].m_strName);
        m_screen.ShowLabel(officerLabels[i], 1);
    }
}

void CTollScreen::DrawBox(const SurfaceInfo& dst)
{
    m_screen.Draw(dst);
    if (!m_pPortrait || !m_screen.FindWidget(kPortraitAnchor))
        return;
    // The picture is placed from the middle of the anchor and its bottom edge, then moved by its
    // own offsets.
    const Rect r = m_screen.GetWidgetRect(kPortraitAnchor);
    CSurface::DrawSprite(dst, r.left + (r.right - r.left) / 2 + m_pPortrait->offsetX - 400,
                         r.bottom + m_pPortrait->offsetY - 300, m_pPortrait);
}

void CTollScreen::Run()
{
    Place* city = m_pCity;
    if (!city || !m_pGame)
        return;
    m_pPortrait = IsWarrior(city->keeper) ? CSurface::FindSprite(g_warriorPictures, g_warriors[city->keeper].m_portrait)
                                          : nullptr;
    // A governor who serves nobody any more: the city is free and the visit costs nothing.
    if (IsWarrior(city->keeper) && g_warriors[city->keeper].m_nOwner == -1) {
        // The post is recorded on both sides, in the city's keeper and in the warrior's m_pPost,
        // so both are cleared. The warrior comes first, because his id is lost once keeper is -1.
        g_warriors[city->keeper].m_pPost = nullptr;
        city->keeper = -1;
        city->ownerCode = 0;
        return;
    }
    CPlayer* visitor = m_pGame->GetCurrentPlayer();
    if (!visitor)
        return;
    // While this card effect is on, the visitor is given no choice: the toll flows to him and the
    // visit ends.
    if (m_pGame->m_bCardEffects[2]) {
        ReverseToll(*visitor);
        return;
    }
    const SurfaceInfo dst = g_surface.Info();
    // The box is drawn before input is taken, so it is on screen before a choice can count. Any
    // other widget just leads to another frame, and the quit flag ends the visit with nothing paid
    // or fought.
    while (!g_quitFlag) {
        m_pGame->DrawFrame(dst);
        DrawBox(dst);
        EndFrame();
        PumpFrameMessage(m_pMainDlg);
        const Tag choice = TakeChoice(*visitor);
        if (choice == kTollAttack) {
            Attack(*visitor);
            break;
        }
        if (choice == kTollPay) {
            Pay(*visitor);
            break;
        }
    }
}

// The computer answers at once, a remote visitor through the network, and others through the
// screen's widgets.
Tag CTollScreen::TakeChoice(const CPlayer& visitor)
{
    if (visitor.m_control == kControlComputer)
        return ChooseForComputer();
    if (visitor.m_control == kControlRemote) {
        // The visitor's machine names its choice; it is taken without a press.
        Tag widget = 0;
        int32_t screenValue = 0, widgetValue = 0;
        g_netSync.ReceiveWidgetEvent(widget, screenValue, widgetValue, int32_t(kTollScreenKey));
        return widget;
    }
    return TakeScreenInput(m_screen, visitor.m_control, int32_t(kTollScreenKey), m_screen.m_pressButtons);
}

// Loads the result screen, shows one label with the given values and holds it for two seconds or
// until a key. The frame must be ended before the wait, or the box would not be seen during it.
// With overBoard the board is drawn afresh beneath; otherwise the box lies over what is already
// there.
template <class... Args>
void CTollScreen::ShowResultBox(bool overBoard, Tag label, const Args&... args)
{
    const SurfaceInfo dst = g_surface.Info();
    CMenuScreen box;
    box.Init(m_pMainDlg, &g_surface, &g_sound, &g_effects, &g_fonts);
    box.LoadMenuFile("menu\\m1b0.menu");
    box.PlayEffect(kResultEffect);
    box.FormatLabel(label, args...);
    box.ShowLabel(label, 1);
    if (overBoard)
        m_pGame->DrawFrame(dst);
    box.Draw(dst);
    EndFrame();
    WaitOrKey(kResultWaitMs);
    box.Unload();
}

void CTollScreen::ReverseToll(CPlayer& visitor)
{
    // Computed again here instead of relying on the figure from entry.
    m_nToll = ComputeToll();
    ShowResultBox(false, "收費"_tag, m_nToll);
    visitor.m_nSilver += m_nToll;
    // Without an owner the visitor still receives the toll and nobody is charged.
    if (CPlayer* owner = Owner())
        owner->m_nSilver -= m_nToll;
}

void CTollScreen::Attack(CPlayer& attacker)
{
    const SurfaceInfo dst = g_surface.Info();
    m_screen.ShowLabel(kTollLabel, 0);
    // When no defence is made there is no battle: the city falls at once, and the watcher is told
    // with a result of 0.
    if (!m_pGame->AskCityDefence()) {
        if (m_pGame->m_pWatch)
            m_pGame->m_pWatch->CityBattle(0);
        EmptyCity();
        return;
    }
    m_screen.ShowLabel(kBattleLabel, 1);
    DrawBox(dst);
    Tag result = 0;
    {
        // The block ends the launcher's life before the toll box is drawn again.
        CBattleLauncher launcher;
        launcher.Begin(m_pMainDlg);
        result = launcher.Run();
        launcher.End();
    }
    m_screen.ShowLabel(kBattleLabel, 0);
    DrawBox(dst);

    CPlayer* owner = Owner();
    if (m_pGame->m_pWatch && result != 0) {
        // The watcher is told before any silver moves, so the purse it receives is the one before
        // payment. A draw is reported with the single toll and a lost attack with double.
        m_pGame->m_pWatch->CityBattle(result);
        if (result == kFightLeftWins || result == kFightDraw)
            m_pGame->m_pWatch->TollPaid(attacker, result == kFightDraw ? m_nToll : 2 * m_nToll, attacker.m_nSilver);
    }
    // The left side is the city's. With a toll of 300, a lost attack costs the attacker 600 and a
    // draw 300; the owner, if there is one, receives the same amount.
    if (result == kFightLeftWins) {
        ShowResultBox(true, "失敗"_tag, LordName(attacker), 2 * m_nToll);
        attacker.m_nSilver -= 2 * m_nToll;
        if (owner)
            owner->m_nSilver += 2 * m_nToll;
    } else if (result == kFightDraw) {
        ShowResultBox(true, "平手"_tag, LordName(attacker), m_nToll);
        attacker.m_stageCounters[2] += 1;
        attacker.m_nSilver -= m_nToll;
        if (owner)
            owner->m_nSilver += m_nToll;
    } else if (result == kFightRightWins) {
        ShowResultBox(true, "獲勝"_tag, LordName(attacker), 2);
        EmptyCity();
    }
    // A battle the window's close cut short settles nothing.
}

// Frees the city and then runs the city affairs screen. The owner, soldiers and posts are cleared
// first so that the screen meets a free city; treasury, food and population are left as they are.
// The board's cells are refreshed last, to take in what was changed there.
void CTollScreen::EmptyCity()
{
    Place* city = m_pCity;
    if (!city)
        return;
    city->ownerCode = 0;
    city->soldiers = 0;
    for (int32_t* post : {&city->keeper, &city->officer1, &city->officer2}) {
        // The warrior is released before his id is overwritten; otherwise he would keep a post the
        // city no longer knows.
        if (IsWarrior(*post))
            g_warriors[*post].m_pPost = nullptr;
        *post = -1;
    }
    CCityAffairsScreen affairs;
    affairs.Init(m_pMainDlg);
    affairs.Run();
    affairs.Free();
    g_board.RefreshPlaceCells();
}

// Rests the visitor's idle warriors, shows the receipt and then moves the silver. The purse is not
// checked, so it can fall below zero.
void CTollScreen::Pay(CPlayer& visitor)
{
    const Place* city = m_pCity;
    const int32_t charm = IsWarrior(city->keeper) ? g_warriors[city->keeper].GetCharm() : 0;
    const int32_t k = GetTourismValue(city->x, city->y, charm);
    const int32_t lord = visitor.m_pLord ? visitor.m_pLord->m_nId : -1;
    for (CWarrior& w : g_warriors) {
        // Only his own warriors without a post gain from the stay. The test for a lord keeps out
        // those who serve nobody, whose owner is also -1.
        if (lord < 0 || w.m_nOwner != lord || w.GetPostKind() != 0)
            continue;
        // The gain grows with the city's tourism value: a k of 3 takes 15 off the fatigue and adds
        // 6 to life.
        w.AddByKey("疲勞"_tag, -5 * k);
        w.AddByKey("生命"_tag, 2 * k);
    }
    m_screen.ShowLabel(kTollLabel, 0);
    m_screen.ShowLabel(kPaidLabel, 1);
    DrawBox(g_surface.Info());
    EndFrame();
    // Called before the deduction, so the watcher gets the purse as it was before paying, as in
    // Attack.
    if (m_pGame->m_pWatch)
        m_pGame->m_pWatch->TollPaid(visitor, m_nToll, visitor.m_nSilver);
    visitor.m_nSilver -= m_nToll;
    // Paying also earns rating points and fame, from columns 2 and 1 of the same table row.
    visitor.m_nRatingPoints += m_pGame->m_famous[kTollFameRow][2];
    visitor.m_nFame += m_pGame->m_famous[kTollFameRow][1];
    if (CPlayer* owner = Owner())
        owner->m_nSilver += m_nToll;
}

// Attacks when the toll is out of reach, whatever the state of the warriors. Otherwise it attacks
// only with soldiers to spare and two fit idle warriors, and pays in all other cases.
Tag CTollScreen::ChooseForComputer()
{
    const CPlayer* player = m_pGame->GetCurrentPlayer();
    if (!player)
        return kTollPay;
    // A purse that exactly equals the toll counts as enough to pay.
    if (player->m_nSilver < ComputeToll())
        return kTollAttack;
    const int32_t lord = player->m_pLord ? player->m_pLord->m_nId : -1;
    const int32_t first = m_pGame->BestWarriorOfLord(lord, kListIdle, "戰鬥"_tag, 1);
    if (!IsWarrior(first) || !IsFitToFight(first))
        return kTollPay;
    const int32_t title = g_warriors[first].m_nTitle;
    // A title outside the table sets no threshold, so a single soldier is then enough.
    const int32_t threshold = title >= 0 && title < kTitleRows ? m_pGame->m_titles[title].m_nTroops : 0;
    // More than twice the troops of the first warrior's title are needed: at 500 troops, 1000
    // soldiers still pay and 1001 go on to the next test.
    if (player->m_nSoldiers - 2 * threshold <= 0)
        return kTollPay;
    // The last argument asks for the second best, so one strong warrior alone does not lead to an
    // attack.
    const int32_t second = m_pGame->BestWarriorOfLord(lord, kListIdle, "戰鬥"_tag, 2);
    return IsWarrior(second) && IsFitToFight(second) ? kTollAttack : kTollPay;
}
