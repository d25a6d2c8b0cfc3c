// The records screen and the records file. Stand-in until it is built: it
// shows nothing.
#pragma once

#include <cstdint>

class CMainDlg;

class CRecordsScreen {
public:
    void Load(CMainDlg* mainDlg);
    int32_t Run();
    void Close();
};
