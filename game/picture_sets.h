// Picture sets loaded at game start and freed at its end.
#pragma once

#include "engine/sprite.h"

// Warrior portraits, one sprite per picture Tag.
extern CImageSet g_warriorPictures;
// "rlc\Card\cardg.RLC": gold cards "ih00".."ih34", their large pictures by
// key Tag, step figures "pb00".."pb11".
extern CImageSet g_goldCardImages;
