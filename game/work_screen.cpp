// Work at a place: one of the lord's warriors trains the two experience keys
// of the place's kind (the second one down), grows and tires, and the lord
// earns a wage by the warrior's condition.
#include <algorithm>

#include "app/main_dlg.h"
#include "base/random.h"
#include "engine/frame.h"
#include "engine/sound.h"
#include "game/economy.h"
#include "game/game.h"
#include "screens/manage/warrior_info_screen.h"

namespace {

constexpr const char* kWorkMenu = "menu\\M1B0.menu";
constexpr uint32_t kWorkEffect = "m1b0"_tag;
constexpr uint32_t kChoosingLabel = "打00"_tag;
constexpr uint32_t kResultLabel = "打01"_tag;
constexpr int32_t kWorkRow = 0;      // of the growth table: every work
constexpr int32_t kTrainingRow = 1;  // extra at the training buildings
constexpr Tag kTrainingBuildings[] = {"軍機"_tag, "學堂"_tag, "校場"_tag};

const StoreRecord* FindWorkRow(Tag kind)
{
    auto row = std::find_if(std::begin(g_storeTable), std::end(g_storeTable),
                            [&](const StoreRecord& r) { return r.m_buildingKind == kind; });
    return row == std::end(g_storeTable) ? nullptr : row;
}

}  // namespace

std::string GetAttributeNameOfExpKey(Tag expKey)
{
    const Tag* key = std::find(std::begin(kExpKeys), std::end(kExpKeys), expKey);
    return key == std::end(kExpKeys) ? std::string() : TagToString(kBaseKeys[key - std::begin(kExpKeys)]);
}

void CGame::RunWorkScreen()
{
    CMenuScreen screen;
    screen.Init(m_pMainDlg, &g_surface, &g_sound, &g_effects, &g_fonts);
    screen.LoadMenuFile(kWorkMenu);
    screen.PlayEffect(kWorkEffect);
    screen.ShowLabel(kChoosingLabel, 1);
    screen.Draw(g_surface.Info());
    EndFrame();

    CPlayer* player = GetCurrentPlayer();
    const CellPos cell = GetCurrentPlayerPos();
    const Place* place = g_board.FindPlace(cell.x, cell.y);
    // No place under the lord, or a kind the store table does not know: no work.
    const StoreRecord* row = place ? FindWorkRow(place->subKind) : nullptr;
    if (!player || !player->m_pLord || !row) {
        screen.Unload();
        return;
    }
    const int32_t lordId = player->m_pLord->m_nId;
    const int32_t id = player->m_control == kControlComputer ? BestWarriorOfLord(lordId, kListLordAndAll, 0, 0)
                                                             : ChooseWarriorOfLord(lordId, kListIdle, -1);
    if (id < 0 || id >= kWarriorCount) {
        screen.Unload();
        return;
    }
    CWarrior& warrior = g_warriors[id];

    const std::string name1 = GetAttributeNameOfExpKey(row->m_workGainKey);
    const std::string name2 = GetAttributeNameOfExpKey(row->m_workLossKey);
    const int32_t gain1 = TrainAttribute(row->m_workGainKey, row->m_nWorkGain, id);
    const int32_t gain2 = TrainAttribute(row->m_workLossKey, -row->m_nWorkLoss, id);
    const int32_t wage = Mul32(warrior.GetConditionFactor() + 10, row->m_nWorkPayRate) / 100;
    player->m_nSilver += wage;

    screen.ShowLabel(kChoosingLabel, 0);
    screen.ShowLabel(kResultLabel, 1);
    screen.FormatLabel(kResultLabel, warrior.m_strName, wage, name1, gain1, name2, gain2);
    screen.Draw(g_surface.Info());

    // base + rand() % range from a row of the growth table; a range of 0 draws nothing.
    auto drawn = [&](int32_t tableRow, int32_t column) {
        const int32_t base = m_expTired[tableRow][column], range = m_expTired[tableRow][column + 1];
        return range == 0 ? base : base + GameRand() % range;
    };
    auto grow = [&](int32_t tableRow) {
        warrior.AddTotalExp(drawn(tableRow, 1));
        warrior.AddByKey(kKeyFatigue, drawn(tableRow, 3));
    };
    grow(kWorkRow);
    if (std::find(std::begin(kTrainingBuildings), std::end(kTrainingBuildings), place->subKind) !=
        std::end(kTrainingBuildings))
        grow(kTrainingRow);
    EndFrame();
    warrior.AddByKey(kKeyTotalExp, drawn(kWorkRow, 1));
    warrior.AddByKey(kKeyFatigue, drawn(kWorkRow, 3));

    WaitOrKey(2000);
    screen.Unload();
}
