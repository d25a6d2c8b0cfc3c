// Warriors without a lord who may come forward to a lord: in one of his
// cities at the start of his turn, or in a building he enters.
#pragma once

#include <cstdint>
#include <vector>

#include "game/place.h"

class CWarrior;

class CLordlessWarriorList {
public:
    virtual ~CLordlessWarriorList() = default;

    // The free warriors of this stage (no owner, dealt flag set) who stand in
    // any city, for a city, or who name the place's sub-kind among their
    // three volunteer kinds; and how many places share the sub-kind.
    void Fill(Place* place);
    // Draws whether one of them comes forward (0 to 3 draws); null for none.
    CWarrior* PickVolunteer();
    void Clear();

    std::vector<CWarrior*> m_warriors;
    int32_t m_nSameKindPlaces = 0;
    PlaceRef m_pPlace;
};
