// The sample data set's card screens and pictures: the stratagem-card
// pictures "rlc\Card\cards.RLC" (icons "it00".."it29" and the large pictures
// by key "sc00".."sc29"), the card hand "menu\m50e.menu", the card shop's
// shelf "menu\m50c.menu", and the card album "menu\m04b.menu" with its
// warrior names "data\script\WARRIORNAME.CSC" and pictures
// "rlc\Card\warrcard.RLC" (warrior cards and their frame "卡片") and
// "rlc\Card\house.RLC" (shops and venues by sub-kind, cities by level name);
// the stratagem table "data\item\I_CARDS.CSC" with the shows of a few cards
// ("rla\is\is05.rla" drawn additively, "is08", "is14", "is16", "is28",
// "is29", and the sounds "sound\is\sc05.wav" ... of all of them but 16).
#pragma once

#include <filesystem>

#include "content/unifont_faces.h"

namespace content {

// "rlc\Card\cards.RLC" alone.
bool WriteStratagemCardPictures(const std::filesystem::path& root, const UnifontGlyphs& font);

// Every file above. False when Unifont is missing or a file cannot be written.
bool WriteSampleCardScreens(const std::filesystem::path& root);

}  // namespace content
