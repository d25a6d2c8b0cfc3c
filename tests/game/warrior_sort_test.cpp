/*
 * Checks the order SortWarriors gives a list of warrior pointers for the columns of each
 * information page. The sort reads page, column and direction from globals, which the fixture's
 * Order sets before every sort. The four warriors carry ids 10 to 13 by their place in the list,
 * so an expected result reads as a list of ids, and equal keys show whether the list order
 * survives. The remaining tests cover names, posts, the computer's page and requests that match no
 * column.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/place.h"
#include "game/warrior.h"

namespace {

// Sorts warriors by one key and returns their ids in the resulting order.
class WarriorSort : public testing::Test {
protected:
    void SetUp() override { Reset(); }

    // Makes the warriors alike except for their ids, so that only the key under test can order
    // them. Owner -1 matches no id, which keeps them from counting as lords.
    void Reset()
    {
        for (int32_t i = 0; i < 4; ++i) {
            m_w[i] = CWarrior{};
            m_w[i].m_nId = 10 + i;
            m_w[i].m_nOwner = -1;
            m_w[i].m_nLife = 100;
        }
    }

    std::vector<int32_t> Order(int32_t page, Tag column, int32_t descending)
    {
        g_infoPage = page;
        g_warriorSortColumn = column;
        g_warriorSortDescending = descending;
        std::vector<CWarrior*> list = {&m_w[0], &m_w[1], &m_w[2], &m_w[3]};
        // The second pointer is one past the last element.
        SortWarriors(list.data(), list.data() + list.size());
        std::vector<int32_t> ids;
        for (const CWarrior* w : list)
            ids.push_back(w->m_nId);
        return ids;
    }

    // Gives the four warriors keys 3, 1, 3, 2 through `set`; ascending order
    // is then 11, 13, 10, 12 (the equal keys keep their list order) and
    // descending 10, 12, 13, 11.
    template <class Set>
    void ExpectOrders(int32_t page, Tag column, Set set)
    {
        const int32_t keys[] = {3, 1, 3, 2};
        for (int32_t i = 0; i < 4; ++i)
            set(m_w[i], keys[i]);
        EXPECT_EQ(Order(page, column, 0), (std::vector<int32_t>{11, 13, 10, 12}))
            << "page " << page << " " << TagToString(column);
        EXPECT_EQ(Order(page, column, 1), (std::vector<int32_t>{10, 12, 13, 11}))
            << "page " << page << " " << TagToString(column) << " descending";
        // Keys left behind could decide the order of the next column.
        Reset();
    }

    // Keeps the first two bytes of the tag and puts '0' and one digit behind them, so n must be 0
    // to 9.
    static Tag Column(int32_t n) { return MakeTag(TagByte("項00"_tag, 0), TagByte("項00"_tag, 1), '0', uint8_t('0' + n)); }

    CWarrior m_w[4];
};

}  // namespace

TEST_F(WarriorSort, EveryColumnOfThePlayerPages)
{
    ExpectOrders(0, Column(1), [](CWarrior& w, int32_t k) { w.m_nTitle = k; });
    ExpectOrders(0, Column(2), [](CWarrior& w, int32_t k) { w.m_nLife = k; });
    ExpectOrders(0, Column(3), [](CWarrior& w, int32_t k) { w.m_nFatigue = k; });
    ExpectOrders(0, Column(4), [](CWarrior& w, int32_t k) { w.m_nLevel = k; });
    for (int32_t a = 0; a < kAttributeCount; ++a) {
        // Effective values: the increment counts.
        ExpectOrders(1, Column(a + 1), [a](CWarrior& w, int32_t k) { w.m_inc[a] = k; });
        ExpectOrders(2, Column(a + 1), [a](CWarrior& w, int32_t k) { w.m_exp[a] = k; });
    }
    for (int32_t f = 0; f < kFormationCount; ++f)
        ExpectOrders(3, Column(f + 1), [f](CWarrior& w, int32_t k) { w.m_formations[f] = k; });
    // Salary grows by 10 with each title, so the titles 3, 1, 3, 2 put the salaries in the same
    // order.
    ExpectOrders(3, Column(8), [](CWarrior& w, int32_t k) { w.m_nTitle = k; });  // the salary
}

TEST_F(WarriorSort, NamesCompareAsBig5CharactersWithTheLeadByteHigh)
{
    // A4 40 against A3 FE: lead byte high gives A440 > A3FE.
    const char* names[] = {"\xA4\x40", "B", "\xA3\xFE", "AB"};
    for (int32_t i = 0; i < 4; ++i)
        m_w[i].m_strName = names[i];
    // Plain letters come before both two-byte characters, and "AB" before "B". The name column
    // works alike on all five pages, the computer's included.
    for (int32_t page : {0, 1, 2, 3, 4})
        EXPECT_EQ(Order(page, Column(0), 0), (std::vector<int32_t>{13, 11, 12, 10}));
    m_w[3].m_strName = "A";
    m_w[1].m_strName = "A";
    // The two warriors named "A" stay in list order, 11 before 13, in descending order too.
    EXPECT_EQ(Order(0, Column(0), 1), (std::vector<int32_t>{10, 12, 11, 13}));
}

TEST_F(WarriorSort, PostNamesWithNoPostBelowAnyPost)
{
    Place east{}, west{};
    std::strcpy(east.name, "\xAA\x46");
    std::strcpy(west.name, "\xA6\xE8");
    east.kind = west.kind = kPlaceShop;
    g_places = {east, west};
    // The posts must point into g_places, which holds copies of the two local places. The name
    // A6E8 sorts below AA46, so warrior 12 comes before 10.
    m_w[0].m_pPost = &g_places[0];
    m_w[2].m_pPost = &g_places[1];
    EXPECT_EQ(Order(3, Column(9), 0), (std::vector<int32_t>{11, 13, 12, 10}));
    EXPECT_EQ(Order(3, Column(9), 1), (std::vector<int32_t>{10, 12, 11, 13}));
}

TEST_F(WarriorSort, ComputerPageIsHighestFirstWhateverTheDirection)
{
    const int32_t lives[] = {50, 90, 50, 70};
    for (int32_t i = 0; i < 4; ++i)
        m_w[i].m_nLife = lives[i];
    // Direction 0 means ascending on the other pages; here both values put life 90 first and leave
    // the two warriors with 50 in list order.
    for (int32_t descending : {0, 1}) {
        EXPECT_EQ(Order(4, Column(1), descending), (std::vector<int32_t>{11, 13, 10, 12}));
        EXPECT_EQ(Order(4, Column(2), descending), (std::vector<int32_t>{11, 13, 10, 12}));
    }
    // A lord scores 100 less.
    m_w[1].m_nOwner = m_w[1].m_nId;
    EXPECT_EQ(Order(4, Column(1), 0), (std::vector<int32_t>{13, 10, 12, 11}));
}

TEST_F(WarriorSort, UnknownColumnsAndPagesKeepTheListOrder)
{
    // Titles and names both run against the list order, so a fallback to either column would turn
    // the list round.
    for (int32_t i = 0; i < 4; ++i) {
        m_w[i].m_nTitle = 4 - i;
        m_w[i].m_strName = std::string(1, char('D' - i));
    }
    const std::vector<int32_t> listOrder = {10, 11, 12, 13};
    EXPECT_EQ(Order(0, Column(5), 0), listOrder);
    EXPECT_EQ(Order(4, Column(3), 0), listOrder);
    EXPECT_EQ(Order(5, Column(1), 0), listOrder);
    EXPECT_EQ(Order(-1, Column(1), 0), listOrder);
    EXPECT_EQ(Order(0, "ABCD"_tag, 0), listOrder);
    // Ends in "10", which Column cannot build from a single digit.
    EXPECT_EQ(Order(0, MakeTag(TagByte("項00"_tag, 0), TagByte("項00"_tag, 1), '1', '0'), 0), listOrder);
    const CWarrior* a = &m_w[0];
    g_infoPage = 0;
    g_warriorSortColumn = Column(1);
    // The comparison takes pointers to list elements, and a warrior equals himself.
    EXPECT_EQ(CompareWarriors(&a, &a), 0);
}

TEST(WarriorSortStart, ColumnStartsAtTheName)
{
    // The same tag as Column(0), the column the name test sorts by.
    EXPECT_EQ(g_warriorSortColumn, "項00"_tag);
}
