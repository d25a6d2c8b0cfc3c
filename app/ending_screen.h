// The ending of a won story chapter: typed scenes of the lord's story, the
// chapter's results stage by stage and in total, six award pages naming the
// lord's best warriors, a roll of all his warriors and a closing picture. The
// player only watches; a key or button cuts each wait short.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "base/tag.h"
#include "engine/animation.h"
#include "engine/markup.h"
#include "engine/sprite.h"
#include "engine/surface.h"

class CMainDlg;
class CMenuScreen;
class CWarrior;

struct EndingLine {
    int32_t m_nValue = 0;  // read, not used
    std::string m_strPrefix;  // mark-up put before the typed text
    std::string m_strText;
};

inline constexpr int32_t kEndingLines = 8;

class CEndingScreen {
public:
    CEndingScreen() = default;
    virtual ~CEndingScreen() = default;
    CEndingScreen(const CEndingScreen&) = delete;
    CEndingScreen& operator=(const CEndingScreen&) = delete;

    void Load(CMainDlg* mainDlg);
    void PlayScenes();
    void Unload();
    // "rlc\break\end\end%i.csc" of the lord into the lines.
    void ReadEndScript();
    void ParseEndScript(std::span<const uint8_t> data);
    void LoadScene(std::string_view fileName);
    void DrawSceneSprite(const SurfaceInfo& dst, Tag id, int32_t x, int32_t y);
    void DrawSceneAnimation(const SurfaceInfo& dst);
    void TypeLine(int32_t k);

    // The lord of player 0, 0..7.
    int32_t LordNumber() const;
    // The award winner among the lord's warriors: the first in id order with
    // the greatest value (above -1); -1 when he has none.
    static int32_t FindAwardWinner(int32_t lord, int32_t (*value)(const CWarrior&));

    CAnimPlayer m_player;
    Animation m_anim;
    CMarkupText m_text;
    EndingLine m_lines[kEndingLines];
    CImageSet m_scene;
    CMainDlg* m_pMainDlg = nullptr;

private:
    void TypedScene(std::string_view file, int32_t line, bool portrait);
    void DrawFrameAndWinner(const SurfaceInfo& dst, const CMenuScreen& screen, const Sprite* frame, int32_t warrior);
    Tag m_portrait = 0;
};
