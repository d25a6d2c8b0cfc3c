// A warrior record and the global table of 200 (ids 0..7 are the lords).
#pragma once

#include <cstdint>
#include <string>

#include "base/tag.h"
#include "game/item_record.h"
#include "game/place.h"

class CPlayer;

// The nine attributes, in the fixed order of every table and key list.
enum WarriorAttribute : int32_t {
    kMartial = 0,   // 武藝
    kDefense,       // 防禦
    kArchery,       // 箭術
    kIntellect,     // 才智
    kLeadership,    // 統率
    kPolitics,      // 政治
    kCommerce,      // 商業
    kCharm,         // 魅力
    kSpirit,        // 鬥志
    kAttributeCount
};

inline constexpr int32_t kWarriorCount = 200;
inline constexpr int32_t kFormationCount = 7;
inline constexpr int32_t kRecordCount = 6;
inline constexpr int32_t kEquipSlots = 3;
inline constexpr int32_t kMaxLevel = 8;
inline constexpr int32_t kMaxLife = 200;
inline constexpr int32_t kMaxFatigue = 100;

// Equipment slots.
enum : int32_t { kEquipWeapon = 0, kEquipArmour = 1, kEquipBow = 2 };

// Tag keys of the attribute fields, in attribute order.
inline constexpr Tag kBaseKeys[kAttributeCount] = {
    "武藝"_tag, "防禦"_tag, "箭術"_tag, "才智"_tag, "統率"_tag, "政治"_tag, "商業"_tag, "魅力"_tag, "鬥志"_tag};
inline constexpr Tag kIncrementKeys[kAttributeCount] = {
    "武增"_tag, "防增"_tag, "箭增"_tag, "才增"_tag, "統增"_tag, "政增"_tag, "商增"_tag, "魅增"_tag, "鬥增"_tag};
inline constexpr Tag kExpKeys[kAttributeCount] = {
    "武經"_tag, "防經"_tag, "箭經"_tag, "才經"_tag, "統經"_tag, "政經"_tag, "商經"_tag, "魅經"_tag, "鬥經"_tag};
inline constexpr Tag kEffectiveKeys[kAttributeCount] = {
    "武目"_tag, "防目"_tag, "箭目"_tag, "才目"_tag, "統目"_tag, "政目"_tag, "商目"_tag, "魅目"_tag, "鬥目"_tag};
// The six record counters: duel wins, losses, draws; battle wins, losses, draws.
inline constexpr Tag kRecordKeys[kRecordCount] = {
    "單勝"_tag, "單敗"_tag, "單和"_tag, "作勝"_tag, "作敗"_tag, "作和"_tag};
// The name of the attribute an experience key (武經..鬥經) trains; empty for any other Tag.
std::string GetAttributeNameOfExpKey(Tag expKey);

inline constexpr Tag kKeyName = "武將"_tag;
inline constexpr Tag kKeyTotalExp = "總經"_tag;
inline constexpr Tag kKeySalary = "武薪"_tag;
inline constexpr Tag kKeyLife = "生命"_tag;
inline constexpr Tag kKeyFatigue = "疲勞"_tag;

// A field named by a Tag key: either a number or the name text, never both,
// so a text field can never be written as a number. Both null: no such key.
struct WarriorField {
    int32_t* number = nullptr;
    std::string* text = nullptr;
    explicit operator bool() const { return number || text; }
};

class CWarrior {
public:
    virtual ~CWarrior() = default;

    // Effective attributes: equipment bonus + increment + base.
    int32_t GetAttribute(int32_t attribute) const;
    int32_t GetMartial() const { return GetAttribute(kMartial); }
    int32_t GetDefense() const { return GetAttribute(kDefense); }
    int32_t GetArchery() const { return GetAttribute(kArchery); }
    int32_t GetIntellect() const { return GetAttribute(kIntellect); }
    int32_t GetLeadership() const { return GetAttribute(kLeadership); }
    int32_t GetPolitics() const { return GetAttribute(kPolitics); }
    int32_t GetCommerce() const { return GetAttribute(kCommerce); }
    int32_t GetCharm() const { return GetAttribute(kCharm); }
    int32_t GetSpirit() const { return GetAttribute(kSpirit); }

    // Bonus of the three equipment slots to the attribute of an increment Tag.
    int32_t GetEquipmentBonus(Tag incrementKey) const;

    // Adds to one experience counter; a counter leaving 0..99 rolls over once
    // into the attribute's increment.
    void AddExp(int32_t attribute, int32_t amount);
    void AddMartialExp(int32_t amount) { AddExp(kMartial, amount); }
    void AddDefenseExp(int32_t amount) { AddExp(kDefense, amount); }
    void AddArcheryExp(int32_t amount) { AddExp(kArchery, amount); }
    void AddIntellectExp(int32_t amount) { AddExp(kIntellect, amount); }
    void AddLeadershipExp(int32_t amount) { AddExp(kLeadership, amount); }
    void AddPoliticsExp(int32_t amount) { AddExp(kPolitics, amount); }
    void AddCommerceExp(int32_t amount) { AddExp(kCommerce, amount); }
    void AddCharmExp(int32_t amount) { AddExp(kCharm, amount); }
    void AddSpiritExp(int32_t amount) { AddExp(kSpirit, amount); }

    // Adds to the experience toward the next level; at most one level a call.
    void AddTotalExp(int32_t amount);

    // The field a Tag names. Effective attributes (武目..鬥目) and the salary
    // (武薪) are computed into scratch cells shared by all warriors, valid until
    // the next call with the same Tag.
    WarriorField GetFieldByKey(Tag key);
    // Adds to the field a Tag names, then keeps life at most 200 and fatigue in
    // 0..100 whatever the Tag. Base attributes and records cannot be changed.
    void AddByKey(Tag key, int32_t amount);

    // 0 no post, 2 posted in a city, 1 posted in any other place.
    int32_t GetPostKind() const;
    int32_t GetSalary() const;
    int32_t GetConditionFactor() const;
    int32_t GetBattleScore() const;
    int32_t GetDuelScore() const;
    int32_t GetHirePrice(const CPlayer* hirer, uint8_t halve) const;
    bool IsLord() const { return m_nOwner == m_nId; }

    // Takes him out of his post and gives him a new owner (-1 = none).
    void LeavePost(int32_t newOwner);
    // Dismisses him: out of his post, no owner (a lord stays his own), full life.
    void Release();
    // Readies the record for a new game.
    void ResetForStage();

    std::string m_strName;
    Tag m_portrait = 0;
    int32_t m_nId = 0;
    int32_t m_nColumn3 = 0;  // the warrior table's fourth column, kept and saved
    int32_t m_base[kAttributeCount] = {};
    int32_t m_exp[kAttributeCount] = {};
    int32_t m_nTotalExp = 0;
    int32_t m_inc[kAttributeCount] = {};
    int32_t m_formations[kFormationCount] = {};
    Tag m_originLord = 0;
    int32_t m_nTitle = 0;
    int32_t m_nLevel = 0;
    int32_t m_nLife = 0;
    int32_t m_nFatigue = 0;
    int32_t m_record[kRecordCount] = {};
    int32_t m_bAvailable = 0;
    int32_t m_nOwner = 0;
    CItemRecord m_equip[kEquipSlots];
    Tag m_volunteerKinds[3] = {};
    PlaceRef m_pPost;  // by index: the place array is rebuilt by map loads
};

extern CWarrior g_warriors[kWarriorCount];

// The warrior with an id read from a file or a message; null outside 0..199.
inline CWarrior* FindWarrior(int32_t id)
{
    return id >= 0 && id < kWarriorCount ? &g_warriors[id] : nullptr;
}
// The lord an owner code (lord id + 1) names; null for 0 and any code beyond the table.
inline CWarrior* FindOwnerLord(int32_t ownerCode)
{
    return ownerCode > 0 ? FindWarrior(ownerCode - 1) : nullptr;
}

// --- sorting of warrior lists ---------------------------------------------------

// Sort key of the warrior lists: the column Tag "項00".."項09" on an info page
// 0..4 (page 4 is the computer's choice: battle and duel scores), and the
// direction. Shared with the warrior information screen, which saves and
// restores them around its use.
extern Tag g_warriorSortColumn;
extern int32_t g_infoPage;
extern int32_t g_warriorSortDescending;

// Three-way comparison by the current sort key: < 0 when a goes first, > 0
// when b goes first, 0 when their keys are equal (a stable sort then keeps
// the list order). Unknown columns and pages compare equal.
int32_t CompareWarriors(const CWarrior* const* a, const CWarrior* const* b);
// Stable sort of a list of warriors by the current sort key.
void SortWarriors(CWarrior** first, CWarrior** last);
