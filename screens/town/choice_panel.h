// The panel of the choice phase: dice, move cards, stratagems and locks.
// Only the name stands here so far; the class is filled in later.
#pragma once

class CMainDlg;

class CChoicePanel {
public:
    virtual ~CChoicePanel() = default;

    // Loads "menu\m110.menu" and refreshes the hand.
    void Load(CMainDlg* mainDlg);
    void Unload();
};
