/*
 * Gathers pointers into g_warriors for one place and then draws at most one of them. PickVolunteer
 * relies on the place, list and count that the last Fill left, so a changed owner or place needs a
 * new Fill first.
 */
#include "game/lordless_warriors.h"

#include <algorithm>

#include "base/random.h"
#include "game/economy.h"
#include "game/warrior.h"

void CLordlessWarriorList::Fill(Place* place)
{
    m_warriors.clear();
    m_pPlace = place;
    m_nSameKindPlaces = 0;
    if (!place)
        return;
    const Tag kind = place->subKind;
    for (CWarrior& warrior : g_warriors) {
        if (warrior.m_nOwner != -1 || warrior.m_bAvailable != 1)
            continue;
        const bool volunteers = std::find(std::begin(warrior.m_volunteerKinds), std::end(warrior.m_volunteerKinds),
                                          kind) != std::end(warrior.m_volunteerKinds);
        if (kind == kPlaceCity || volunteers)
            m_warriors.push_back(&warrior);
    }
    m_nSameKindPlaces = int32_t(
        std::count_if(g_places.begin(), g_places.end(), [&](const Place& p) { return p.subKind == kind; }));
}

CWarrior* CLordlessWarriorList::PickVolunteer()
{
    const Place* place = m_pPlace;
    if (!place)
        return nullptr;
    const int32_t n = int32_t(m_warriors.size());
    // With 2 candidates and 3 places of the sub-kind the chance is 140 / 4 = 35 percent.
    if (place->kind != kPlaceCity) {
        // No candidate makes the chance 0, so the roll fails before a draw modulo 0.
        if (GameRand() % 100 >= Mul32(70, n) / (m_nSameKindPlaces + 1))
            return nullptr;
        CWarrior* warrior = m_warriors[GameRand() % n];
        // A second hurdle: a warrior naming this sub-kind in one of his three entries passes one
        // time in three.
        const int32_t j = GameRand() % 3;
        return warrior->m_volunteerKinds[j] == place->subKind ? warrior : nullptr;
    }
    if (place->keeper < 0 || place->keeper >= kWarriorCount)
        return nullptr;
    const int32_t charm = g_warriors[place->keeper].GetCharm();
    // A keeper with charm 70 at recommendLevel 80 gives (80 + 140 - 43) / 20 = 8 percent.
    if (GameRand() % 100 >= (place->recommendLevel + Mul32(2, charm) - 43) / 20)
        return nullptr;
    if (GameRand() % 100 >= Mul32(7, place->recommendLevel) / 5)
        return nullptr;
    // Tested after both rolls, so an empty list still uses up their draws; it must precede the
    // modulo.
    if (n == 0)
        return nullptr;
    return m_warriors[GameRand() % n];
}

void CLordlessWarriorList::Clear()
{
    m_warriors.clear();
}
