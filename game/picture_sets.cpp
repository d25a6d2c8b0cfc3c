/*
 * Holds the storage for two picture collections shared across the game.
 */
#include "game/picture_sets.h"

CImageSet g_stratagemCardImages;
CImageSet g_warriorPictures;
