// Lord selection for a story, a free and a network game, and the stage panel.
// Stand-ins until those screens are built: each answers "返回".
#pragma once

#include <cstdint>
#include <string>

#include "base/tag.h"

class CMainDlg;

class CStagePanel {
public:
    virtual ~CStagePanel() = default;
    int32_t m_nStage = 0;
    int32_t m_nMission = 0;
    std::string m_texts[30];
};

class CStoryLordScreen {
public:
    void Load(CMainDlg* dlg);
    Tag Run();
    void Close();
    int32_t m_nLord = 0;
};

class CSelectLordScreen {
public:
    void Load(CMainDlg* dlg);
    Tag Run();
    void Close();
    int32_t m_nLord = 0;
    CStagePanel m_stagePanel;
};

class CNetLordScreen {
public:
    // 0 when no session could be hosted.
    int32_t Load(CMainDlg* dlg);
    Tag Run();
    void Close();
    CStagePanel m_stagePanel;
};
