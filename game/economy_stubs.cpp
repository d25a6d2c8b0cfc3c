// The per-round place values and the city level, until the economy's rules
// are built: they leave the places as they are.
#include "game/game.h"

void CGame::UpdateCityLevel(Place*) {}

void CGame::UpdatePlaceValues() {}
