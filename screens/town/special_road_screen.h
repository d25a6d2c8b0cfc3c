// The event of a special road, drawn from the square's script. Stands in
// until the town screens are built: no event, result key 0.
#pragma once

#include "base/tag.h"

class CMainDlg;

class CSpecialRoadScreen {
public:
    virtual ~CSpecialRoadScreen() = default;

    void Load(CMainDlg* mainDlg);
    // Plays the event; its result key.
    Tag Run();
    void Unload();
};
