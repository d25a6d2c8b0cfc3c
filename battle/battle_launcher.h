// The battle launcher: made on the caller's stack and used as Begin, Run, End.
// Stands in for the battles until they are built: Run gives a draw.
#pragma once

#include "base/tag.h"

class CMainDlg;

inline constexpr Tag kBattleLeftWins = "左贏"_tag;
inline constexpr Tag kBattleRightWins = "右贏"_tag;
inline constexpr Tag kBattleDraw = "平手"_tag;

class CBattleLauncher {
public:
    virtual ~CBattleLauncher() = default;

    // Keeps the dialog and saves the input controller.
    void Begin(CMainDlg* mainDlg);
    // Fights and returns "左贏", "右贏" or "平手".
    Tag Run();
    // Puts back the input controller saved by Begin.
    void End();

    Tag m_savedController = 0;
    Tag m_kind = 0;
    CMainDlg* m_pMainDlg = nullptr;
};
