// The program's entry: the application object admits one instance and runs
// the main dialog until shut-down.
#include "app/main_dlg.h"

int main()
{
    CGameApp app;
    app.InitInstance();
    return app.m_nExitStatus;
}
