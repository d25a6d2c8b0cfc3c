#include "game/warrior.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "base/big5.h"
#include "base/sort.h"
#include "game/board.h"
#include "game/data_tables.h"
#include "game/economy.h"
#include "game/lord_codes.h"
#include "game/player.h"

CWarrior g_warriors[kWarriorCount];

Tag g_warriorSortColumn = "項00"_tag;
int32_t g_infoPage = 0;
int32_t g_warriorSortDescending = 0;

namespace {

// Scratch cells behind the computed keys, shared by all warriors.
int32_t s_effectiveCells[kAttributeCount];
int32_t s_salaryCell;

// Index of a key in one of the attribute key lists, or -1.
int32_t KeyIndex(const Tag (&keys)[kAttributeCount], Tag key)
{
    const Tag* found = std::find(std::begin(keys), std::end(keys), key);
    return found == std::end(keys) ? -1 : int32_t(found - std::begin(keys));
}

// A weapon or bow gives its bonus scaled by its wear; armour gives it whole.
int32_t SlotBonus(const CItemRecord& slot, Tag key, bool wears)
{
    if (!slot.m_present || slot.m_attribute != key)
        return 0;
    if (!wears)
        return slot.m_value;
    if (slot.m_maxWear <= 0)
        return 0;
    return slot.m_value * slot.m_wear / slot.m_maxWear;
}

}  // namespace

// --- attributes and experience --------------------------------------------------

int32_t CWarrior::GetAttribute(int32_t attribute) const
{
    return GetEquipmentBonus(kIncrementKeys[attribute]) + m_inc[attribute] + m_base[attribute];
}

int32_t CWarrior::GetEquipmentBonus(Tag incrementKey) const
{
    int32_t bonus = 0;
    bonus += SlotBonus(m_equip[kEquipWeapon], incrementKey, true);
    bonus += SlotBonus(m_equip[kEquipBow], incrementKey, true);
    bonus += SlotBonus(m_equip[kEquipArmour], incrementKey, false);
    return bonus;
}

void CWarrior::AddExp(int32_t attribute, int32_t amount)
{
    int32_t& counter = m_exp[attribute];
    counter += amount;
    if (amount >= 0 && counter >= 100) {
        ++m_inc[attribute];
        counter -= 100;
    } else if (amount < 0 && counter < 0) {
        --m_inc[attribute];
        counter += 100;
    }
}

void CWarrior::AddTotalExp(int32_t amount)
{
    // A level from a file outside 0..8 has no table row: it is brought back
    // into range and the experience toward the next level starts again.
    if (m_nLevel > kMaxLevel || m_nLevel < 0) {
        m_nLevel = std::clamp(m_nLevel, 0, kMaxLevel);
        m_nTotalExp = 0;
        return;
    }
    int32_t need = g_levelTable[m_nLevel].m_nExpNeeded;
    if (need == -1 || need == 999)
        return;
    m_nTotalExp += amount;
    if (m_nTotalExp > need) {
        m_nTotalExp -= need;
        ++m_nLevel;
    }
}

// --- fields by key ----------------------------------------------------------------

WarriorField CWarrior::GetFieldByKey(Tag key)
{
    if (key == kKeyName)
        return {nullptr, &m_strName};
    if (int32_t k = KeyIndex(kBaseKeys, key); k >= 0)
        return {&m_base[k], nullptr};
    if (int32_t k = KeyIndex(kIncrementKeys, key); k >= 0)
        return {&m_inc[k], nullptr};
    if (int32_t k = KeyIndex(kExpKeys, key); k >= 0)
        return {&m_exp[k], nullptr};
    if (key == kKeyTotalExp)
        return {&m_nTotalExp, nullptr};
    if (int32_t k = KeyIndex(kEffectiveKeys, key); k >= 0) {
        s_effectiveCells[k] = GetAttribute(k);
        return {&s_effectiveCells[k], nullptr};
    }
    if (key == kKeySalary) {
        s_salaryCell = GetSalary();
        return {&s_salaryCell, nullptr};
    }
    if (key == kKeyLife)
        return {&m_nLife, nullptr};
    if (key == kKeyFatigue)
        return {&m_nFatigue, nullptr};
    const Tag* record = std::find(std::begin(kRecordKeys), std::end(kRecordKeys), key);
    if (record != std::end(kRecordKeys))
        return {&m_record[record - std::begin(kRecordKeys)], nullptr};
    return {};
}

void CWarrior::AddByKey(Tag key, int32_t amount)
{
    if (int32_t k = KeyIndex(kExpKeys, key); k >= 0)
        AddExp(k, amount);
    if (key == kKeyTotalExp)
        AddTotalExp(amount);
    if (int32_t k = KeyIndex(kIncrementKeys, key); k >= 0)
        m_inc[k] += amount;
    if (key == kKeyLife)
        m_nLife += amount;
    m_nLife = std::min(m_nLife, kMaxLife);
    if (key == kKeyFatigue)
        m_nFatigue += amount;
    m_nFatigue = std::clamp(m_nFatigue, 0, kMaxFatigue);
}

// --- post, pay and scores -----------------------------------------------------------

int32_t CWarrior::GetPostKind() const
{
    if (!m_pPost || m_pPost->kind == 0)
        return 0;
    return m_pPost->kind == kPlaceCity ? 2 : 1;
}

int32_t CWarrior::GetSalary() const
{
    return (GetPostKind() + m_nTitle + 1) * 10;
}

int32_t CWarrior::GetConditionFactor() const
{
    return FatigueFactor(m_nFatigue);
}

int32_t CWarrior::GetBattleScore() const
{
    int32_t score = 3 * m_nTitle + GetLeadership() * 30 / 100 + GetConditionFactor() * 30 / 100 +
                    GetMartial() * 10 / 100 + m_nLife;
    return IsLord() ? score - 100 : score;
}

int32_t CWarrior::GetDuelScore() const
{
    int32_t score = GetMartial() * 35 / 100 + GetConditionFactor() * 35 / 100 + GetSpirit() * 30 / 100 +
                    3 * m_nLife;
    return IsLord() ? score - 100 : score;
}

int32_t CWarrior::GetHirePrice(const CPlayer* hirer, uint8_t halve) const
{
    int32_t worth = (3 * GetMartial() + 2 * GetIntellect() + 2 * GetLeadership() + GetDefense() +
                     GetArchery() + GetPolitics() + GetCommerce() + GetCharm()) /
                    6;
    int32_t known = int32_t(std::count_if(std::begin(m_formations), std::end(m_formations),
                                          [](int32_t flag) { return flag != 0; }));
    // A player without a lord holds nothing, and everyone is a stranger to him.
    int32_t lordId = hirer && hirer->m_pLord ? hirer->m_pLord->m_nId : -1;
    int32_t holdings = lordId >= 0 ? 2 * CountCitiesOfLord(lordId) + CountShopsOfLord(lordId) : 0;
    int32_t stranger = lordId >= 0 && LordIdFromCode(m_originLord) == lordId ? 1 : 4;
    int32_t price = (worth + 2 * (known + m_nLevel) + 22) * (holdings / 2 + 50) * stranger / 10;
    return halve ? price / 2 : price;
}

// --- post changes -------------------------------------------------------------------

void CWarrior::LeavePost(int32_t newOwner)
{
    int32_t postKind = GetPostKind();
    if (postKind == 2) {
        Place& city = *m_pPost;
        if (city.keeper == m_nId) {
            // The first officer, else the second, moves up to governor; with
            // neither the city is left without governor and owner.
            if (city.officer1 != -1) {
                city.keeper = city.officer1;
                city.officer1 = -1;
            } else if (city.officer2 != -1) {
                city.keeper = city.officer2;
                city.officer2 = -1;
            } else {
                city.keeper = -1;
                city.ownerCode = 0;
            }
        }
        if (city.officer1 == m_nId)
            city.officer1 = -1;
        if (city.officer2 == m_nId)
            city.officer2 = -1;
    } else if (postKind == 1) {
        m_pPost->keeper = -1;
    }
    m_pPost = nullptr;
    m_nOwner = newOwner;
    std::fill(std::begin(m_record), std::end(m_record), 0);
    g_board.RefreshPlaceCells();
}

void CWarrior::Release()
{
    // A lord is never taken from himself: he stays his own owner.
    LeavePost(IsLord() ? m_nId : -1);
    m_nLife = kMaxLife;
}

void CWarrior::ResetForStage()
{
    m_nLife = kMaxLife;
    m_nTitle = 0;
    m_nLevel = 0;
    // Emptied whole, not only marked free: an earlier game's gear stays out of the saves.
    std::fill(std::begin(m_equip), std::end(m_equip), CItemRecord{});
    std::fill(std::begin(m_inc), std::end(m_inc), 0);
    m_nFatigue = 0;
    std::fill(std::begin(m_exp), std::end(m_exp), 0);
    m_nTotalExp = 0;
    std::fill(std::begin(m_record), std::end(m_record), 0);
    m_pPost = nullptr;
}

// --- sorting --------------------------------------------------------------------------

namespace {

int32_t Sign(int32_t a, int32_t b)
{
    return (a > b) - (a < b);
}

// Names compare as Big5 characters, each a 16-bit code with the lead byte high.
int32_t CompareNames(const std::string& a, const std::string& b)
{
    big5::Walker wa(a), wb(b);
    while (!wa.AtEnd() || !wb.AtEnd()) {
        uint16_t ca = wa.Next(), cb = wb.Next();
        if (ca != cb)
            return ca > cb ? 1 : -1;
    }
    return 0;
}

// A warrior without a post sorts below one with a post; posts compare their
// place names as bytes.
int32_t ComparePostNames(const CWarrior& a, const CWarrior& b)
{
    if (!a.m_pPost || !b.m_pPost)
        return Sign(a.m_pPost != nullptr, b.m_pPost != nullptr);
    int32_t order = std::strncmp(a.m_pPost->name, b.m_pPost->name, sizeof(a.m_pPost->name));
    return Sign(order, 0);
}

// Column index 0..9 of a sort column Tag "項00".."項09", or -1.
int32_t SortColumnIndex(Tag column)
{
    constexpr Tag kFirstColumn = "項00"_tag;
    uint8_t tens = TagByte(column, 2), units = TagByte(column, 3);
    if ((column & 0xFFFF) != (kFirstColumn & 0xFFFF) || tens != '0' || units < '0' || units > '9')
        return -1;
    return units - '0';
}

// Order of the two keys (> 0: a's key is greater) on pages 0..3, or none for
// a column the page does not have.
std::optional<int32_t> KeyOrder(const CWarrior& a, const CWarrior& b, int32_t page, int32_t column)
{
    if (column == 0)
        return CompareNames(a.m_strName, b.m_strName);
    switch (page) {
    case 0:
        switch (column) {
        case 1: return Sign(a.m_nTitle, b.m_nTitle);
        case 2: return Sign(a.m_nLife, b.m_nLife);
        case 3: return Sign(a.m_nFatigue, b.m_nFatigue);
        case 4: return Sign(a.m_nLevel, b.m_nLevel);
        }
        break;
    case 1:
        return Sign(a.GetAttribute(column - 1), b.GetAttribute(column - 1));
    case 2:
        return Sign(a.m_exp[column - 1], b.m_exp[column - 1]);
    case 3:
        if (column <= kFormationCount)
            return Sign(a.m_formations[column - 1], b.m_formations[column - 1]);
        if (column == 8)
            return Sign(a.GetSalary(), b.GetSalary());
        return ComparePostNames(a, b);
    }
    return std::nullopt;
}

}  // namespace

int32_t CompareWarriors(const CWarrior* const* a, const CWarrior* const* b)
{
    int32_t column = SortColumnIndex(g_warriorSortColumn);
    if (column < 0)
        return 0;
    const CWarrior& wa = **a;
    const CWarrior& wb = **b;
    // The computer's page: highest score first whatever the direction.
    if (g_infoPage == 4 && column == 1)
        return -Sign(wa.GetBattleScore(), wb.GetBattleScore());
    if (g_infoPage == 4 && column == 2)
        return -Sign(wa.GetDuelScore(), wb.GetDuelScore());
    std::optional<int32_t> order = KeyOrder(wa, wb, g_infoPage, column);
    if (!order)
        return 0;
    return g_warriorSortDescending ? -*order : *order;
}

void SortWarriors(CWarrior** first, CWarrior** last)
{
    StableSortBy(first, last, [](const CWarrior* a, const CWarrior* b) { return CompareWarriors(&a, &b) < 0; });
}
