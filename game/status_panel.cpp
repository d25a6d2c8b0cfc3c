// The head-up display (stage name, date, part of the month) and the four
// player panels (the lords' figures), with the lords' portraits along the
// bottom: filled and drawn every frame of the board view.
#include <algorithm>
#include <array>

#include "app/main_dlg.h"
#include "engine/sprite.h"
#include "game/economy.h"
#include "game/game.h"
#include "game/picture_sets.h"
#include "net/net_session.h"

namespace {

constexpr Tag kStageNameLabel = "關名"_tag;
constexpr Tag kDateLabel = "日期"_tag;
constexpr Tag kThirdLabel = "月時"_tag;
constexpr uint32_t kOtherPlayerDarkening = 15;
constexpr auto kNetworkStageName = "多人對戰"_b5;
constexpr std::array kThirds = {"月初"_b5, "月中"_b5, "月底"_b5};

}  // namespace

// Labels are formatted first and drawn after, and the portraits come last so that they lie over
// the panels. Figures are read from the player and warrior records again on each call, so a change
// elsewhere needs no notice here.
void CGame::ShowLordStatus(const SurfaceInfo& info)
{
    // Stays empty when the free-stage number is outside m_freeStageNames or StageEntry finds
    // nothing, so the label goes blank instead of keeping an old name. The network test comes
    // first and wins over a free game.
    std::string_view stageName;
    if (g_netSession.m_pPlay3A)
        stageName = kNetworkStageName.view();
    else if (m_pMainDlg && m_pMainDlg->m_bFreeGame) {
        if (m_nFreeStage >= 0 && m_nFreeStage < int32_t(std::size(m_freeStageNames)))
            stageName = m_freeStageNames[m_nFreeStage];
    } else if (const CStageEntry* stage = StageEntry(m_nChapter, m_nStage)) {
        stageName = stage->m_strName;
    }
    m_hudScreen.FormatLabel(kStageNameLabel, stageName);
    m_hudScreen.FormatLabel(kDateLabel, m_nYear, m_nMonth);
    m_hudScreen.FormatLabel(kThirdLabel, m_nThird >= 0 && m_nThird < 3 ? kThirds[size_t(m_nThird)].view()
                                                                       : std::string_view());
    m_hudScreen.Draw(info);

    const int32_t seats = std::min(m_nPlayerCount, kMaxPlayers);
    for (int32_t p = 0; p < seats; ++p) {
        const CPlayer& player = m_players[p];
        const CWarrior* lord = player.m_pLord;
        if (!lord)
            continue;
        // The comparison adds 1 for a warrior owned by this lord. Starting at id 8 leaves out ids
        // 0 to 7, the range the portrait code below accepts for lords.
        int32_t posted = 0;
        for (int32_t id = 8; id < kWarriorCount; ++id)
            posted += g_warriors[id].m_nOwner == lord->m_nId;
        CMenuScreen& panel = m_playerPanels[p];
        panel.FormatLabel("人名"_tag, std::string_view(lord->m_strName));
        panel.FormatLabel("名望"_tag, player.m_nFame);
        panel.FormatLabel("銀兩"_tag, player.m_nSilver);
        panel.FormatLabel("士兵"_tag, player.m_nSoldiers);
        panel.FormatLabel("糧草"_tag, player.m_nFood);
        panel.FormatLabel("城數"_tag, CountCitiesOfLord(lord->m_nId));
        panel.FormatLabel("商數"_tag, CountShopsOfLord(lord->m_nId));
        panel.FormatLabel("武數"_tag, posted);
        panel.FormatLabel("生命"_tag, lord->m_nLife);
    }
    for (int32_t p = 0; p < seats; ++p)
        m_playerPanels[p].Draw(info);

    for (int32_t p = 0; p < seats; ++p) {
        const CPlayer& player = m_players[p];
        // The tag below has one digit for the lord, so ids outside 0..7 get no portrait; lord 3
        // gives "wa03".
        if (!player.m_pLord || player.m_pLord->m_nId < 0 || player.m_pLord->m_nId > 7)
            continue;
        const Sprite* portrait =
            CSurface::FindSprite(g_warriorPictures, MakeTag('w', 'a', '0', uint8_t('0' + player.m_pLord->m_nId)));
        if (!portrait)
            continue;
        // Seats stand 200 apart: seat 0 is shifted by -345, seat 3 by 200 x 3 - 345 = 255, added
        // to the sprite's own offset.
        const int32_t x = portrait->offsetX + 200 * p - 345;
        const int32_t y = portrait->offsetY + 244;
        // The current player is tested first and so appears undarkened whatever m_bInGame holds.
        if (p == m_nCurrentPlayer)
            CSurface::DrawSprite(info, x, y, portrait);
        else if (player.m_bInGame)
            CSurface::DrawSpriteDarkened(info, x, y, portrait, kOtherPlayerDarkening);
        else
            CSurface::DrawSpriteGrey(info, x, y, portrait);
    }
}
