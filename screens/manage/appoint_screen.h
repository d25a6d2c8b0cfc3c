// Appointing officials: on an appointment road a person raises up to three of
// his warriors one title each, paying fame.
#pragma once

#include <cstdint>

#include "engine/menu_screen.h"

class CGame;
class CMainDlg;
struct SurfaceInfo;

inline constexpr int32_t kAppointmentsPerVisit = 3;

class CAppointScreen {
public:
    virtual ~CAppointScreen() = default;

    // Loads the screen and its message box; formats the fame and the title table.
    void Init(CMainDlg* mainDlg);
    // Until "離開", three appointments, or the quit flag.
    void Run();
    void Draw(const SurfaceInfo& dst);
    void Free();
    // The appointment of a chosen warrior for the current player, with its box.
    void Appoint(int32_t warriorId);

    CMainDlg* m_pMainDlg = nullptr;
    CGame* m_pGame = nullptr;
    CMenuScreen m_screen;
    CMenuScreen m_box;
    int32_t m_nAppointments = 0;

private:
    // Shows a box label formatted with the arguments, waits, hides it.
    template <class... Args>
    void ShowBox(uint32_t label, bool effect, const Args&... args);
};
