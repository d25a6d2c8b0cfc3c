// The holdings screen and value rankings on the sample screen files, over
// the warrior screens' game (player 0 with lord 2 and warriors 20..28,
// player 1 with lord 3): a small board whose places the tests add, player
// 0's piece, and an exit screen with "離開".
#pragma once

#include <string>

#include "game/board.h"
#include "game/item_record.h"
#include "tests/manage/warrior_screen_fixture.h"

namespace warrior_screen_test {

class HoldingsScreens : public WarriorScreens {
protected:
    void SetUp() override
    {
        WarriorScreens::SetUp();
        using content::MenuFileBytes;
        WriteGameFile("menu\\m130.menu", MenuFileBytes(content::HoldingsLordPanel()));
        WriteGameFile("menu\\m131.menu", MenuFileBytes(content::HoldingsTotalsScreen()));
        WriteGameFile("menu\\m50g.menu", MenuFileBytes(content::DismissalOverlay()));
        WriteGameFile("menu\\m150\\m150.menu", MenuFileBytes(content::ValueMainScreen()));
        WriteGameFile("menu\\m150\\m151.menu", MenuFileBytes(content::ValueBasicPage()));
        WriteGameFile("menu\\m150\\m152.menu", MenuFileBytes(content::ValueValuesPage()));
        WriteGameFile("menu\\m150\\m153.menu", MenuFileBytes(content::ValueShopPage()));
        content::MenuFileData exit;
        exit.sprites.push_back(menu_test::SolidSprite("ext_"_tag, 100, 36, 0x7BEF));
        exit.widgets.push_back(content::MakeMenuWidget("離開"_tag, kWidgetPush, 660, 560, "ext_"_tag));
        exit.widgets.back().state = kWidgetDisabled;  // the holdings screen enables it
        WriteGameFile("menu\\m132.menu", MenuFileBytes(exit));

        g_board.SetGridSize(32, 16);
        g_places.clear();
        g_places.reserve(32);  // the tests keep references to the places they add
        for (int32_t d = 0; d < 4; ++d) {
            m_piece.sprites.push_back(menu_test::SolidSprite(Tag(100 + d), 10, 20, 0x001F));
            m_piece.offsets.push_back({-5, -20});
            m_piece.stepSprites.push_back(uint16_t(d));
            m_piece.stepHolds.push_back(0);
            m_piece.actions.push_back({"STOP"_tag, uint16_t(d), uint16_t(d)});
            m_piece.sequences.push_back({1, 0, uint16_t(d), uint16_t(d + 1)});
            m_piece.directions.push_back({0, uint16_t(d), uint16_t(d + 1)});
        }
        g_board.AddPiece(0, 1, 1, &m_piece);
    }
    void TearDown() override
    {
        g_board.RemovePiece(0);
        g_places.clear();
        WarriorScreens::TearDown();
    }

    CPlayer& Player() { return m_game->m_players[0]; }

    // Clicks on the screen once its opening transition has played.
    static void ClickOnceOpen(std::vector<std::pair<Tag, int>> clicks)
    {
        hl::AtFrame(hl::FrameCount() + 30, [clicks] { ClickSeries(clicks); });
    }

    // A place of `size` cells square at a cell, its home city's cell and owner code.
    Place& AddPlace(Tag kind, Tag subKind, CellPos at, CellPos home, int32_t size, int32_t ownerCode,
                    const std::string& name = "")
    {
        Place place{};
        place.x = at.x;
        place.y = at.y;
        place.size = size;
        place.footprintOnly = 1;
        name.copy(place.name, sizeof place.name - 1);
        place.kind = kind;
        place.subKind = subKind;
        place.homeX = home.x;
        place.homeY = home.y;
        place.ownerCode = ownerCode;
        place.keeper = place.officer1 = place.officer2 = -1;
        g_places.push_back(place);
        return g_places.back();
    }

    static CItemRecord Pill(int32_t amount)
    {
        CItemRecord item;
        item.m_present = 1;
        item.m_name = "pill";
        item.m_kind = big5::FromUtf8("藥丸");
        item.m_attribute = "生命"_tag;
        item.m_value = amount;
        item.m_price = 100;
        item.m_text = "%d,%d";
        return item;
    }

    Animation m_piece;
};

}  // namespace warrior_screen_test
