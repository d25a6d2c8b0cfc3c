// A participant of the game (at most four) and his dice.
#pragma once

#include <cstdint>
#include <string>

#include "base/tag.h"
#include "game/item_record.h"

class CWarrior;

// Control kinds (CPlayer::m_control).
inline constexpr Tag kControlLocal = "自己"_tag;     // a person at this machine
inline constexpr Tag kControlComputer = "電腦"_tag;  // the computer
inline constexpr Tag kControlRemote = "玩家"_tag;    // a person on another machine

inline constexpr int32_t kStratagemSlots = 12;
inline constexpr int32_t kGoldCardSlots = 5;
inline constexpr int32_t kLicenceSlots = 12;
inline constexpr int32_t kBagSlots = 12;
inline constexpr int32_t kStockCount = 15;
inline constexpr int32_t kStageCounterCount = 6;

class CDie {
public:
    virtual ~CDie() = default;

    int32_t m_nValue = 1;  // 1..12
    uint8_t m_flag = 0;    // saved and loaded with the die; no rule reads it
};

// A holding of one stock of the market.
struct StockHolding {
    int32_t m_nAverageCost = 0;  // per share
    int32_t m_nShares = 0;
};

class CPlayer {
public:
    virtual ~CPlayer() = default;

    // Deals the dice, card step values and three licences for a new game.
    void ResetForNewGame();
    // The lord rating 總評.
    int32_t GetRating() const;
    // 主銀 silver, 主兵 soldiers, 主糧 food, 主名 fame; no bounds.
    void AddByKey(Tag key, int32_t amount);
    // Into the first empty bag slot: 1 placed, 0 bag full.
    int32_t AddItem(const CItemRecord& item);
    // A gold or stratagem card into the hand: 1 placed, 0 not placed.
    int32_t AddCard(const CCardRecord& card);

    CWarrior* m_pLord = nullptr;
    uint32_t m_nNetId = 0;       // network session id of the machine he plays on
    std::string m_strName;       // a network player's name; 電腦 for a computer
    Tag m_lordCode = 0;          // lord code of his lord
    Tag m_secondCode = 0;        // set by the stage setup
    int32_t m_nReserved1 = 0;    // kept zero; saved
    Tag m_control = 0;           // kControlLocal, kControlComputer or kControlRemote
    int32_t m_nSilver = 0;
    int32_t m_nSoldiers = 0;
    int32_t m_nFood = 0;
    int32_t m_nFame = 0;
    int32_t m_nRatingPoints = 0;
    int32_t m_nStageValue = 0;   // most warriors he receives from the stage's shared pool
    int32_t m_nReleaseFlag = 0;  // keeps an eliminated lord in the stage; frees his warriors later
    int32_t m_nReserved2 = 0;    // kept zero; saved
    int32_t m_stageCounters[kStageCounterCount] = {};
    int32_t m_nNewGameMark = 0;
    uint8_t m_bInGame = 1;
    CCardRecord m_stratagemCards[kStratagemSlots];
    CCardRecord m_goldCards[kGoldCardSlots];
    CItemRecord m_licences[kLicenceSlots];
    CItemRecord m_bag[kBagSlots];
    CDie m_dice[2];
    StockHolding m_stocks[kStockCount];
};

// The owner code of a player's lord (lord id + 1); 0 for none or no lord.
int32_t LordCode(const CPlayer* player);
