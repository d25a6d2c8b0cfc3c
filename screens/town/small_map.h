// The small map: the whole board at one eighth scale in a corner of the board
// view, with a marker on every owned city in its owner's colour and on every
// lord's piece, the acting lord's blinking. Tab shows and hides it; it fades
// in while the mouse is over it; a left click on it centres the board there.
#pragma once

#include <cstdint>
#include <optional>

#include "base/tag.h"
#include "engine/sprite.h"
#include "engine/surface.h"

class CMainDlg;
struct MapPoint;

inline constexpr uint16_t kSmallMapMinOpacity = 22;
inline constexpr uint16_t kSmallMapMaxOpacity = 32;
inline constexpr uint32_t kSmallMapFadeStepMs = 200;
inline constexpr Tag kSmallMapPicture = MakeTag('m', 'a', 'p', 0);
inline constexpr Tag kSmallMapFrame = "參考"_tag;

class CSmallMap {
public:
    virtual ~CSmallMap() = default;

    // Loads the board's small picture (its map file name with "data\map"
    // turned into "rlc\smap" and ".map" into ".rlc") and the markers; hidden.
    void Load(CMainDlg* mainDlg);
    void Unload();
    // One input step: Tab shows or hides the map; over the map the opacity
    // climbs, away from it it falls. The board point clicked on the map, else (-1, -1).
    MapPoint HitTest();
    void Draw(const SurfaceInfo& dst);

    uint32_t m_bLoaded = 0;
    uint32_t m_bShown = 0;
    uint16_t m_nOpacity = kSmallMapMinOpacity;
    CImageSet m_mapImages;
    CImageSet m_markers;
    CMainDlg* m_pMainDlg = nullptr;

private:
    // The projected point of a map point shifted right by `shift`, at one
    // eighth scale, on the small map whose reference frame is at (ox, oy).
    void DrawMarker(const SurfaceInfo& dst, Tag marker, int32_t sx, int32_t sy, int32_t ox, int32_t oy);

    std::optional<uint32_t> m_fadeTick;   // the last opacity step; starts at the first input step
    std::optional<uint32_t> m_blinkTick;  // the blink's restart; starts at the first draw
};
