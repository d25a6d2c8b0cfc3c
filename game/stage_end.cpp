// The stage-end checks at the end of every turn: has this machine's lord won
// the stage, or is the game lost (deadline, another lord's win, out of the game).
#include <cstring>

#include "app/main_dlg.h"
#include "base/format.h"
#include "engine/font.h"
#include "engine/frame.h"
#include "engine/sound.h"
#include "game/economy.h"
#include "game/game.h"
#include "game/place.h"

namespace {

constexpr Tag kNoticeLabel = "過關"_tag;
// Ends the used part of m_namedCities. A kind 7 condition is met only when the walk reaches this
// entry, so a list without it is never fulfilled.
constexpr std::string_view kListEnd = "----";

// The notice screen "menu\txtMenu.menu" with its label shown over the darkened
// board; unloaded by its destructor on every way out.
struct StageNotice {
    explicit StageNotice(CMainDlg* dlg)
    {
        // Building a notice already loads the screen and darkens the surface, so both checks do
        // this even when nothing is announced.
        screen.Init(dlg, &g_surface, &g_sound, &g_effects, &g_fonts);
        screen.LoadMenuFile("menu\\txtMenu.menu");
        screen.ShowLabel(kNoticeLabel, 1);
        CSurface::Darken(g_surface.Info(), 12);
    }
    ~StageNotice() { screen.Unload(); }

    // Fills the label with the lord's name and the reason, then blocks until a key or 5000
    // elapses. The board frame is drawn first so that the notice lies on top. The destructor calls
    // Unload once more after this one.
    void Announce(CGame& game, std::string_view lordName, std::string_view text)
    {
        screen.FormatLabel(kNoticeLabel, lordName, text);
        const SurfaceInfo info = g_surface.Info();
        game.DrawFrame(info);
        screen.Draw(info);
        EndFrame();
        WaitOrKey(5000);
        screen.Unload();
    }

    CMenuScreen screen;
};

// A city name without ASCII blanks and full-width blanks (A1 40), by Big5 characters.
std::string WithoutBlanks(std::string_view name)
{
    std::string out;
    for (size_t i = 0; i < name.size();) {
        const uint8_t b = uint8_t(name[i]);
        // Two-byte characters are taken whole, so a trail byte is never read as a lead byte: in A4
        // A1 40, stepping singly would drop A1 40 as a blank. A lead byte cut off at the end is
        // kept.
        if (b >= 0x80 && i + 1 < name.size()) {
            if (!(b == 0xA1 && uint8_t(name[i + 1]) == 0x40))
                out.append(name.substr(i, 2));
            i += 2;
            continue;
        }
        if (b != ' ')
            out.push_back(char(b));
        i += 1;
    }
    return out;
}

}  // namespace

int32_t CGame::ThirdsRemaining() const
{
    // A month has three thirds. From year 190, month 3, third 1 to year 191, month 1, third 0 it
    // gives (12 - 3 + 1) * 3 - 1 = 29. Zero is the deadline itself and negative is past it.
    // Meaningful only when HasDeadline holds.
    return ((m_nDeadlineYear - m_nYear) * 12 - m_nMonth + m_nDeadlineMonth) * 3 - m_nThird + m_nDeadlineThird;
}

bool CGame::HasDeadline() const
{
    return m_nDeadlineYear != -1 && m_nDeadlineMonth != -1 && m_nDeadlineThird != -1;
}

int32_t CGame::ScaledRating(const CPlayer& player) const
{
    // A stage without length scales to nothing.
    if (m_nStageLength == 0)
        return 0;
    // Multiplies before dividing: rating 80 with 9 of 36 thirds left gives 720 / 36 = 20, while 9
    // / 36 in whole numbers would be 0. The same rating is worth less as the deadline nears.
    return player.GetRating() * ThirdsRemaining() / m_nStageLength;
}

// Tests one condition for one player. met comes with the text for the notice; stop tells the
// caller to end its whole check, not just this condition. Unused kinds leave both unset.
CGame::ConditionResult CGame::TestCondition(const VictoryCondition& condition, const CPlayer& player, bool local)
{
    ConditionResult result;
    const int32_t lordId = player.m_pLord ? player.m_pLord->m_nId : -1;
    const int32_t value = condition.m_nValue;
    auto met = [&](std::string_view format, FormatArg arg) {
        result.met = true;
        result.text = SafeFormat(format, {arg});
    };
    switch (condition.m_nKind) {
    case 0:
        if (player.m_nSilver >= value)
            met("金錢到達%i"_b5.view(), value);
        break;
    case 1:
        // Strictly greater, unlike the silver, city and warrior counts, which are met on reaching
        // the value.
        if (HasDeadline() && ScaledRating(player) > value)
            met("主公總評到達%i"_b5.view(), value);
        break;
    case 2:
        // Defeating a lord counts only for this machine's player; the value is the id of the lord
        // who must be out of the game.
        if (!local)
            break;
        for (int32_t j = 0; j < m_nPlayerCount && j < kMaxPlayers; ++j) {
            const CPlayer& other = m_players[j];
            if (other.m_pLord && other.m_pLord->m_nId == value && !other.m_bInGame) {
                met("打敗%s"_b5.view(), std::string_view(other.m_pLord->m_strName));
                break;
            }
        }
        break;
    case 3:
        if (CountCitiesOfLord(lordId) >= value)
            met("攻佔%i座城池"_b5.view(), value);
        break;
    case 5: {
        int32_t count = 0;
        // Ids 0 to 7 are the lords themselves, so counting starts at 8.
        for (int32_t id = 8; id < kWarriorCount; ++id)
            count += g_warriors[id].m_nOwner == lordId ? 1 : 0;
        if (count >= value)
            met("麾下武將到達%i人"_b5.view(), value);
        break;
    }
    case 7: {
        std::string text(std::string_view("攻佔 "_b5.view()));
        for (const std::string& name : m_namedCities) {
            if (name == kListEnd) {
                result.met = true;
                result.text = text;
                return result;
            }
            for (const Place& place : g_places) {
                // Only the place's name is stripped of blanks; the listed name must match as it
                // stands. A name that fits no city is passed over.
                if (place.kind != kPlaceCity || WithoutBlanks(PlaceName(place)) != name)
                    continue;
                // Owner codes are lord ids plus one, so lord 2 holds the places with code 3.
                if (place.ownerCode != lordId + 1) {
                    result.stop = true;
                    return result;
                }
                text.append(PlaceName(place));
                text.push_back(',');
            }
        }
        break;
    }
    default:
        break;
    }
    return result;
}

uint8_t CGame::CheckStageWon()
{
    StageNotice notice(m_pMainDlg);
    CPlayer* local = GetPlayer(m_nLocalPlayer);
    if (!local)
        return 0;
    const std::string_view name = local->m_pLord ? std::string_view(local->m_pLord->m_strName) : std::string_view();
    for (const VictoryCondition& condition : m_victory) {
        const ConditionResult result = TestCondition(condition, *local, true);
        // A missing named city also rules out the win by outlasting every other player below.
        if (result.stop)
            return 0;
        if (result.met) {
            notice.Announce(*this, name, result.text);
            return 1;
        }
    }
    // Only players below the count: unused records read as in the game.
    for (int32_t j = 0; j < m_nPlayerCount && j < kMaxPlayers; ++j)
        if (j != m_nLocalPlayer && m_players[j].m_bInGame)
            return 0;
    notice.Announce(*this, name, "打敗所有其他主公"_b5.view());
    return 1;
}

uint8_t CGame::CheckGameLost()
{
    StageNotice notice(m_pMainDlg);
    // Running out of time loses without a notice, before any lord's conditions are tested.
    if (HasDeadline() && ThirdsRemaining() < 0)
        return 1;
    const CPlayer* local = GetPlayer(m_nLocalPlayer);
    const bool localOut = local && !local->m_bInGame;
    for (int32_t j = 0; j < m_nPlayerCount && j < kMaxPlayers; ++j) {
        if (j == m_nLocalPlayer)
            continue;
        const CPlayer& other = m_players[j];
        for (const VictoryCondition& condition : m_victory) {
            // This kind is never met for another lord, so it is passed over.
            if (condition.m_nKind == 2)
                continue;
            const ConditionResult result = TestCondition(condition, other, false);
            // A named city the other lord lacks ends the check; this machine's
            // player being out still loses the game.
            if (result.stop)
                return localOut ? 1 : 0;
            if (result.met) {
                notice.Announce(*this, other.m_pLord ? std::string_view(other.m_pLord->m_strName) : "",
                                result.text);
                return 1;
            }
        }
        // Tested after the first other player's conditions, so that lord's win is still announced;
        // otherwise the loss is silent.
        if (localOut)
            return 1;
    }
    return 0;
}
