// Lord selection: the story's lord, the free game's lord with its stage and
// mission panel, and (a stand-in until the network issue) the network lobby.
#pragma once

#include <cstdint>
#include <string>

#include "base/tag.h"
#include "engine/animation.h"
#include "engine/menu_screen.h"
#include "engine/sprite.h"
#include "engine/surface.h"

class CMainDlg;

inline constexpr int32_t kStageCount = 6;
inline constexpr int32_t kStageTextCount = 30;

// Reads the six stage description files "data\stage\m00%i.csc" into the
// texts: text 5s the description of stage s, 5s + 1 + m its mission m.
void LoadStageDescriptions(std::string (&texts)[kStageTextCount]);

// The stage and mission choice of the free game and the network lobby:
// "menu\m034.menu" at (500, 50).
class CStagePanel {
public:
    virtual ~CStagePanel() = default;

    void Load(CMainDlg* parent);
    // Polls the panel: "右鈕" and "左鈕" step the stage round 0..5, the first
    // mission toggle that is on chooses the mission. Returns the Tag polled.
    Tag HandleInput();
    void Draw(const SurfaceInfo& dst);

    CMenuScreen m_screen;
    int32_t m_nStage = 0;
    int32_t m_nMission = 0;
    CMainDlg* m_pParent = nullptr;
    std::string m_texts[kStageTextCount];
};

// The story's lord choice on "menu\m010.menu".
class CStoryLordScreen : public CMenuScreen {
public:
    ~CStoryLordScreen() override = default;

    void Load(CMainDlg* parent);
    // "確定" or "返回"; the Tag last polled (0 when none) when the window closes.
    Tag Run();
    void Close();
    void Draw(const SurfaceInfo& dst);
    void SelectLord(int32_t lord);

    CImageSet m_portraits;  // "rlc\warrior\mwarrpic.RLC": "wa00".."wa07"
    int32_t m_nLord = 0;
    const Sprite* m_restSprites[8] = {};
    AnimOffset m_restOffsets[8] = {};
    CAnimPlayer m_players[8];
    Animation m_anim;  // "rla\m010\selking.rla": direction d is lord d
    CMainDlg* m_pParent = nullptr;
    uint32_t m_dwFlipTick = 0;  // the finished lord's two last pictures take turns by it
};

// The free game's lord choice on "menu\m032.menu", with the stage panel.
class CSelectLordScreen {
public:
    virtual ~CSelectLordScreen() = default;

    void Load(CMainDlg* parent);
    // "確定" or "返回"; 0 when the window closes.
    Tag Run();
    void Close();
    void Draw(const SurfaceInfo& dst);
    void SelectLord(int32_t lord);

    int32_t m_nLord = 0;
    const Sprite* m_restSprites[8] = {};
    AnimOffset m_restOffsets[8] = {};
    CAnimPlayer m_players[8];
    Animation m_anim;
    CMainDlg* m_pParent = nullptr;
    CMenuScreen m_screen;
    CStagePanel m_stagePanel;
    uint32_t m_dwFlipTick = 0;
};

// The network lobby on "menu\m032.menu": every person takes one of the eight
// lords; the host chooses stage and mission on the panel (the joiners' panels
// follow it) and starts the game once two or more rows hold distinct lords.
class CNetLordScreen {
public:
    virtual ~CNetLordScreen() = default;

    // False when this machine is to host and no session could be made.
    bool Load(CMainDlg* parent);
    // "確定" to start the game, "返回"; the Tag last polled when the window closed.
    Tag Run();
    void Close();
    void Draw(const SurfaceInfo& dst);
    // Row r takes lord d (0..7, restarting his animation); with send, the
    // host sends the player list and a joiner its choice.
    void SetSeatLord(int32_t row, int32_t lord, int32_t send);
    // One frame's lobby work after the poll; true (and the result) when the lobby ends.
    bool Step(Tag polled, Tag& result);

    Animation m_anim;  // "rla\m010\selking.rla": direction d is lord d
    const Sprite* m_restSprites[8] = {};
    CAnimPlayer m_players[8];
    AnimOffset m_restOffsets[8] = {};
    CMainDlg* m_pParent = nullptr;
    CMenuScreen m_screen;
    CStagePanel m_stagePanel;
    std::string m_strLocalAddress;
    uint32_t m_dwFlipTick = 0;
};

// The lord widget of lord d: "wa00".."wa07".
constexpr Tag LordWidgetTag(int32_t lord) { return NumberedTag("wa00"_tag, lord); }
