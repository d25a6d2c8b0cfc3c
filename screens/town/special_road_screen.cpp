/*
 * Runs a random event for the place under the current player's piece: an entry is drawn from a
 * script file, its effect goes to a player, to warriors or to a place, and its menu, picture and
 * reward text are shown. Load picks the event through PickEvent; Run then applies it, waits for an
 * answer where the event asks for one, and returns its class. ApplyEvent leaves the affected
 * player, warrior and place in members, and RewardText reads the names for the labels from them. A
 * yes swaps in an event from a second script and applies that as well.
 */
#include "screens/town/special_road_screen.h"

#include <cstring>

#include "app/main_dlg.h"
#include "base/call_log.h"
#include "base/format.h"
#include "base/random.h"
#include "engine/frame.h"
#include "engine/screen_input.h"
#include "engine/script_cells.h"
#include "engine/sound.h"
#include "engine/transition.h"
#include "game/game.h"
#include "net/net_session.h"
#include "platform/platform.h"

namespace {

constexpr Tag kYes = "是00"_tag;
constexpr Tag kNo = "否00"_tag;
constexpr Tag kPictureSlot = "位00"_tag;
constexpr Tag kPlainEffect = "一般"_tag;
constexpr uint32_t kAnswerWaitMs = 1000;
constexpr uint32_t kShowWaitMs = 2000;

struct ScriptOfKind {
    Tag subKind;
    std::string_view script;
};
constexpr ScriptOfKind kScripts[] = {
    {"能力"_tag, "data\\spRoad\\s_abil.csc"}, {"名望"_tag, "data\\spRoad\\s_fame.csc"},
    {"命運"_tag, "data\\spRoad\\s_fate.csc"}, {"金卡"_tag, "data\\spRoad\\s_gold.csc"},
    {"生命"_tag, "data\\spRoad\\s_life.csc"},
};
// Used for a kind without a row above, so an unknown place still gets a script.
constexpr std::string_view kOtherScript = "data\\spRoad\\s_tired.csc";

// The catalogue an item kind names; empty for another word.
std::span<const CItemRecord> ItemCatalogue(const CGame& game, Tag kind)
{
    // The span is a view of the game's own list, not a copy, so it must not be kept beyond the
    // game.
    if (kind == "弓箭"_tag)
        return game.m_weaponsMore;
    if (kind == "武器"_tag)
        return game.m_weapons;
    if (kind == "裝備"_tag)
        return game.m_goods;
    if (kind == "貴裝"_tag)
        return game.m_works;
    if (kind == "藥丸"_tag)
        return game.m_pills;
    return {};
}

// The item kinds an event gives (no "貴裝": its name shows, nothing is given).
bool IsGivenItemKind(Tag kind)
{
    return kind == "裝備"_tag || kind == "藥丸"_tag || kind == "武器"_tag || kind == "弓箭"_tag;
}

template <class Record>
const Record* AtIndex(std::span<const Record> records, int32_t index)
{
    // The index comes from a script, so both ends are checked. Null makes the callers give nothing
    // or leave the name empty.
    return index >= 0 && size_t(index) < records.size() ? &records[size_t(index)] : nullptr;
}

const CCardRecord* CardOf(const CGame& game, Tag kind, int32_t index)
{
    if (kind == "金卡"_tag)
        return AtIndex(std::span<const CCardRecord>(game.m_cards), index);
    if (kind == "計卡"_tag)
        return AtIndex(std::span<const CCardRecord>(game.m_stratagemCards), index);
    return nullptr;
}

// The lord counts as one of his own warriors, so gains for his warriors can reach him too.
bool IsServing(const CWarrior& warrior, int32_t lordId) { return warrior.m_nId == lordId || warrior.m_nOwner == lordId; }

}  // namespace

std::string_view SpecialRoadScript(Tag subKind)
{
    for (const ScriptOfKind& row : kScripts)
        if (row.subKind == subKind)
            return row.script;
    return kOtherScript;
}

std::string NameField(Tag name)
{
    // The low byte is the first character. A tag may fill all four bytes with no zero at the end,
    // hence the bounded length; a shorter one such as 'a', 'b', 0, 0 gives "ab".
    const char bytes[4] = {char(name & 0xFF), char(name >> 8 & 0xFF), char(name >> 16 & 0xFF), char(name >> 24)};
    return std::string(bytes, strnlen(bytes, sizeof bytes));
}

std::vector<SpRoadEvent> ReadSpRoadEvents(std::span<const uint8_t> data)
{
    std::vector<SpRoadEvent> events;
    const uint32_t end = ScriptEndOffset(data);
    size_t pos = kScriptFirstCell;
    while (pos < end) {
        SpRoadEvent e;
        // The fields are read in the order listed, which must match the order of cells in the
        // script. Even the unused one has to stay, or the fields after it would shift.
        pos = ReadScriptFields(data, pos,
                               {e.chance, e.asks, e.kind, e.key, e.amount, e.itemKind, e.itemIndex, e.menu, e.picture,
                                e.rewardLabel, e.rewards[0], e.rewards[1], e.rewards[2], e.unused, e.followMenu,
                                e.followLabel, e.followRewards[0], e.followRewards[1], e.followRewards[2],
                                e.eventClass});
        // A record that cannot be read ends the list and is dropped; the events before it are
        // kept.
        if (pos == kScriptError)
            break;
        events.push_back(e);
    }
    return events;
}

CSpecialRoadScreen::~CSpecialRoadScreen() { CSurface::FreeImageSet(m_picture); }

void CSpecialRoadScreen::Load(CMainDlg* mainDlg)
{
    NoteCall("CSpecialRoadScreen::Load");
    // Cleared before PickEvent, which may already set the place; clearing later would lose it.
    m_pPlace = nullptr;
    m_pPlayer = nullptr;
    m_pWarrior = nullptr;
    m_pMainDlg = mainDlg;
    if (mainDlg && !m_pGame)
        m_pGame = &mainDlg->m_game;
    Init(mainDlg, &g_surface, &g_sound, &g_effects, &g_fonts);
    PickEvent({});
}

Place* CSpecialRoadScreen::GetPlace() { return m_pGame ? GetPlaceUnderPlayer(m_pGame->m_nCurrentPlayer) : nullptr; }

void CSpecialRoadScreen::LoadScript(std::string_view path)
{
    // The event pointer refers to an element of m_events, so it is dropped before the list is
    // cleared or replaced.
    m_pEvent = nullptr;
    m_events.clear();
    std::vector<uint8_t> data;
    // An empty path or a failed read leaves the list empty, which PickEvent treats as no event.
    if (!path.empty() && plat::ReadFile(path, data))
        m_events = ReadSpRoadEvents(data);
}

void CSpecialRoadScreen::PickEvent(std::string_view script)
{
    // An empty name means the script of the place underfoot. Without a place it stays empty and no
    // event is loaded.
    if (script.empty()) {
        if (const Place* place = GetPlace())
            script = SpecialRoadScript(place->subKind);
    }
    LoadScript(script);
    // A pass can only end when some event may be taken (rand() % 100 is at
    // least 0): without one there is no event, and nothing is drawn.
    bool possible = false;
    for (const SpRoadEvent& e : m_events)
        possible = possible || e.chance >= 0;
    if (!possible || !m_pGame)
        return;
    while (!m_pEvent && !g_quitFlag) {
        SpRoadEvent* taken = nullptr;
        for (SpRoadEvent& e : m_events) {
            // The roll runs from 0 to 99 and an equal roll is accepted: chance 30 takes 31 rolls
            // of 100, chance 0 still takes one, and 99 takes them all. Events earlier in the
            // script are tried first, so their order affects how often the later ones come up.
            if (GameRand() % 100 > e.chance)
                continue;
            taken = &e;
            if (e.kind != 3 && e.kind != 21)
                break;
            // A city event needs a place of the right owner; without one a
            // later event may still be taken, else this one stands.
            m_pPlace = m_pGame->PickPlaceByOwner(e.kind == 3 ? 1 : 0);
            if (m_pPlace)
                break;
        }
        m_pEvent = taken;
    }
    if (!m_pEvent)
        return;
    // An event class doubles as the name of its sound effect; an event without a class gets the
    // plain one.
    PlayEffect(m_pEvent->eventClass == kNoReward ? kPlainEffect : m_pEvent->eventClass);
    LoadMenuFile(SafeFormat("menu\\%s.menu", {NameField(m_pEvent->menu)}));
    CSurface::LoadImageSet(m_picture, SafeFormat("rlc\\event\\%s.rlc", {NameField(m_pEvent->picture)}));
    // The two buttons are enabled just for an event that asks; otherwise they stay as the menu
    // file set them.
    if (m_pEvent->asks) {
        SetWidgetState(kYes, kWidgetNormal);
        SetWidgetState(kNo, kWidgetNormal);
    }
}

CPlayer* CSpecialRoadScreen::PickOtherLord()
{
    if (!m_pGame)
        return nullptr;
    const auto eligible = [this](int32_t i) {
        const CPlayer* player = m_pGame->GetPlayer(i);
        return player && player->m_bInGame && i != m_pGame->m_nCurrentPlayer;
    };
    // This scan comes first so that, with no other lord in the game, null is returned before a
    // random number is drawn.
    bool any = false;
    for (int32_t i = 0; i < kMaxPlayers; ++i)
        any = any || eligible(i);
    if (!any)
        return nullptr;
    while (!g_quitFlag) {
        const int32_t i = GameRand() % 4;
        if (eligible(i))
            return m_pGame->GetPlayer(i);
    }
    return nullptr;
}

void CSpecialRoadScreen::WarriorsGain(int32_t own)
{
    CPlayer* player = own ? m_pGame->GetCurrentPlayer() : PickOtherLord();
    if (!player || !player->m_pLord)
        return;
    // Kept for the reward text, which names this player's lord. The amount is not shared out:
    // every warrior serving him gets it in full.
    m_pPlayer = player;
    const int32_t lordId = player->m_pLord->m_nId;
    for (CWarrior& warrior : g_warriors)
        if (IsServing(warrior, lordId))
            warrior.AddByKey(m_pEvent->key, m_pEvent->amount);
}

void CSpecialRoadScreen::OneWarriorGains(int32_t own)
{
    CPlayer* player = own ? m_pGame->GetCurrentPlayer() : PickOtherLord();
    if (!player)
        return;
    m_pPlayer = player;
    if (!player->m_pLord)
        return;
    const int32_t lordId = player->m_pLord->m_nId;
    // Numbers are drawn until one hits a warrior serving this lord, which gives each of his
    // warriors the same chance. Many tries may miss, so messages are handled in between and a
    // closing program can end the loop.
    while (!g_quitFlag) {
        PumpFrameMessage(m_pMainDlg);
        const int32_t w = GameRand() % 200;
        // The draw covers 200 numbers whatever the size of the warrior table, so the bound is
        // tested before the table is read.
        if (w < kWarriorCount && IsServing(g_warriors[w], lordId)) {
            m_pWarrior = &g_warriors[w];
            m_pWarrior->AddByKey(m_pEvent->key, m_pEvent->amount);
            return;
        }
    }
}

void CSpecialRoadScreen::ChosenWarriorGains(CPlayer* player)
{
    if (!player || !player->m_pLord)
        return;
    const int32_t lordId = player->m_pLord->m_nId;
    const CPlayer* actor = m_pGame->GetCurrentPlayer();
    int32_t w = -1;
    // The current player's control decides how the choice is made, even when the warrior belongs
    // to another lord: a computer takes the best one, otherwise the chooser is shown.
    if (actor && actor->m_control == kControlComputer) {
        w = m_pGame->BestWarriorOfLord(lordId, 0, 0, 0);
    } else {
        // The chooser comes back until it gives a warrior, or the program closes.
        while (w < 0 && !g_quitFlag)
            w = m_pGame->ChooseWarriorOfLord(lordId, 2, -1);
    }
    // Without a valid choice the members keep their earlier values and no one gains.
    if (w < 0 || w >= kWarriorCount)
        return;
    m_pWarrior = &g_warriors[w];
    m_pPlayer = player;
    m_pWarrior->AddByKey(m_pEvent->key, m_pEvent->amount);
}

void CSpecialRoadScreen::ApplyEvent()
{
    if (!m_pEvent || !m_pGame)
        return;
    SpRoadEvent& e = *m_pEvent;
    switch (e.kind) {
    case 0:
        if ((m_pPlayer = m_pGame->GetCurrentPlayer())) {
            // At most one gift is made, tried in this order: the player's own values, an item, a
            // card. The kind "貴裝" fails the item test and names no card, so nothing is given
            // although the label can still show its name.
            if (e.key == "主銀"_tag || e.key == "主兵"_tag || e.key == "主糧"_tag || e.key == "主名"_tag) {
                m_pPlayer->AddByKey(e.key, e.amount);
            } else if (IsGivenItemKind(e.itemKind)) {
                if (const CItemRecord* item = AtIndex(ItemCatalogue(*m_pGame, e.itemKind), e.itemIndex))
                    m_pPlayer->AddItem(*item);
            } else if (const CCardRecord* card = CardOf(*m_pGame, e.itemKind, e.itemIndex)) {
                m_pPlayer->AddCard(*card);
            }
        }
        break;
    case 1:
        WarriorsGain(1);
        break;
    case 2:
    case 20:
        // Kind 2 passes 1 for the current player's side, and kind 20 passes 0 for another lord.
        OneWarriorGains(e.kind == 2);
        break;
    case 3:
    case 21:
        // The place is picked anew here; the pick in PickEvent just settled whether the event
        // could be taken. The reward text then names this one.
        m_pPlace = m_pGame->PickPlaceByOwner(e.kind == 3 ? 1 : 0);
        if (m_pPlace) {
            if (e.key == "城銀"_tag)
                m_pPlace->treasury += e.amount;
            else if (e.key == "城人"_tag)
                m_pPlace->population += e.amount;
            else if (e.key == "城糧"_tag)
                m_pPlace->food += e.amount;
            else if (e.key == "城兵"_tag)
                m_pPlace->soldiers += e.amount;
        }
        break;
    case 10:
    case 11: {
        CPlayer* player = e.kind == 10 ? m_pGame->GetCurrentPlayer() : PickOtherLord();
        // The reward's "主公" names this player, shown before his warrior is chosen.
        m_pPlayer = player;
        ShowLabel(e.rewardLabel, 1);
        ShowReward(e.rewardLabel, e.rewards);
        // The surface is captured before the event is drawn on it, so the cross-fade runs from the
        // previous picture to this one.
        g_transition.Capture();
        DrawEvent();
        g_transition.Play(CScreenTransition::kCrossFade);
        WaitOrKey(kShowWaitMs);
        ChosenWarriorGains(player);
        // Leaves before the shared label lines below, since this branch has already shown and
        // filled its label.
        return;
    }
    default:
        break;
    }
    ShowLabel(e.rewardLabel, 1);
    ShowReward(e.rewardLabel, e.rewards);
}

bool CSpecialRoadScreen::RewardText(RewardValue& value, Tag kind)
{
    const SpRoadEvent* e = m_pEvent;
    // Emptied first, so a known word whose item, place or person is absent still succeeds, with an
    // empty name. False is left for words not handled here.
    value = RewardValue{};
    if (kind == "點數"_tag) {
        // Shows the size without the sign: an amount of -50 appears as 50. The negation is done
        // unsigned because the lowest 32-bit value has no positive counterpart and would overflow.
        value.number = e && e->amount < 0 ? int32_t(0u - uint32_t(e->amount)) : e ? e->amount : 0;
        return true;
    }
    value.text = true;
    if (kind == "道具"_tag) {
        if (e && m_pGame)
            if (const CItemRecord* item = AtIndex(ItemCatalogue(*m_pGame, e->itemKind), e->itemIndex))
                value.name = item->m_name;
        return true;
    }
    if (kind == "金卡"_tag || kind == "計卡"_tag) {
        if (e && m_pGame)
            if (const CCardRecord* card = CardOf(*m_pGame, kind, e->itemIndex))
                value.name = card->m_name;
        return true;
    }
    if (kind == "城名"_tag) {
        if (m_pPlace)
            value.name = PlaceName(*m_pPlace);
        return true;
    }
    if (kind == "主公"_tag) {
        if (m_pPlayer && m_pPlayer->m_pLord)
            value.name = m_pPlayer->m_pLord->m_strName;
        return true;
    }
    if (kind == "武將"_tag) {
        if (m_pWarrior)
            value.name = m_pWarrior->m_strName;
        return true;
    }
    return false;
}

void CSpecialRoadScreen::ShowReward(uint32_t label, std::span<const Tag> kinds)
{
    RewardValue values[3];
    size_t count = 0;
    // Reading stops at the first empty entry, so the words must be packed to the front. An unknown
    // word gives up the whole text and leaves the label unformatted.
    for (; count < kinds.size() && count < 3 && kinds[count] != kNoReward; ++count)
        if (!RewardText(values[count], kinds[count]))
            return;
    std::vector<FormatArg> args;
    // Arguments follow the order of the words, so the first word fills the label's first place.
    for (size_t i = 0; i < count; ++i)
        args.push_back(values[i].text ? FormatArg(values[i].name) : FormatArg(values[i].number));
    FormatLabel(label, std::span<const FormatArg>(args));
}

void CSpecialRoadScreen::DrawEvent()
{
    const SurfaceInfo dst = g_surface.Info();
    if (m_pGame)
        m_pGame->DrawFrame(dst);
    Draw(dst);
    // Drawn last, over the menu, at the widget reserved for it. The test also covers the follow-up
    // page, where the picture has been freed.
    if (!m_picture.IsEmpty()) {
        const Rect slot = GetWidgetRect(kPictureSlot);
        CSurface::DrawSprite(dst, slot.left, slot.top, &m_picture[0]);
    }
}

void CSpecialRoadScreen::DrawFateFollowUp()
{
    // The old picture and menu go first because PickEvent loads new ones. If the second script
    // yields no event, the event pointer stays null and the loop in Run ends.
    CSurface::FreeImageSet(m_picture);
    CMenuScreen::Unload();
    PickEvent(kSecondFateScript);
    ApplyEvent();
}

void CSpecialRoadScreen::Wait()
{
    WaitOrKey(kShowWaitMs);
}

Tag CSpecialRoadScreen::Run()
{
    NoteCall("CSpecialRoadScreen::Run");
    // Comes before ApplyEvent, whose random draws choose lords and warriors.
    g_netSync.AgreeRandomSeed();
    ApplyEvent();
    if (!m_pEvent || !m_pGame)
        return 0;
    while (!g_quitFlag && m_pEvent) {
        DrawEvent();
        EndFrame();
        const CPlayer* actor = m_pGame->GetCurrentPlayer();
        const Tag control = actor ? actor->m_control : Tag(0);
        Tag answer = 0;
        if (control == kControlComputer) {
            // An even number means no, an odd one yes. An event that does not ask draws nothing,
            // so it uses up no number of the game's generator.
            if (m_pEvent->asks)
                answer = GameRand() % 2 == 0 ? kNo : kYes;
            WaitOrKey(kAnswerWaitMs);
        } else {
            answer = TakeScreenInput(*this, control, kSpecialRoadKey, 0);
        }
        // An event without a question is shown for one frame and leaves the loop, whatever the
        // input was.
        if (!m_pEvent->asks)
            break;
        // After a yes the loop goes on with the new event, so a second question is shown and
        // answered in the same way. A no keeps the current event, whose follow-up below still
        // runs.
        if (answer == kYes)
            DrawFateFollowUp();
        else if (answer == kNo)
            break;
        else
            PumpFrameMessage(m_pMainDlg);
    }
    if (!m_pEvent)
        return 0;
    Wait();
    const SpRoadEvent& e = *m_pEvent;
    if (e.followMenu != kNoReward) {
        CSurface::FreeImageSet(m_picture);
        // The base class's Unload is called on purpose: this class's own one clears the event
        // list, and e still refers to an element of it.
        CMenuScreen::Unload();
        LoadMenuFile(SafeFormat("menu\\%s.menu", {NameField(e.followMenu)}));
        ShowLabel(e.followLabel, 1);
        // Uses the player, warrior and place left by ApplyEvent, so the second page can name the
        // same ones as the first.
        ShowReward(e.followLabel, e.followRewards);
        DrawEvent();
        EndFrame();
        Wait();
    }
    return e.eventClass;
}

void CSpecialRoadScreen::Unload()
{
    NoteCall("CSpecialRoadScreen::Unload");
    CSurface::FreeImageSet(m_picture);
    m_pEvent = nullptr;
    m_events.clear();
    CMenuScreen::Unload();
}
