// The inside of a shop: the interior picture of the shop's kind with the
// keeper's looping animation, and the acting lord's figure walking in when
// the shop opens and out when it closes. The goods, service and card shops
// each hold one and draw it under their own panels.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/tag.h"
#include "engine/animation.h"
#include "engine/menu_screen.h"

class CGame;
class CMainDlg;
struct Place;

// The screen file and keeper animation of a shop kind.
struct ShopInterior {
    Tag subKind;  // 0 on the last row: any other kind (the inn among them)
    std::string_view menuFile;
    std::string_view animationFile;
};
// The interior of a sub-kind; a kind without a row of its own gets the last row.
const ShopInterior& FindShopInterior(Tag subKind);

// The place under the acting (current) player's piece, or null.
Place* PlaceUnderActor(CGame& game);

// Where the figure stands at the door and inside, and its walk.
inline constexpr int32_t kShopDoorX = 244, kShopDoorY = 400;
inline constexpr int32_t kShopWalkSteps = 10, kShopStepX = 9, kShopStepY = -6;

class CShopScene : public CMenuScreen {
public:
    // Loads the interior of the place under the acting player's piece (none
    // without a place) and stands his figure at the door.
    void Load(CMainDlg* mainDlg);
    // The transition into the shop, then the figure walks in (modal).
    void WalkIn();
    // Interior, keeper, mask over him, then the figure.
    void Draw(const SurfaceInfo& dst);
    // The figure walks out (modal); the interior is freed and the screen unloaded.
    void WalkOut();

    int32_t m_nFigureX = kShopDoorX;
    int32_t m_nFigureY = kShopDoorY;
    CAnimPlayer m_figure;
    CAnimPlayer m_keeper;
    Animation m_interior;
    CMainDlg* m_pMainDlg = nullptr;
    CGame* m_pGame = nullptr;  // set by Load to the main dialog's game unless set before

private:
    // Ten steps of the figure in a direction, one frame and one wait each.
    void Walk(uint16_t direction, int32_t stepX, int32_t stepY);
};
