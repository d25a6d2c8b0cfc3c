// The card screens on the sample data: the shop fixture's small board with
// the card hand, card shop and album screens, the card pictures, the card
// script and the exit screen; player 0 (lord 0) stands on a card shop of
// lord 1 next to city A, and an album folder exists.
#pragma once

#include <filesystem>
#include <string>

#include "content/sample_battle_screens.h"
#include "content/sample_cards.h"
#include "content/sample_turn.h"
#include "content/sample_game_tables.h"
#include "engine/frame.h"
#include "game/card_images.h"
#include "game/item_record.h"
#include "game/picture_sets.h"
#include "screens/town/card_hand_screen.h"
#include "tests/support/screen_driver.h"
#include "tests/town/shop_screen_fixture.h"

namespace economy_test {

inline constexpr CellPos kCardShopCell{12, 4};

class CardScreens : public ShopScreens {
protected:
    void SetUp() override
    {
        ShopScreens::SetUp();
        ASSERT_TRUE(content::WriteSampleCardScreens(m_dir.Path()));
        ASSERT_TRUE(content::WriteSampleTurnScreens(m_dir.Path()));  // the gold cards' pictures
        ASSERT_TRUE(content::WriteSampleGameTables(m_dir.Path()));
        ASSERT_TRUE(content::WriteSampleBattleScreens(m_dir.Path()));  // the exit screen
        std::filesystem::create_directories(m_dir.Path() / "save");
        CSurface::LoadImageSet(g_stratagemCardImages, "rlc\\Card\\cards.RLC");
        CSurface::LoadImageSet(g_goldCardImages, "rlc\\Card\\cardg.RLC");
        AddPlace(kPlaceShop, "卡片"_tag, kCardShopCell, kCityA, 2, 0);
        StandOn(0, kCardShopCell);
        // A visit left waiting is closed instead of hanging the test.
        plat::headless::EveryFrame([] {
            if (plat::headless::FrameCount() == 4000)
                plat::headless::Close();
        });
    }
    void TearDown() override
    {
        CSurface::FreeImageSet(g_stratagemCardImages);
        CSurface::FreeImageSet(g_goldCardImages);
        ShopScreens::TearDown();
    }

    // A present card of a kind ("計卡" or "金卡"), its number and price.
    static CCardRecord Card(std::string_view kind, int32_t number, int32_t price)
    {
        CCardRecord card;
        card.m_kind = std::string(kind);
        card.m_number = number;
        card.m_id = NumberedTag(kind == kCardGold.view() ? "gc00"_tag : "sc00"_tag, number);
        card.m_name = "card" + std::to_string(number);
        card.m_price = price;
        card.m_steps = 3;
        card.m_text = "%d";
        card.m_present = 1;
        return card;
    }
    static CCardRecord Stratagem(int32_t number, int32_t price = 90) { return Card(kCardStratagem.view(), number, price); }
    static CCardRecord Gold(int32_t number, int32_t price = 90) { return Card(kCardGold.view(), number, price); }

    // Frames of the hand alone: input, then drawing; the first widget activated.
    Tag StepHand(CCardHandScreen& hand, CCardRecord* held, int32_t frames)
    {
        Tag first = 0;
        for (int32_t i = 0; i < frames; ++i) {
            PumpFrameMessage(nullptr);
            const Tag w = hand.MoveCard(held);
            first = first ? first : w;
            hand.DrawSlots(g_surface.Info(), game->GetCurrentPlayer());
            hand.DrawHeldCard(held, g_surface.Info());
            EndFrame();
        }
        return first;
    }

    CPlayer& player = game->m_players[0];
};

}  // namespace economy_test
