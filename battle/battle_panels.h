// What the duel and army battle screens share: the warrior panel of a battle
// slot, the growth a fight gives, and whether a fight is drawn.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>

#include "base/tag.h"
#include "engine/surface.h"

class CGame;
class CMainDlg;
class CMenuScreen;
class CPlayer;
struct Place;

// Battle slot panel vocabulary ("menu\m760.menu").
inline constexpr Tag kPanelWarrior = "武將"_tag;
inline constexpr Tag kPanelLordName = "主名"_tag;
inline constexpr Tag kPanelTitle = "官階"_tag;
inline constexpr Tag kPanelStats = "資料"_tag;
inline constexpr Tag kPanelPortrait = "位00"_tag;
inline constexpr Tag kPanelLife = "生00"_tag;
inline constexpr Tag kRightPanelBackground = "右方"_tag;
inline constexpr Tag kConfirm = "確定"_tag;

// The panel's four warrior labels (owner lord, name, title, effective
// martial/defence/archery/intellect); all emptied without a warrior.
void FillWarriorPanel(CGame& game, CMenuScreen& panel, int32_t warriorId);
// The portrait anchored on "位00" and the life bar "生00" cut to life / 200,
// both moved by the panel's origin.
void DrawPanelWarrior(const SurfaceInfo& dst, CMenuScreen& panel, int32_t warriorId);
// An order or formation icon at the top-left of a panel widget.
void DrawPanelIcon(const SurfaceInfo& dst, CMenuScreen& panel, Tag widget, Tag icon);
// Experience and fatigue of a fight (growth row 2): amounts drawn only for a
// range other than 0. Nothing for an empty slot.
void AddFightGrowth(CGame& game, int32_t warriorId);
// A fight is drawn in a network game, with a local person taking part, or
// when the options show fights between computer players.
int32_t IsFightShown(int32_t humanSide);
// Print Screen saves the back buffer as "cap<tick>.bmp".
void SaveScreenOnPrintKey(const SurfaceInfo& dst);
// The place of the board at the current player's piece, or null.
Place* PlaceAtCurrentPlayer(CGame& game);
// The player whose lord owns a place (owner code = lord id + 1), or null.
CPlayer* OwnerOfPlace(CGame& game, const Place* place);
// Initialises a screen with the program's surface, sounds and fonts and loads a file.
void LoadBattleScreen(CMenuScreen& screen, CMainDlg* dlg, std::string_view path);
// The side this machine's person plays: 0 when he is one of the defenders,
// 1 when he moves, else -1. For a side, the input controller becomes "自己".
int32_t LocalPersonSide(CGame& game, std::initializer_list<const CPlayer*> defenders);
// A menu of widgets over the (darkened) back buffer, its origin moved to an
// anchor's top-left: the index of the widget activated, or -1 when another
// one was or the window closed first.
int32_t RunPickMenu(CMainDlg* dlg, std::string_view path, int32_t x, int32_t y, std::span<const Tag> widgets,
                    const std::function<void(CMenuScreen&)>& prepare = {});
// Whether a warrior is in a lord's list (a list mode) or in the staff of the
// place at a cell: what a side may field.
bool LordListHolds(CGame& game, int32_t lordId, int32_t mode, int32_t warriorId);
bool PlaceListHolds(CGame& game, int32_t x, int32_t y, int32_t warriorId);
