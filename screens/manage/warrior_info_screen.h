// The warrior information screen: a list of warriors on four pages with
// sortable columns. Its owners (holdings, shops, the game's choosers, the
// battle pickers) keep it on their stack and step and draw it inside their
// own loops; the game's computer players use it unseen as a sorter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/tag.h"
#include "engine/menu_screen.h"
#include "engine/surface.h"

class CMainDlg;
class CGame;
class CWarrior;
class CItemRecord;

// List modes of FillList.
enum WarriorListMode : int32_t {
    kListIdle = 0,          // the lord's warriors without a post (key 8: every warrior)
    kListAll = 1,           // all the lord's warriors, the lord excluded
    kListLordAndAll = 2,    // the lord, then mode 1
    kListLordAndIdle = 3,   // the lord, then mode 0
    kListOtherLords = 4,    // the lords of the other players still in the game
    kListFree = 5,          // free warriors taking part in the stage
    kListPosted = 6,        // the lord's warriors holding a post
    kListAllAgain = 7,      // as mode 1
    kListPromotable = 8,    // the lord's warriors (lord included) whose title is below their level
};

// The key of FillList that stands for every warrior.
inline constexpr int32_t kEveryWarriorKey = 8;

class CWarriorInfoScreen {
public:
    CWarriorInfoScreen() = default;
    virtual ~CWarriorInfoScreen() = default;
    CWarriorInfoScreen(const CWarriorInfoScreen&) = delete;
    CWarriorInfoScreen& operator=(const CWarriorInfoScreen&) = delete;

    // Binds the dialog and the game (the dialog's own game unless one is
    // given), resets the first row and the lord tab, and saves and resets the
    // three page globals (page 0, column "項00", ascending).
    void Begin(CMainDlg* dlg, CGame* game = nullptr);
    // Empties the list and puts the saved page globals back.
    void End();
    // Begin, then loads the three screen files with their origins at 0; the
    // player -1 means the game's current player.
    void Init(CMainDlg* dlg, int32_t player, CGame* game = nullptr);
    // End, then unloads the three screen files.
    void Free();

    // Refills the list for a lord id (8: every warrior) by a list mode, then
    // sets the scroll bar (enabled with one position per row past the sixth).
    void FillList(int32_t key, int32_t mode);
    // Refills the list with the staff of the board place at a cell.
    void FillListFromPlace(int32_t x, int32_t y);
    // Sorts the list by an attribute key and takes the warrior at a rank
    // (1 the first; 0 a random one, one draw of the game's generator; a
    // negative rank counts from the low end); null past the list.
    CWarrior* PickRanked(Tag key, int32_t rank);

    // Shows the lord and warriors of player i on the lord tabs (nothing
    // unless i is a player of the game).
    void SelectLord(int32_t player);

    // One input step of the screen's player: the warrior whose row was
    // clicked, or null (at once for an empty list). The item in hand, when
    // given, can be used on a row and moved to and from the equipment slots;
    // in dismiss mode a row click first offers to dismiss the warrior. A
    // computer player answers with the first listed warrior.
    CWarrior* Run(CItemRecord* item, uint8_t dismissMode);
    CWarrior* RunWithMode(CItemRecord* item, uint8_t dismissMode);
    // One input step of the battle pickers: the local mouse only, no item, no dismissal.
    CWarrior* RunForPicker();
    // Draws the frame, the lord tabs when one is set, and the current page.
    void DrawFrame(const SurfaceInfo& dst);

    // Adds dx to the x origin of the three screens (owners slide it in and out).
    void MoveOrigins(int32_t dx);

    int32_t m_bClose = 0;
    int32_t m_nPlayer = 0;
    int32_t m_nSavedPage = 0;
    Tag m_savedColumn = 0;
    int32_t m_nSavedDescending = 0;
    uint8_t m_bDismissMode = 0;
    CMainDlg* m_pMainDlg = nullptr;
    CGame* m_pGame = nullptr;
    CMenuScreen m_frameScreen;  // "menu\m140\m140.menu"
    CMenuScreen m_basicPage;    // "menu\m140\m141.menu"
    CMenuScreen m_otherPages;   // "menu\m140\m142.menu"
    std::vector<CWarrior*> m_list;
    int32_t m_nFirstRow = 0;
    int32_t m_nLordTab = -1;

private:
    void SetScrollRange(int32_t range);
    CWarrior* ListLord(int32_t key) const;

    // --- input (warrior_info_input.cpp) ---
    Tag ControlKind(int32_t player) const;
    // One frame's widget of a screen, for the screen's player (picker: the local mouse only).
    Tag TakeInput(CMenuScreen& screen, int32_t screenKey, bool picker);
    CWarrior* Step(CItemRecord* item, bool picker);
    CWarrior* RunBasicPage(CMenuScreen& screen, int32_t currentPlayer, CItemRecord* item, bool picker);
    CWarrior* RunAttributePage(CMenuScreen& screen, CItemRecord* item, bool picker);
    CWarrior* RunExperiencePage(CMenuScreen& screen, CItemRecord* item, bool picker);
    CWarrior* RunFormationPage(CMenuScreen& screen, CItemRecord* item, bool picker);
    CWarrior* RunOtherPage(int32_t page, int32_t screenKey, CMenuScreen& screen, CItemRecord* item, bool picker);
    // A sort header: new column, flipped direction, the whole list sorted.
    void SortByHeader(Tag header, int32_t headerCount);
    // The rows: dismissal offer and item use on the clicked row, then its warrior.
    bool ClickedRow(Tag widget, int32_t& index) const;
    CWarrior* ClickRow(int32_t index, CItemRecord* item, bool smithToo);
    // The dismissal box for a warrior; true when he was dismissed.
    bool OfferDismissal(CWarrior& warrior);
    void EquipmentSlotStep(Tag widget, int32_t currentPlayer, CItemRecord* item);

    // --- drawing (warrior_info_draw.cpp) ---
    void DrawPage(const SurfaceInfo& dst);
    void DrawBasicPage(const SurfaceInfo& dst, int32_t currentPlayer);
    void DrawAttributePage(const SurfaceInfo& dst);
    void DrawExperiencePage(const SurfaceInfo& dst);
    void DrawFormationPage(const SurfaceInfo& dst);
    void DrawOtherPage(const SurfaceInfo& dst, int32_t page);
    // The portrait of a hovered row and the total experience line; then the page's screen.
    void DrawHoveredWarrior(const SurfaceInfo& dst, CMenuScreen& page);
};

// Screen keys of the relayed input: the frame and pages 0..3.
inline constexpr int32_t kInfoFrameKey = 140;
inline constexpr int32_t kInfoPageKeys[4] = {141, 151, 142, 142};

// An item description with every "||" made a line break (CR LF).
std::string WithLineBreaks(std::string text);
