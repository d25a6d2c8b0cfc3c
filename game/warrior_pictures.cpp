/*
 * Defines the one image set of warrior portraits that the header declares.
 */
#include "game/warrior_pictures.h"

CImageSet g_warriorPictures;
