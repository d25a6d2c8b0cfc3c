// The panel of the choice phase: the acting player's two dice and five gold
// (move) cards, the locks of the cards, and the stratagem button. The panel
// keeps no game state of its own: it reads and writes the players' dice and
// cards in the game object.
#pragma once

#include <cstdint>

#include "base/tag.h"
#include "engine/menu_screen.h"

class CGame;
class CMainDlg;
struct SurfaceInfo;

inline constexpr Tag kChoiceStratagem = "計謀"_tag;
inline constexpr Tag kChoiceRefresh = "放01"_tag;
inline constexpr Tag kChoiceRefreshStratagem = "放00"_tag;
inline constexpr Tag kChoicePreview = "大位"_tag;
// The key under which the panel's widgets cross the network.
inline constexpr Tag kChoiceScreenKey = "報版"_tag;

// Hand slot i (0, 1 the dice; 2..6 the gold cards 0..4): "位00".."位06".
constexpr Tag HandSlotTag(int32_t slot) { return NumberedTag("位00"_tag, slot); }
// The lock of gold card k: "鎖00".."鎖04".
constexpr Tag CardLockTag(int32_t card) { return NumberedTag("鎖00"_tag, card); }
// The hand slot of a widget Tag, or -1.
int32_t HandSlotOf(Tag widget);

class CChoicePanel {
public:
    virtual ~CChoicePanel() = default;

    // Loads "menu\m110.menu" and refreshes the hand.
    void Load(CMainDlg* mainDlg);
    void Unload();
    // Disables the locks, enables "計謀" when a stratagem is allowed this
    // turn, and refreshes the hand.
    void RefreshHandButtons();
    // One frame's input of the acting player: the activated Tag or 0.
    Tag HandleInput();
    // Draws the panel while the acting player is this machine's player and the
    // phase is "選擇".
    void Draw(const SurfaceInfo& dst);

    CMainDlg* m_pMainDlg = nullptr;
    CMenuScreen m_screen;
    CGame* m_pGame = nullptr;

private:
    void RefreshHand();
    void EnableStratagemIfAllowed();
};
