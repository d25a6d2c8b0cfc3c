#include "battle/battle_launcher.h"

#include "base/call_log.h"
#include "engine/frame.h"

void CBattleLauncher::Begin(CMainDlg* mainDlg)
{
    m_pMainDlg = mainDlg;
    m_savedController = g_inputController;
    NoteCall("CBattleLauncher::Begin");
}

Tag CBattleLauncher::Run()
{
    NoteCall("CBattleLauncher::Run");
    return kBattleDraw;
}

void CBattleLauncher::End()
{
    g_inputController = m_savedController;
    NoteCall("CBattleLauncher::End");
}
