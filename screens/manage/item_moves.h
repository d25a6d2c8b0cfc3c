// The moves of the item in hand: between the hand and a warrior's equipment
// slot, onto a warrior's row, and between the hand and a bag slot. Records
// only, no screen: the warrior information screen and the item bag panel
// call these on the widget that fired.
#pragma once

#include <cstdint>

class CItemRecord;
class CWarrior;

// What a click on an equipment slot (kEquipWeapon, kEquipArmour, kEquipBow)
// does with the item in hand: take the slot's item, put or swap a fitting
// item, or repair the weapon or bow with a smith's item, which is used up.
// Anything else changes nothing. True when a record changed.
bool ClickEquipmentSlot(CItemRecord& slot, int32_t slotKind, CItemRecord& held);

// The kinds the item in hand must have to be used on a row: pills, lessons
// and services; on the attribute, experience and formation pages also the
// smith's items.
bool IsRowUseKind(const CItemRecord& item, bool smithToo);
// Uses the held item on the warrior (AddByKey with its key and amount) when
// its kind is one the row takes; the item is then no longer held. True when used.
bool UseItemOnWarrior(CWarrior& warrior, CItemRecord& held, bool smithToo);

// What a click on a bag slot does with the item in hand: swap, repair a
// weapon or bow in the bag with a smith's item (used up), take the item out,
// or store the held item in an empty slot. Smith's items never go into the
// bag. True when a record changed.
bool ClickBagSlot(CItemRecord& bagItem, CItemRecord& held);

// Repairs: current durability + amount, capped at the item's maximum.
void RepairItem(CItemRecord& item, int32_t amount);
