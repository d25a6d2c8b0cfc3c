// The internal-affairs screen of the city under the current player's piece.
#pragma once

class CMainDlg;

class CCityAffairsScreen {
public:
    CCityAffairsScreen() = default;
    virtual ~CCityAffairsScreen() = default;
    CCityAffairsScreen(const CCityAffairsScreen&) = delete;
    CCityAffairsScreen& operator=(const CCityAffairsScreen&) = delete;

    void Init(CMainDlg* dlg);
    void Run();
    void Free();

    CMainDlg* m_pMainDlg = nullptr;
};
