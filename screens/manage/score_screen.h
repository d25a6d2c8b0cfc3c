// The score chart: one row and one bar per player of the running stage, and
// the victory-conditions screen. Both are opened from the board's status
// panel as modal screens closed by the right button; the score chart is also
// drawn by the mission screen after a won stage.
#pragma once

#include <cstdint>

#include "base/tag.h"
#include "engine/menu_screen.h"
#include "engine/surface.h"

class CMainDlg;
class CGame;

// The key under which both screens relay their input in a network game.
inline constexpr Tag kScoreScreenKey = "分數"_tag;

class CScoreScreen {
public:
    CScoreScreen() = default;
    // Unloading twice is harmless: the caller may have unloaded it already.
    virtual ~CScoreScreen() { m_screen.Unload(); }
    CScoreScreen(const CScoreScreen&) = delete;
    CScoreScreen& operator=(const CScoreScreen&) = delete;

    // Loads the chart and computes every figure.
    void Open(CMainDlg* mainDlg);
    void Run();
    void Draw(const SurfaceInfo& dst);
    void DrawBars(const SurfaceInfo& dst);

    CMainDlg* m_pMainDlg = nullptr;
    CGame* m_pGame = nullptr;
    CMenuScreen m_screen;
    Rect m_place{};
    int32_t m_nScoreSum = 0;
    int32_t m_nThirdsLeft = 0;
    int32_t m_scores[4] = {};
};

class CVictoryConditionScreen {
public:
    CVictoryConditionScreen() = default;
    virtual ~CVictoryConditionScreen() { m_screen.Unload(); }
    CVictoryConditionScreen(const CVictoryConditionScreen&) = delete;
    CVictoryConditionScreen& operator=(const CVictoryConditionScreen&) = delete;

    // Loads the screen and shows the stage's text.
    void Init(CMainDlg* mainDlg);
    void Run();

    CMainDlg* m_pMainDlg = nullptr;
    CMenuScreen m_screen;
};

// The modal loop both screens share: board frame and screen until the quit
// flag or the right button; input by the current player's control kind.
void RunScoreLoop(CMainDlg* mainDlg, CMenuScreen& screen, void (*draw)(void*, const SurfaceInfo&), void* self);
