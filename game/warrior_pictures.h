// The warriors' portraits, loaded at the start of a game
// ("rlc\warrior\warrpic.RLC"), one sprite per picture Tag.
#pragma once

#include "engine/sprite.h"

extern CImageSet g_warriorPictures;
