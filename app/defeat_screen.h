// The defeat scene of the local player's lord: his defeat animation once over
// a background, then the defeat picture over the animation's second action
// until a key is pressed. The caller ends the game afterwards.
#pragma once

#include <cstdint>
#include <string>

#include "engine/animation.h"
#include "engine/sprite.h"
#include "engine/surface.h"

class CMainDlg;

class CDefeatScreen {
public:
    CDefeatScreen() = default;
    virtual ~CDefeatScreen() = default;
    CDefeatScreen(const CDefeatScreen&) = delete;
    CDefeatScreen& operator=(const CDefeatScreen&) = delete;

    void Load(CMainDlg* mainDlg);
    void Run();
    void Close();
    void DrawFrame(const SurfaceInfo& info);

    // "wa00" .. "wa07" of a lord: the file names of his scene.
    static std::string SceneName(int32_t lordId);

    CAnimPlayer m_player;
    Animation m_anim;
    CImageSet m_pictures;
    CMainDlg* m_pParent = nullptr;
};
