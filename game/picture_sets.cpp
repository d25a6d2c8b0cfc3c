#include "game/picture_sets.h"

CImageSet g_warriorPictures;
CImageSet g_goldCardImages;
