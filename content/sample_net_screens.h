// The sample data set's network screens: the protocol choice
// "menu\m030.menu" ("tcp0", "ipx0", "返回"), the connection screen
// "menu\m031.menu" (name and address boxes, the two searches, four session
// rows, "建立", "加入", "返回"), and the lobby's additions to the free lord
// screen "menu\m032.menu" (the banner "多人", the line "ip名" and the seats
// "ip00".."ip07"), all disabled or hidden at load so that the free game's
// screen shows as before.
#pragma once

#include <filesystem>

#include "content/menu_writer.h"
#include "content/unifont_faces.h"

namespace content {

// Adds the lobby's widgets, labels and pictures to the free lord screen; the
// seat of lord d lies below his widget, at (lordX[d], lordY[d] + 174).
void AddLobbyWidgets(MenuFileData& menu, const UnifontGlyphs& font, const int32_t (&lordX)[8],
                     const int32_t (&lordY)[8]);

// Writes "menu\m030.menu" and "menu\m031.menu" below root.
bool WriteSampleNetScreens(const std::filesystem::path& root);

}  // namespace content
