/*
 * Defines the two shared picture sets once for the whole program.
 */
#include "game/card_images.h"

CImageSet g_cardImages;
CImageSet g_goldCardImages;
