#include "screens/manage/licence_screen.h"

#include "app/main_dlg.h"
#include "engine/sound.h"
#include "game/table_walk.h"

namespace {

constexpr const char* kLicenceMenu = "menu\\m30\\m340.menu";
constexpr const char* kLicenceTable = "data\\item\\I_Perm.csc";
constexpr int32_t kLicenceColumns = 10;
constexpr int32_t kPriceColumn = 5;

}  // namespace

void CLicenceScreen::Init(CMainDlg* mainDlg)
{
    m_pMainDlg = mainDlg;
    m_pGame = mainDlg ? &mainDlg->m_game : nullptr;
    OpenProgramScreen(m_screen, mainDlg, kLicenceMenu);
    LoadLicences();
}

void CLicenceScreen::LoadLicences()
{
    WalkTableFile(kLicenceTable, kLicenceColumns, kLicenceSlots, [&](const TableCell& at) {
        if (at.column == kPriceColumn)
            m_licences[at.row].m_price = at.number;
    });
}
