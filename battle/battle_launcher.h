// The one door to a fight: decides the kind from the board, plays the battle
// music, runs the duel or army battle screen, pushes the loser of a meeting
// of lords off the shared point and plays the after-battle music. The left
// side is always the defender, the right side the moving lord.
#pragma once

#include <cstdint>

#include "base/tag.h"

class CMainDlg;

inline constexpr Tag kBattleLords = "王王"_tag;
inline constexpr Tag kBattleArmy = "作戰"_tag;
inline constexpr Tag kBattleDuel = "單挑"_tag;

class CBattleLauncher {
public:
    CBattleLauncher() = default;
    virtual ~CBattleLauncher() = default;
    CBattleLauncher(const CBattleLauncher&) = delete;
    CBattleLauncher& operator=(const CBattleLauncher&) = delete;

    void Begin(CMainDlg* dlg);
    // "左贏", "右贏" or "平手"; 0 when the window closed during the battle.
    Tag Run();
    void End();

    void DecideKind();
    void PushBackLoser(Tag result);

    Tag m_savedController = 0;
    Tag m_kind = 0;
    CMainDlg* m_pMainDlg = nullptr;
};
