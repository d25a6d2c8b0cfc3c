/*
 * Checks how a player's holdings change: the reset for a new game, items and cards going into a
 * fixed number of slots, the rating, and additions by key. Random results are foretold by a second
 * CGameRandom brought to the same state and drawn in step, so a draw added, dropped or moved in
 * the game code makes a test fail. Tests that add cards use a fixture with a save folder, because
 * a local player's cards are also written to the album file. The rating tests read the globals
 * g_places and g_warriors, which outlive a single test, so they first set what they depend on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "base/random.h"
#include "game/board.h"
#include "game/player.h"
#include "game/warrior.h"
#include "tests/support/album_file.h"
#include "tests/support/temp_dir.h"

namespace {

// Gives every card the same name, number and price, so that tests differ only in kind and id. The
// locked, present and step fields stay as the record's constructor leaves them.
CCardRecord Card(const std::string& kind, Tag id)
{
    CCardRecord card;
    card.m_kind = kind;
    card.m_id = id;
    card.m_name = "卡"_b5;
    card.m_number = 7;
    card.m_price = 300;
    return card;
}

// Clang takes a Tag literal as a default argument only through a constant.
constexpr Tag kGoldCardId = "ih07"_tag;
constexpr Tag kStratagemCardId = "it07"_tag;
CCardRecord GoldCard(Tag id = kGoldCardId) { return Card(std::string(kCardGold), id); }
CCardRecord StratagemCard(Tag id = kStratagemCardId) { return Card(std::string(kCardStratagem), id); }

// A working directory with a save folder, so the album can be written.
class PlayerWithAlbum : public testing::Test {
protected:
    // Local control is what makes AddCard write to the album, and the fixed seed makes the step
    // draws repeatable.
    void SetUp() override
    {
        std::filesystem::create_directory("save");
        m_player.m_control = kControlLocal;
        GameSrand(77);
    }

    TempDataDir m_dir;
    CPlayer m_player;
};

}  // namespace

// Dirties a player, resets it and replays the draws from the same seed. The order matters as much
// as the ranges: swapping two groups of draws would give other values for the same seed.
TEST(Player, ResetDrawsInItsFixedOrder)
{
    bool sawRepeatedLicence = false;
    // Forty seeds are tried so that at least one draws the same licence twice; the last check of
    // the test confirms that this case really occurred.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        GameSrand(seed);
        uint64_t drawsBefore = g_random.Draws();
        CPlayer p;
        // Silver is the one value set here that the reset must leave alone; the others have to be
        // cleared.
        p.m_nSilver = 1234;
        p.m_goldCards[2].m_locked = 1;
        p.m_bag[4].m_present = 1;
        p.m_stocks[3] = {10, 20};
        p.m_nRatingPoints = p.m_stageCounters[5] = 9;
        p.ResetForNewGame();

        // Replay the same draws: die 1, die 2, five gold cards, twelve
        // stratagem cards, then licences until three distinct.
        CGameRandom ref;
        ref.Seed(seed);
        for (const CDie& die : p.m_dice)
            EXPECT_EQ(die.m_nValue, ref.Next() % 12 + 1);
        for (const CCardRecord& card : p.m_goldCards)
            EXPECT_EQ(card.m_steps, ref.Next() % 12 + 1);
        for (const CCardRecord& card : p.m_stratagemCards)
            EXPECT_EQ(card.m_steps, ref.Next() % 12 + 1);
        std::set<int32_t> licences;
        int32_t licenceDraws = 0;
        // A repeated licence costs a draw but adds nothing to the set. Draws of 4, 4, 9, 1 would
        // take four draws and leave licences 4, 9 and 1.
        while (licences.size() < 3) {
            licences.insert(ref.Next() % 12);
            ++licenceDraws;
        }
        sawRepeatedLicence |= licenceDraws > 3;
        // The fixed part is 2 dice + 5 gold cards + 12 stratagem cards = 19 draws. The count was
        // taken before the player was constructed, so a draw in the constructor would show up too.
        EXPECT_EQ(g_random.Draws() - drawsBefore, 19u + uint64_t(licenceDraws)) << "seed " << seed;
        for (int32_t k = 0; k < kLicenceSlots; ++k)
            EXPECT_EQ(p.m_licences[k].m_present, licences.count(k) ? 1 : 0);

        EXPECT_EQ(p.m_goldCards[2].m_locked, 0);
        EXPECT_EQ(p.m_goldCards[2].m_present, 0);
        EXPECT_EQ(p.m_bag[4].m_present, 0);
        EXPECT_EQ(p.m_stocks[3].m_nShares, 0);
        EXPECT_EQ(p.m_nRatingPoints + p.m_stageCounters[5], 0);
        EXPECT_EQ(p.m_nNewGameMark, 1);
        EXPECT_EQ(p.m_nSilver, 1234);
    }
    EXPECT_TRUE(sawRepeatedLicence);
}

TEST(Player, AddItemFillsTheFirstEmptyBagSlot)
{
    CPlayer p;
    p.m_bag[0].m_present = 1;
    CItemRecord item;
    item.m_name = "鐵劍"_b5;
    item.m_value = 6;
    item.m_unusedFlag = 1;
    EXPECT_EQ(p.AddItem(item), 1);
    EXPECT_EQ(p.m_bag[1].m_present, 1);
    EXPECT_EQ(p.m_bag[1].m_name, item.m_name);
    EXPECT_EQ(p.m_bag[1].m_value, 6);
    EXPECT_EQ(p.m_bag[1].m_unusedFlag, 0);  // an item copy leaves it alone
    // With every slot taken the item is refused with 0, and nothing is replaced.
    for (CItemRecord& slot : p.m_bag)
        slot.m_present = 1;
    EXPECT_EQ(p.AddItem(item), 0);
}

TEST_F(PlayerWithAlbum, GoldCardsFillEmptySlotsThenTheFirstUnlocked)
{
    for (int32_t i = 0; i < kGoldCardSlots; ++i) {
        CCardRecord card = GoldCard();
        card.m_number = i;
        // The caller's lock and steps are set only to show that AddCard discards both for a gold
        // card.
        card.m_locked = 1;
        card.m_steps = 99;
        CGameRandom ref;
        // Copies the generator's state before AddCard draws, so ref.Next() gives the very number
        // that AddCard is about to use.
        ref.Seed(g_random.State());
        ASSERT_EQ(m_player.AddCard(card), 1);
        const CCardRecord& slot = m_player.m_goldCards[i];
        EXPECT_EQ(slot.m_number, i);
        EXPECT_EQ(slot.m_present, 1);
        EXPECT_EQ(slot.m_locked, 0);  // a new gold card is never locked
        EXPECT_EQ(slot.m_steps, ref.Next() % 6 + 1);
    }
    // All slots are full now. With slots 0 and 1 locked, the new card replaces the one in slot 2,
    // the first unlocked.
    m_player.m_goldCards[0].m_locked = 1;
    m_player.m_goldCards[1].m_locked = 1;
    CCardRecord sixth = GoldCard();
    sixth.m_number = 30;
    EXPECT_EQ(m_player.AddCard(sixth), 1);
    EXPECT_EQ(m_player.m_goldCards[2].m_number, 30);

    // All five locked: refused, and no step value is drawn.
    for (CCardRecord& slot : m_player.m_goldCards)
        slot.m_locked = 1;
    uint64_t draws = g_random.Draws();
    EXPECT_EQ(m_player.AddCard(sixth), 0);
    EXPECT_EQ(g_random.Draws(), draws);
    // Slot 4 still holds the card numbered 4 from the filling loop, so the refused card overwrote
    // nothing.
    EXPECT_EQ(m_player.m_goldCards[4].m_number, 4);
}

// Unlike gold cards, stratagem cards are stored as given: the lock and the 5 steps survive and no
// random number is drawn.
TEST_F(PlayerWithAlbum, StratagemCardsKeepTheirFlagByte)
{
    CCardRecord card = StratagemCard();
    card.m_locked = 1;
    card.m_steps = 5;
    uint64_t draws = g_random.Draws();
    EXPECT_EQ(m_player.AddCard(card), 1);
    EXPECT_EQ(g_random.Draws(), draws);
    EXPECT_EQ(m_player.m_stratagemCards[0].m_locked, 1);
    EXPECT_EQ(m_player.m_stratagemCards[0].m_present, 1);
    EXPECT_EQ(m_player.m_stratagemCards[0].m_steps, 5);
    for (int32_t i = 1; i < kStratagemSlots; ++i)
        EXPECT_EQ(m_player.AddCard(card), 1);
    EXPECT_EQ(m_player.AddCard(card), 0);
    // The gold slots are still empty here, so this refusal comes from the kind, which is neither
    // gold nor stratagem.
    EXPECT_EQ(m_player.AddCard(Card("武器"_b5, "ih01"_tag)), 0);
}

TEST_F(PlayerWithAlbum, OnlyALocalPlayersCardsGoIntoTheAlbum)
{
    AlbumLists lists;
    for (Tag control : {kControlComputer, kControlRemote}) {
        m_player.m_control = control;
        m_player.AddCard(GoldCard());
        m_player.AddCard(StratagemCard());
    }
    // No album can be read yet, although both players received cards: computer and remote control
    // write nothing.
    EXPECT_FALSE(ReadAlbumFile(lists));

    m_player.m_control = kControlLocal;
    m_player.AddCard(GoldCard("ih03"_tag));
    m_player.AddCard(StratagemCard("it12"_tag));
    // The same id a second time; the album still lists it once, with gold cards in list 1 and
    // stratagem cards in list 2.
    m_player.AddCard(GoldCard("ih03"_tag));
    ASSERT_TRUE(ReadAlbumFile(lists));
    EXPECT_EQ(lists[1], (std::vector<uint32_t>{"ih03"_tag}));
    EXPECT_EQ(lists[2], (std::vector<uint32_t>{"it12"_tag}));
    EXPECT_TRUE(lists[0].empty() && lists[3].empty() && lists[4].empty());
}

TEST(Player, RatingOfAnEmptyPlayerIsPointsAndSoldiers)
{
    g_places.clear();
    CPlayer p;
    p.m_nRatingPoints = 5;
    p.m_nSoldiers = 7;
    struct Case {
        int32_t silver, expect;
    };
    // Silver counts one point per 300, divided toward zero: 299 and -299 both add 0, while -300
    // takes one off the 5 + 7 = 12.
    for (Case c : {Case{0, 12}, Case{299, 12}, Case{300, 13}, Case{-300, 11}, Case{-299, 12}}) {
        p.m_nSilver = c.silver;
        EXPECT_EQ(p.GetRating(), c.expect) << c.silver;
    }
}

TEST(Player, RatingCountsWarriorsPlacesPurseAndStratagems)
{
    // Frees every warrior first, so that owners left by other tests cannot add to the rating.
    for (CWarrior& w : g_warriors)
        w.m_nOwner = -1;
    CWarrior& lord = g_warriors[2];
    lord.m_nId = lord.m_nOwner = 2;
    lord.m_nLevel = 1;
    lord.m_equip[kEquipWeapon].m_present = 1;
    CWarrior& officer = g_warriors[50];
    officer.m_nOwner = 2;
    officer.m_nLevel = 4;
    officer.m_equip[kEquipArmour].m_present = 1;
    officer.m_equip[kEquipBow].m_present = 1;
    g_warriors[51].m_nLevel = 8;  // free: does not count

    Place city{}, shop{}, foreign{};
    city.kind = kPlaceCity;
    // A place stores its owner as the lord's id plus one, so lord 2 owns code 3. A warrior's
    // m_nOwner holds the plain id. Code 2 is therefore another lord's city, and its 500 soldiers
    // would show at once if they were counted.
    city.ownerCode = 3;
    city.treasury = 1050;
    city.food = 650;
    city.soldiers = 40;
    shop.kind = kPlaceShop;
    shop.ownerCode = 3;
    foreign.kind = kPlaceCity;
    foreign.ownerCode = 2;
    foreign.soldiers = 500;
    g_places = {city, shop, foreign};

    CPlayer p;
    p.m_pLord = &lord;
    p.m_nRatingPoints = 1;
    p.m_nSilver = 900;
    p.m_nFood = 600;
    p.m_nSoldiers = 3;
    p.m_stratagemCards[4].m_present = 1;
    p.m_goldCards[0].m_present = 1;  // gold cards do not count
    // A warrior counts three times its level plus one for each piece of equipment: 4 for the lord
    // and 14 for the officer.
    int32_t warriors = (3 * 1 + 1) + (3 * 4 + 2);
    int32_t places = (10 + 2 + 40 + 30) + 10;
    // 900 silver gives 3, 600 food gives 2 and the 3 soldiers count singly. The whole rating is 1
    // + 18 + 92 + 8 + 1 + 1 = 121.
    int32_t purse = 3 + 2 + 3;
    EXPECT_EQ(p.GetRating(), 1 + warriors + places + purse + 1 + 1);
}

// Fame goes down to -50 without being held at 0. The last key matches none of the four fields, and
// they keep their values.
TEST(Player, AddByKeyHasNoBounds)
{
    CPlayer p;
    p.AddByKey("主名"_tag, -50);
    p.AddByKey("主銀"_tag, 7);
    p.AddByKey("主兵"_tag, 8);
    p.AddByKey("主糧"_tag, 9);
    p.AddByKey("武藝"_tag, 10);
    EXPECT_EQ(p.m_nFame, -50);
    EXPECT_EQ(p.m_nSilver, 7);
    EXPECT_EQ(p.m_nSoldiers, 8);
    EXPECT_EQ(p.m_nFood, 9);
}

// Assigning an item copies its present flag and text but leaves the target's m_unusedFlag as it
// was, whereas a copied card takes both of its flags along. AddItem and AddCard show the same
// difference when they fill slots.
TEST(Records, CopiesTakeTheirOwnFlagBytes)
{
    CItemRecord item;
    item.m_present = 1;
    item.m_unusedFlag = 1;
    item.m_text = "說明"_b5;
    CItemRecord target;
    target.m_unusedFlag = 0;
    target = item;
    EXPECT_EQ(target.m_present, 1);
    EXPECT_EQ(target.m_unusedFlag, 0);
    EXPECT_EQ(target.m_text, item.m_text);

    CCardRecord card;
    card.m_locked = 1;
    card.m_present = 1;
    CCardRecord copy = card;
    EXPECT_EQ(copy.m_locked, 1);
    EXPECT_EQ(copy.m_present, 1);
}
