/*
 * Maps a place's sub-kind to the one screen object that serves it, several sub-kinds sharing a
 * screen, and owns these objects. GetBuildingScreen chooses a pointer and its guard bit, and Built
 * creates the object on the first request and returns the same one afterwards. Callers only borrow
 * the result: FreeBuildingScreens destroys the objects, and pointers handed out earlier then
 * dangle.
 */
#include "screens/town/building_screens.h"

#include "base/tag.h"
#include "screens/town/dice_house.h"
#include "screens/town/card_shop.h"
#include "screens/town/goods_shop.h"
#include "screens/town/pig_race.h"
#include "screens/town/ranch_camp.h"
#include "screens/town/talent_house.h"
#include "screens/town/theatre_screen.h"
#include "screens/town/service_shop.h"

uint8_t g_buildingScreenGuards = 0;
std::unique_ptr<CServiceShop> g_serviceShop;
std::unique_ptr<CGoodsShop> g_goodsShop;
std::unique_ptr<CCardShop> g_cardShop;
std::unique_ptr<CTheatreScreen> g_theatreScreen;
std::unique_ptr<CTalentHouseScreen> g_talentHouseScreen;
std::unique_ptr<CDiceHouseScreen> g_diceHouseScreen;
std::unique_ptr<CPigRaceScreen> g_pigRaceScreen;
std::unique_ptr<CRanchCampScreen> g_ranchCampScreen;

namespace {

template <class Screen>
CBuildingScreen* Built(std::unique_ptr<Screen>& screen, uint8_t bit)
{
    // The bit decides, not the pointer: with guards 0, bit 4 builds and leaves 4, and the next
    // call skips to the return. Two screens sharing a bit would leave the second one null.
    if (!(g_buildingScreenGuards & bit)) {
        g_buildingScreenGuards |= bit;
        screen = std::make_unique<Screen>();
    }
    return screen.get();
}

bool IsOneOf(uint32_t kind, std::initializer_list<Tag> kinds)
{
    for (Tag k : kinds)
        if (k == kind)
            return true;
    return false;
}

}  // namespace

CBuildingScreen* GetBuildingScreen(uint32_t subKind, bool specialField)
{
    if (IsOneOf(subKind, {"軍機"_tag, "回春"_tag, "客棧"_tag, "校場"_tag, "學堂"_tag, "酒店"_tag}))
        return Built(g_serviceShop, 1);
    if (IsOneOf(subKind, {"武器"_tag, "雜貨"_tag, "工匠"_tag, "鐵匠"_tag, "藥鋪"_tag}))
        return Built(g_goodsShop, 2);
    if (subKind == "卡片"_tag)
        return Built(g_cardShop, 4);
    // The shops above are matched before this test, so they open whatever the flag says; "賭場" with
    // the flag false ends here.
    if (!specialField)
        return nullptr;
    if (IsOneOf(subKind, {"戲臺"_tag, "狩獵"_tag}))
        return Built(g_theatreScreen, 8);
    if (subKind == "才人"_tag)
        return Built(g_talentHouseScreen, 16);
    if (subKind == "賭場"_tag)
        return Built(g_diceHouseScreen, 32);
    if (subKind == "賽豬"_tag)
        return Built(g_pigRaceScreen, 64);
    if (IsOneOf(subKind, {"農牧"_tag, "傭兵"_tag}))
        return Built(g_ranchCampScreen, 128);
    return nullptr;
}

void FreeBuildingScreens()
{
    g_serviceShop.reset();
    g_goodsShop.reset();
    g_cardShop.reset();
    g_theatreScreen.reset();
    g_talentHouseScreen.reset();
    g_diceHouseScreen.reset();
    g_pigRaceScreen.reset();
    g_ranchCampScreen.reset();
    // With its bit still set, Built would skip creation and return the emptied pointer.
    g_buildingScreenGuards = 0;
}
