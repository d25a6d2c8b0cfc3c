// The board overview panel: when this machine's player holds the mouse still
// over the board for more than half a second, a small panel beside the
// pointer shows the facts of the place under it, and the board marks the
// stopping cells of the city's whole district. Loaded from "menu\board.menu".
#pragma once

#include <cstdint>
#include <vector>

#include "engine/menu_screen.h"
#include "game/route_finder.h"

class CMainDlg;

// The panel's labels: a city's facts, a shop's or special field's facts, and
// one per road service (named like the road's sub-kind).
inline constexpr Tag kOverviewCityLabel = "城資"_tag;
inline constexpr Tag kOverviewShopLabel = "店資"_tag;
inline constexpr Tag kOverviewRoadLabels[12] = {"命運"_tag, "名望"_tag, "生命"_tag, "恢復"_tag, "能力"_tag, "金卡"_tag,
                                                "錢莊"_tag, "封官"_tag, "樂透"_tag, "行票"_tag, "商許"_tag, "募兵"_tag};
// How long the mouse must rest before the panel opens.
inline constexpr uint32_t kOverviewRestMs = 500;

class CBoardOverviewScreen : public CMenuScreen {
public:
    ~CBoardOverviewScreen() override = default;

    // Loads "menu\board.menu" for a started or loaded game; hidden.
    void Open(CMainDlg* mainDlg);
    // Frees the marks and unloads the screen (game reset).
    void Close();
    // One step a frame: opens the panel after a still half-second over the
    // board, closes it and clears the marks when the mouse moves.
    void Run();
    // Draws the panel while shown and a place lies under the resting mouse.
    void Draw(const SurfaceInfo& dst);
    // Fills the panel for the place under the window point; always 1.
    int32_t DrawPlaceInfo(int32_t x, int32_t y);
    // Puts the panel beside the point: right of it on the left half, left of
    // it on the right half; below it on the upper half, above on the lower.
    void PositionPanel(int32_t x, int32_t y);
    // Marks a cell (once) and hands every mark to the board.
    void AddPlace(int32_t x, int32_t y);
    // Frees the marks and clears the board's movement marks (also marks
    // others set; the choice panel sets its own again every frame).
    void ClearPlaces();

    std::vector<RouteNode> m_marks;
    int32_t m_bShown = 0;
    uint32_t m_dwStillSince = 0;
    int32_t m_lastMouse[2] = {0, 0};
    CMainDlg* m_pMainDlg = nullptr;

private:
    // Marks the front line of a place: its `size` cells along the side its
    // orientation names.
    void MarkFrontLine(const struct Place& place);
};
