// The records every holdable thing is made of: catalogue entries, bag items,
// shop licences, equipment slots (CItemRecord) and gold and stratagem cards
// (CCardRecord). Both have eight 32-bit slots, two flag bytes and three texts,
// but the slots and flag bytes mean different things, so they are two types.
// (These records belong to the town and card screens; they live with the game
// core because the catalogues, players and warriors are made of them.)
#pragma once

#include <cstdint>
#include <string>

#include "base/tag.h"

class CItemRecord {
public:
    CItemRecord() = default;
    // A copy takes the eight slots, the present byte and the three texts;
    // the unused flag byte is never copied (a new record starts it at 0).
    CItemRecord(const CItemRecord& other);
    CItemRecord& operator=(const CItemRecord& other);

    Tag m_id = 0;             // slot 0: key Tag of the entry (its picture id)
    Tag m_attribute = 0;      // slot 1: the attribute Tag the item acts on ("武增", "生命", ...)
    int32_t m_maxWear = 0;    // slot 2: maximum durability
    int32_t m_wear = 0;       // slot 3: current durability
    int32_t m_price = 0;      // slot 4: price in silver
    int32_t m_number = 0;     // slot 5: number of the entry in its catalogue
    int32_t m_value = 0;      // slot 6: amount (equipment bonus, pill or service amount)
    int32_t m_chance = 0;     // slot 7: percent chance that a shop shelves the entry
    uint8_t m_present = 0;    // flag byte 1: the slot holds an entry
    uint8_t m_unusedFlag = 0;  // flag byte 2: not used by items
    std::string m_name;       // display name
    std::string m_kind;       // kind word, e.g. "武器"
    std::string m_text;       // description (a format taking one integer)
};

class CCardRecord {
public:
    Tag m_id = 0;             // slot 0: key Tag: picture id, album id, effect key
    Tag m_attribute = 0;      // slot 1: catalogue column 6, carried unchanged
    int32_t m_number = 0;     // slot 2: card number (gold 0..34, stratagem 0..29)
    int32_t m_column4 = 0;    // slot 3: catalogue column 4, carried unchanged
    int32_t m_price = 0;      // slot 4: price in silver
    int32_t m_column7 = 0;    // slot 5: catalogue column 7, carried unchanged
    int32_t m_steps = 0;      // slot 6: steps of a gold card
    int32_t m_chance = 0;     // slot 7: percent chance that a shop shelves the card
    uint8_t m_locked = 0;     // flag byte 1: the owner locked this gold card
    uint8_t m_present = 0;    // flag byte 2: the slot holds a card
    std::string m_name;       // display name
    std::string m_kind;       // kCardGold or kCardStratagem
    std::string m_text;       // description (a format taking one integer)
};

// Kind words of the two sorts of card (CCardRecord::m_kind).
inline constexpr auto kCardGold = "金卡"_b5;
inline constexpr auto kCardStratagem = "計卡"_b5;
