// A small written board for the economy, stratagem and card tests.
//
// City A at (0, 0), owned by lord 0 (code 1), population 20000 (population
// level 3), with its district: a weapons shop S1 (3, 0) of lord 0 kept by
// warrior 20; a wine shop S2 (4, 0) of nobody without keeper; an empty lot
// E (5, 0); a gambling venue V (6, 0) of lord 1 (code 2). City B at (10, 10)
// of lord 1, alone. A field road R (8, 8) whose home cell (20, 20) holds
// nothing. Players: 0 with lord 0, 1 with lord 1; player 0's turn.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "content/map_writer.h"
#include "game/game.h"

namespace economy_test {

inline constexpr Tag kWeapons = "武器"_tag;
inline constexpr Tag kWine = "酒店"_tag;
inline constexpr Tag kTeaHouse = "茶館"_tag;
inline constexpr Tag kSchool = "學堂"_tag;
inline constexpr Tag kGambling = "賭坊"_tag;
inline constexpr Tag kBank = "錢莊"_tag;

inline constexpr CellPos kCityA{0, 0}, kS1{3, 0}, kS2{4, 0}, kLot{5, 0}, kVenue{6, 0}, kCityB{10, 10}, kRoad{8, 8},
    kNowhere{15, 15};

inline Place& AddPlace(Tag kind, Tag subKind, CellPos at, CellPos home, int32_t owner, int32_t level)
{
    Place place = content::BlankPlace(kind, subKind, at.x, at.y, kind == kPlaceCity ? 2 : 1);
    place.homeX = home.x;
    place.homeY = home.y;
    place.ownerCode = owner;
    place.level = level;
    g_board.m_places.push_back(place);
    return g_board.m_places.back();
}

class SmallBoard : public testing::Test {
protected:
    void SetUp() override
    {
        g_board.SetGridSize(0, 0);  // a grid of its own, not an earlier case's resized
        g_board.SetGridSize(24, 24);
        g_board.m_places.clear();
        for (int32_t i = 0; i < kWarriorCount; ++i) {
            g_warriors[i] = CWarrior{};
            g_warriors[i].m_nId = i;
            g_warriors[i].m_nOwner = -1;
        }
        // Building kinds: category, base value, performance, work keys and pay.
        struct Row {
            Tag kind;
            int32_t category, base, performance;
        };
        const Row rows[] = {{kWeapons, 0, 30, 12}, {kWine, 2, 15, 14}, {kTeaHouse, 2, 5, 10},
                            {kSchool, 1, 25, 10},  {kGambling, 3, 40, 14}};
        for (StoreRecord& row : g_storeTable)
            row = StoreRecord{};
        for (size_t i = 0; i < std::size(rows); ++i) {
            g_storeTable[i].m_buildingKind = rows[i].kind;
            g_storeTable[i].m_nCategory = rows[i].category;
            g_storeTable[i].m_nBaseValue = rows[i].base;
            g_storeTable[i].m_nPerformance = rows[i].performance;
        }

        Place& a = AddPlace(kPlaceCity, kPlaceCity, kCityA, kCityA, 1, 2);
        a.population = 20000;
        a.soldiers = 90;
        a.landPrice = 10;
        a.financeLevel = 30;
        a.commerceLevel = 40;
        a.politicsLevel = 50;
        a.tourismLevel = 20;
        a.militaryLevel = 25;
        a.farmingLevel = 15;
        AddPlace(kPlaceShop, kWeapons, kS1, kCityA, 1, 1).keeper = 20;
        AddPlace(kPlaceShop, kWine, kS2, kCityA, 0, 0);
        AddPlace(kPlaceShop, kSubKindEmptyLot, kLot, kCityA, 0, 0);
        AddPlace(kPlaceSpecialField, kGambling, kVenue, kCityA, 2, 2);
        Place& b = AddPlace(kPlaceCity, kPlaceCity, kCityB, kCityB, 2, 0);
        b.population = 9999;
        b.landPrice = 7;
        AddPlace(kPlaceFieldRoad, kBank, kRoad, {20, 20}, 0, 0);

        CWarrior& keeper = g_warriors[20];
        keeper.m_nOwner = 0;
        keeper.m_base[kLeadership] = 60;
        keeper.m_base[kPolitics] = 50;
        keeper.m_base[kCommerce] = 70;
        keeper.m_base[kCharm] = 90;

        game->m_nPlayerCount = 2;
        for (int32_t i = 0; i < 2; ++i) {
            g_warriors[i].m_nOwner = i;
            game->m_players[i].m_pLord = &g_warriors[i];
            game->m_players[i].m_control = kControlComputer;
            game->m_turnOrder[i] = i;
        }
        game->m_nCurrentPlayer = 0;
    }

    void TearDown() override
    {
        g_board.m_places.clear();
        g_board.m_pieces.clear();
    }

    static Place& At(CellPos cell) { return *g_board.FindPlace(cell.x, cell.y); }

    // Stands player `index`'s piece on a cell.
    void StandOn(int32_t index, CellPos cell)
    {
        g_board.RemovePiece(index);
        game->m_pPieces[index] = g_board.AddPiece(index, cell.x, cell.y, nullptr);
    }

    std::unique_ptr<CGame> game = std::make_unique<CGame>();
};

}  // namespace economy_test
