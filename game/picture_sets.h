// The other picture collections a game loads at its start: the stratagem
// cards and the warriors' portraits.
#pragma once

#include "engine/sprite.h"

extern CImageSet g_stratagemCardImages;  // "rlc\Card\cards.RLC"
extern CImageSet g_warriorPictures;      // "rlc\warrior\warrpic.RLC": portraits by picture Tag
