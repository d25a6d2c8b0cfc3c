// The score chart: one row and one bar per player of the running stage.
// Stand-in until the management screens build it: it opens nothing and
// draws its (empty) screen.
#pragma once

#include "engine/menu_screen.h"
#include "engine/surface.h"

class CMainDlg;
class CGame;

class CScoreScreen {
public:
    CScoreScreen() = default;
    virtual ~CScoreScreen() { m_screen.Unload(); }
    CScoreScreen(const CScoreScreen&) = delete;
    CScoreScreen& operator=(const CScoreScreen&) = delete;

    void Open(CMainDlg* mainDlg);
    void Draw(const SurfaceInfo& dst);

    CMainDlg* m_pMainDlg = nullptr;
    CGame* m_pGame = nullptr;
    CMenuScreen m_screen;
};
