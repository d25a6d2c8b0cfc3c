// The panel of the choice phase: dice, move cards, stratagems and locks.
// Only the name stands here so far; the class is filled in later.
#pragma once

class CChoicePanel {
public:
    virtual ~CChoicePanel() = default;
};
