// What the visits of shops, special fields and cities share.
#pragma once

#include <cstdint>

#include "base/tag.h"
#include "engine/surface.h"

class CGame;
class CMenuScreen;
class CPlayer;
struct Place;
struct Sprite;

// Rows of the fame table earned by the place rules.
inline constexpr int32_t kFameRowPurchase = 0;
inline constexpr int32_t kFameRowBuild = 1;
inline constexpr int32_t kFameRowRebuild = 2;
inline constexpr int32_t kFameRowUpgrade = 3;
inline constexpr int32_t kFameRowGovernor = 5;
inline constexpr int32_t kFameRowToll = 8;

// Adds (or with sign -1 takes) a fame-table row: column 1 fame, column 2 rating points.
void GainFameRow(const CGame& game, CPlayer& player, int32_t row, int32_t sign = 1);

// Every player whose lord owns a place (owner code = lord id + 1) gains the amount.
void PayOwners(CGame& game, int32_t ownerCode, int32_t amount);
// The first player in index order whose lord owns the place gains the amount.
void PayFirstOwner(CGame& game, int32_t ownerCode, int32_t amount);

// A picture anchored on a frame rectangle's bottom centre, raised by `lift`.
void DrawAnchored(const SurfaceInfo& dst, const Rect& frame, const Sprite* sprite, int32_t lift);

// One frame's choice on a visit screen of the acting player. A person here
// polls and sends what he did once per press (a fired widget or a newly
// pressed mouse button) with the screen's button state; a person elsewhere
// gets it back, the button state written into the screen. A computer gets 0.
// `buttonWasDown` carries the press state between passes.
Tag TakeVisitInput(CMenuScreen& screen, Tag control, int32_t screenKey, bool& buttonWasDown);

// After a "購買" on a visit menu: once the place is the buyer's, "購買" and
// "打工" close; otherwise the purchase failed and `failed` is set.
void NoteVisitPurchase(CMenuScreen& menu, const Place& place, int32_t buyerCode, bool& failed);
