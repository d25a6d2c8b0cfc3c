/*
 * Deals a player's starting hand, works out his rating and puts items and cards into his fixed
 * slots. A slot is free while its m_present byte is 0, so emptying a hand clears that byte and
 * leaves the old contents behind it. The rating combines the player's own fields with what his
 * lord holds in the global warrior and place tables. Dealing and adding gold cards draw from
 * GameRand, so the order and number of draws are part of the behaviour.
 */
#include "game/player.h"

#include <algorithm>

#include "base/random.h"
#include "game/board.h"
#include "game/warrior.h"
#include "screens/town/card_album.h"

namespace {

int32_t CountPresent(const auto& slots)
{
    return int32_t(std::count_if(std::begin(slots), std::end(slots), [](const auto& s) { return s.m_present != 0; }));
}

// The first slot whose flag byte (present or lock) is clear, or null.
template <class Record, size_t N>
Record* FirstClear(Record (&slots)[N], uint8_t Record::*flag)
{
    // The flag is a pointer to member, so the same search finds an empty slot through m_present or
    // a replaceable card through m_locked.
    auto found = std::find_if(std::begin(slots), std::end(slots), [&](const Record& r) { return !(r.*flag); });
    return found == std::end(slots) ? nullptr : found;
}

// The rating a lord gains from his warriors and places.
int32_t HoldingsRating(int32_t lordId)
{
    // Warriors carry the plain lord id while places carry id + 1. A level 5 warrior with two
    // pieces of equipment adds 17; a city with treasury 2500, food 900 and 40 soldiers adds 25 + 3
    // + 40 + 30 = 98.
    int32_t rating = 0;
    for (const CWarrior& warrior : g_warriors)
        if (warrior.m_nOwner == lordId)
            rating += 3 * warrior.m_nLevel + CountPresent(warrior.m_equip);
    for (const Place& place : g_places) {
        if (place.ownerCode != lordId + 1)
            continue;
        if (place.kind == kPlaceCity)
            rating += place.treasury / 100 + place.food / 300 + place.soldiers + 30;
        else
            rating += 10;
    }
    return rating;
}

void RecordSeen(Tag category, Tag id)
{
    CCardAlbum album;
    album.RecordSeenCard(category, id);
}

}  // namespace

void CPlayer::ResetForNewGame()
{
    // The draws happen in exactly this order on every machine.
    std::fill(std::begin(m_stocks), std::end(m_stocks), StockHolding{});
    // Two dice, five gold cards and twelve stratagem cards take 19 draws before the licences, so
    // changing a slot count shifts every later number.
    for (CDie& die : m_dice) {
        die.m_nValue = GameRand() % 12 + 1;
        die.m_flag = 0;
    }
    for (CCardRecord& card : m_goldCards) {
        card.m_steps = GameRand() % 12 + 1;
        card.m_locked = 0;
        card.m_present = 0;
    }
    for (CCardRecord& card : m_stratagemCards) {
        card.m_steps = GameRand() % 12 + 1;
        card.m_locked = 0;
        card.m_present = 0;
    }
    for (CItemRecord& licence : m_licences)
        licence.m_present = 0;
    for (CItemRecord& item : m_bag)
        item.m_present = 0;
    // Three distinct licences; a repeated draw chooses nothing.
    bool chosen[kLicenceSlots] = {};
    // A repeat still uses up a draw: 4, 4, 9, 0 needs four draws for three licences. The count
    // rises only on a new one.
    for (int32_t count = 0; count < 3;) {
        int32_t k = GameRand() % kLicenceSlots;
        if (chosen[k])
            continue;
        chosen[k] = true;
        m_licences[k].m_present = 1;
        ++count;
    }
    m_nRatingPoints = 0;
    std::fill(std::begin(m_stageCounters), std::end(m_stageCounters), 0);
    m_nNewGameMark = 1;
}

int32_t CPlayer::GetRating() const
{
    int32_t rating = m_nRatingPoints;
    if (m_pLord)
        rating += HoldingsRating(m_pLord->m_nId);
    // Each quotient is cut off separately, so 899 silver and 299 food add 2 + 0.
    rating += m_nSilver / 300 + m_nFood / 300 + m_nSoldiers;
    // The lord's own equipment counts a second time.
    if (m_pLord)
        rating += CountPresent(m_pLord->m_equip);
    rating += CountPresent(m_stratagemCards);
    return rating;
}

void CPlayer::AddByKey(Tag key, int32_t amount)
{
    if (key == "主銀"_tag)
        m_nSilver += amount;
    else if (key == "主兵"_tag)
        m_nSoldiers += amount;
    else if (key == "主糧"_tag)
        m_nFood += amount;
    else if (key == "主名"_tag)
        m_nFame += amount;
}

int32_t CPlayer::AddItem(const CItemRecord& item)
{
    CItemRecord* slot = FirstClear(m_bag, &CItemRecord::m_present);
    if (!slot)
        return 0;
    *slot = item;
    // Set after the copy, which brings along the flag of the incoming record.
    slot->m_present = 1;
    return 1;
}

int32_t CPlayer::AddCard(const CCardRecord& card)
{
    bool local = m_control == kControlLocal;
    if (card.m_kind == kCardGold.view()) {
        // Recorded before a slot is looked for, so a card that finds no room is still entered in
        // the album.
        if (local)
            RecordSeen(kAlbumGoldCards, card.m_id);
        // An empty slot, else the first unlocked card is replaced.
        CCardRecord* slot = FirstClear(m_goldCards, &CCardRecord::m_present);
        // Reached only with all five slots occupied. If all five are locked as well, the card is
        // refused and no number is drawn.
        if (!slot)
            slot = FirstClear(m_goldCards, &CCardRecord::m_locked);
        if (!slot)
            return 0;
        *slot = card;
        // Overwrites the copied step value with 1 to 6, while the deal for a new game uses 1 to
        // 12.
        slot->m_steps = GameRand() % 6 + 1;
        slot->m_present = 1;
        slot->m_locked = 0;
        return 1;
    }
    if (card.m_kind == kCardStratagem.view()) {
        if (local)
            RecordSeen(kAlbumStratagemCards, card.m_id);
        // A full stratagem hand refuses the card and replaces nothing. Unlike a gold card, a
        // placed one keeps the step value and lock it came with.
        CCardRecord* slot = FirstClear(m_stratagemCards, &CCardRecord::m_present);
        if (!slot)
            return 0;
        *slot = card;
        slot->m_present = 1;
        return 1;
    }
    return 0;
}

int32_t LordCode(const CPlayer* player)
{
    return player && player->m_pLord ? player->m_pLord->m_nId + 1 : 0;
}
