/*
 * Moves item records between the hand, an equipment slot, a bag slot and a warrior, deciding by
 * the item's kind and by whether each side is filled. The functions that return a bool make their
 * checks before they write, so false means that nothing changed. An item counts as being in a
 * place only while its m_present is set.
 */
#include "screens/manage/item_moves.h"

#include <algorithm>
#include <string_view>

#include "base/big5.h"
#include "game/item_record.h"
#include "game/warrior.h"

namespace {

constexpr auto kWeaponKind = "武器"_b5;
constexpr auto kArmourKind = "裝備"_b5;
constexpr auto kFineArmourKind = "貴裝"_b5;
constexpr auto kBowKind = "弓箭"_b5;
constexpr auto kSmithKind = "鐵匠"_b5;

bool IsKind(const CItemRecord& item, std::string_view kind) { return item.m_kind == kind; }

bool Fits(const CItemRecord& item, int32_t slotKind)
{
    switch (slotKind) {
    case kEquipWeapon: return IsKind(item, kWeaponKind);
    case kEquipArmour: return IsKind(item, kArmourKind) || IsKind(item, kFineArmourKind);
    case kEquipBow: return IsKind(item, kBowKind);
    default: return false;
    }
}

// Hands a record over: the taker gets the whole record, the giver is emptied.
void HandOver(CItemRecord& from, CItemRecord& to)
{
    // The giver keeps its old name, kind and values; only m_present marks it empty, so test that
    // flag before reading another field.
    to = from;
    from.m_present = 0;
}

// Swaps the records (whole, present bytes included).
void Exchange(CItemRecord& a, CItemRecord& b)
{
    const CItemRecord kept = a;
    a = b;
    b = kept;
}

}  // namespace

// Wear counts upwards to the maximum: 40 of 60 plus 30 would be 70 and becomes 60.
void RepairItem(CItemRecord& item, int32_t amount)
{
    // In 64 bits: a damaged record's amount cannot wrap past the cap.
    item.m_wear = int32_t(std::min<int64_t>(int64_t(item.m_wear) + amount, item.m_maxWear));
}

bool ClickEquipmentSlot(CItemRecord& slot, int32_t slotKind, CItemRecord& held)
{
    // An empty hand takes whatever the slot holds, without a check of its kind.
    if (!held.m_present) {
        if (!slot.m_present)
            return false;
        HandOver(slot, held);
        return true;
    }
    // Must stand before the Fits test, which refuses a smith's item for every slot.
    if (IsKind(held, kSmithKind)) {
        if (!slot.m_present || slotKind == kEquipArmour)
            return false;
        RepairItem(slot, held.m_value);
        held.m_present = 0;
        return true;
    }
    if (!Fits(held, slotKind))
        return false;
    if (slot.m_present)
        Exchange(slot, held);
    else
        HandOver(held, slot);
    return true;
}

bool IsRowUseKind(const CItemRecord& item, bool smithToo)
{
    static constexpr auto kPill = "藥丸"_b5;
    static constexpr auto kStrategy = "軍機"_b5;
    static constexpr auto kInn = "客棧"_b5;
    static constexpr auto kSchool = "學堂"_b5;
    static constexpr auto kTavern = "酒店"_b5;
    static constexpr auto kDrillGround = "校場"_b5;
    static constexpr auto kHealer = "回春"_b5;
    for (std::string_view kind : {kPill.view(), kStrategy.view(), kInn.view(), kSchool.view(), kTavern.view(),
                                  kDrillGround.view(), kHealer.view()})
        if (item.m_kind == kind)
            return true;
    return smithToo && IsKind(item, kSmithKind);
}

bool UseItemOnWarrior(CWarrior& warrior, CItemRecord& held, bool smithToo)
{
    if (!held.m_present || !IsRowUseKind(held, smithToo))
        return false;
    // The item is used up whatever the added amount does to the warrior.
    warrior.AddByKey(held.m_attribute, held.m_value);
    held.m_present = 0;
    return true;
}

bool ClickBagSlot(CItemRecord& bagItem, CItemRecord& held)
{
    // The present flag is part of the test because an emptied hand still carries the kind of its
    // last item.
    const bool smith = held.m_present && IsKind(held, kSmithKind);
    if (bagItem.m_present) {
        if (!held.m_present) {
            HandOver(bagItem, held);
            return true;
        }
        if (!smith) {
            Exchange(bagItem, held);
            return true;
        }
        // A bag slot has no kind of its own, so the stored item's kind decides here, where
        // ClickEquipmentSlot goes by the slot.
        if (!IsKind(bagItem, kWeaponKind) && !IsKind(bagItem, kBowKind))
            return false;
        RepairItem(bagItem, held.m_value);
        held.m_present = 0;
        return true;
    }
    if (!held.m_present || smith)
        return false;
    HandOver(held, bagItem);
    return true;
}
