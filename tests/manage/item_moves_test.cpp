// The item in hand against equipment slots, rows and bag slots: exact records
// before and after, one table per kind of click.
#include <gtest/gtest.h>

#include <string>

#include "game/item_record.h"
#include "game/warrior.h"
#include "screens/manage/item_moves.h"

namespace {

// Feeds pairs of item records to three functions that change them in place: a click on an
// equipment slot, the use of an item on a warrior, and a click on a bag slot. Item builds the
// records, each case works on fresh copies, and Show turns the results into text to compare with
// the table. What happens depends on the kinds of the two items: they swap, one moves, a smith's
// item repairs the other and is used up, or nothing changes.
constexpr Tag kAttackBoost = "武增"_tag;

// An item of a kind: durability wear/maxWear, its price and amount.
CItemRecord Item(const char* name, std::string kind, int32_t wear, int32_t maxWear, int32_t amount = 5,
                 Tag attribute = kAttackBoost)
{
    CItemRecord item;
    item.m_present = 1;
    item.m_name = name;
    item.m_kind = std::move(kind);
    item.m_wear = wear;
    item.m_maxWear = maxWear;
    item.m_price = 100;
    item.m_value = amount;
    item.m_attribute = attribute;
    item.m_text = "text of " + std::string(name);
    return item;
}

CItemRecord None() { return CItemRecord{}; }

const std::string kWeapon = "武器"_b5, kArmour = "裝備"_b5, kFine = "貴裝"_b5, kBow = "弓箭"_b5,
                  kSmith = "鐵匠"_b5, kPill = "藥丸"_b5;

// The fields a move may change, as one comparable text.
std::string Show(const CItemRecord& item)
{
    // An absent record gives "-" whatever its other fields still hold, so the checks for an
    // emptied slot or hand rest on m_present alone.
    if (!item.m_present)
        return "-";
    // Kind, amount and attribute are not part of the text, so the items in a table are told apart
    // by their names.
    return item.m_name + " " + std::to_string(item.m_wear) + "/" + std::to_string(item.m_maxWear) + " " +
           std::to_string(item.m_price) + " " + item.m_text;
}

}  // namespace

TEST(EquipmentSlots, EachClickOfTheSlotTable)
{
    struct Case {
        const char* what;
        int32_t slotKind;
        CItemRecord slot, held;
        std::string slotAfter, heldAfter;
        bool changed;
    };
    // The sword and the bow cover both outcomes of a repair by 10: 25 + 10 = 35 is cut to the
    // maximum 30, while 1 + 10 = 11 stays below 50. The mail has -1/-1 and must come through a
    // smith's click unchanged.
    const CItemRecord sword = Item("sword", kWeapon, 25, 30), axe = Item("axe", kWeapon, 7, 9);
    const CItemRecord mail = Item("mail", kArmour, -1, -1), seal = Item("seal", kFine, 3, 4);
    const CItemRecord bow = Item("bow", kBow, 1, 50), crossbow = Item("crossbow", kBow, 40, 40);
    const CItemRecord smith = Item("smith", kSmith, 0, 0, 10);
    // The slot kind decides what fits: weapons, bows, or armour of either the plain or the fine
    // kind. A misfit leaves both records as they were and returns false, even when the slot is
    // filled and a swap would be possible. A repair keeps the price and the text and empties the
    // hand.
    const Case cases[] = {
        {"take the weapon", kEquipWeapon, sword, None(), "-", Show(sword), true},
        {"put a weapon in", kEquipWeapon, None(), axe, Show(axe), "-", true},
        {"swap weapons", kEquipWeapon, sword, axe, Show(axe), Show(sword), true},
        {"repair 25/30 + 10", kEquipWeapon, sword, smith, "sword 30/30 100 text of sword", "-", true},
        {"repair a bow", kEquipBow, bow, smith, "bow 11/50 100 text of bow", "-", true},
        {"no repair of armour", kEquipArmour, mail, smith, Show(mail), Show(smith), false},
        {"smith on an empty slot", kEquipWeapon, None(), smith, "-", Show(smith), false},
        {"weapon over armour", kEquipArmour, mail, axe, Show(mail), Show(axe), false},
        {"armour over a bow", kEquipBow, bow, seal, Show(bow), Show(seal), false},
        {"fine armour into armour", kEquipArmour, mail, seal, Show(seal), Show(mail), true},
        {"bow swap keeps the old bow held", kEquipBow, bow, crossbow, Show(crossbow), Show(bow), true},
        {"empty hand, empty slot", kEquipWeapon, None(), None(), "-", "-", false},
        {"a pill fits no slot", kEquipWeapon, sword, Item("pill", kPill, 0, 0), Show(sword), "pill 0/0 100 text of pill",
         false},
    };
    for (const Case& c : cases) {
        // The call changes both records by reference, so it gets copies and the shared items above
        // stay intact for the other cases.
        CItemRecord slot = c.slot, held = c.held;
        EXPECT_EQ(ClickEquipmentSlot(slot, c.slotKind, held), c.changed) << c.what;
        EXPECT_EQ(Show(slot), c.slotAfter) << c.what;
        EXPECT_EQ(Show(held), c.heldAfter) << c.what;
    }
}

TEST(EquipmentSlots, FlagByteTwoStaysWithItsRecord)
{
    CItemRecord slot = Item("sword", kWeapon, 1, 2), held = Item("axe", kWeapon, 3, 4);
    // The axe moves into the slot but the 7 stays where it was and the sword reaches the hand with
    // 0, so an equipment swap must not assign the whole record. Show leaves this field out, hence
    // the separate test.
    slot.m_unusedFlag = 7;
    ClickEquipmentSlot(slot, kEquipWeapon, held);
    EXPECT_EQ(slot.m_name, "axe");
    EXPECT_EQ(slot.m_unusedFlag, 7);
    EXPECT_EQ(held.m_unusedFlag, 0);
}

TEST(RowItemUse, PillsLessonsAndTheSmith)
{
    struct Case {
        const char* what;
        CItemRecord held;
        bool smithToo;
        bool used;
        int32_t life;
    };
    // Being used up and having an effect are separate: an unknown key, or a smith's item when
    // smithToo is true, is consumed with life still at 180. The kind is what bars the sword, since
    // its attribute is the same life key as the pill's. For the pill, 180 + 40 = 220 is cut to
    // 200.
    const Case cases[] = {
        {"a life pill caps at 200", Item("pill", kPill, 0, 0, 40, "生命"_tag), false, true, 200},
        {"a smith's item on the basic page", Item("smith", kSmith, 0, 0, 10, "武增"_tag), false, false, 180},
        {"a smith's item elsewhere: used up, no effect", Item("smith", kSmith, 0, 0, 10, "    "_tag), true, true, 180},
        {"a weapon is no row item", Item("sword", kWeapon, 1, 1, 10, "生命"_tag), true, false, 180},
        {"an unknown key is used up", Item("pill", "回春"_b5, 0, 0, 10, "XXXX"_tag), false, true, 180},
        {"nothing held", None(), true, false, 180},
    };
    for (const Case& c : cases) {
        CWarrior w;
        w.m_nLife = 180;
        CItemRecord held = c.held;
        EXPECT_EQ(UseItemOnWarrior(w, held, c.smithToo), c.used) << c.what;
        EXPECT_EQ(w.m_nLife, c.life) << c.what;
        // The hand must be empty after a use or if it held nothing to begin with; a refused item
        // stays in it.
        EXPECT_EQ(held.m_present, c.used || !c.held.m_present ? 0 : 1) << c.what;
    }
}

TEST(BagSlots, EachRowOfTheBagTable)
{
    struct Case {
        const char* what;
        CItemRecord bag, held;
        std::string bagAfter, heldAfter;
    };
    const CItemRecord sword = Item("sword", kWeapon, 25, 30), pill = Item("pill", kPill, 0, 0);
    const CItemRecord bow = Item("bow", kBow, 45, 50), mail = Item("mail", kArmour, -1, -1);
    const CItemRecord smith = Item("smith", kSmith, 0, 0, 10);
    // A bag slot takes any of these kinds except the smith's item, so a pill and a sword swap
    // freely here. The smith's item repairs a weapon or a bow, where 45 + 10 = 55 is cut to 50,
    // and otherwise stays in hand, over an empty slot as well.
    const Case cases[] = {
        {"swap whole records", sword, pill, Show(pill), Show(sword)},
        {"repair a weapon", sword, smith, "sword 30/30 100 text of sword", "-"},
        {"repair a bow", bow, smith, "bow 50/50 100 text of bow", "-"},
        {"smith over armour stays held", mail, smith, Show(mail), Show(smith)},
        {"smith over a pill stays held", pill, smith, Show(pill), Show(smith)},
        {"take out", sword, None(), "-", Show(sword)},
        {"store", None(), pill, Show(pill), "-"},
        {"a smith's item is never stored", None(), smith, "-", Show(smith)},
        {"empty on empty", None(), None(), "-", "-"},
    };
    for (const Case& c : cases) {
        CItemRecord bag = c.bag, held = c.held;
        ClickBagSlot(bag, held);
        EXPECT_EQ(Show(bag), c.bagAfter) << c.what;
        EXPECT_EQ(Show(held), c.heldAfter) << c.what;
    }
}
