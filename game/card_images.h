// The card picture collections a game loads at its start: dice and card faces.
#pragma once

#include "engine/sprite.h"

extern CImageSet g_cardImages;      // "rlc\Card\card.RLC": dice faces
extern CImageSet g_goldCardImages;  // "rlc\Card\cardg.RLC": gold cards and step figures
