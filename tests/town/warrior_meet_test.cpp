// Warrior meetings and the hire panel on the sample screens: the computer's
// choice at the edge of its budget, a person choosing and cancelling (also
// across the network), the halved price of a turn-start meeting, the text and
// the album.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/big5.h"
#include "content/sample_shop_screens.h"
#include "content/sample_warrior_screens.h"
#include "engine/frame.h"
#include "game/game.h"
#include "game/picture_sets.h"
#include "net/net_session.h"
#include "screens/town/warrior_meet_screen.h"
#include "tests/game/game_screen_fixture.h"
#include "tests/town/shop_screen_fixture.h"
#include "tests/manage/warrior_screen_fixture.h"
#include "tests/support/album_file.h"
#include "tests/support/fake_transport.h"
#include "tests/support/screen_driver.h"

using namespace economy_test;
using warrior_screen_test::LabelText;

namespace {

constexpr int32_t kVolunteer = 50;

std::string B5Text(std::string_view utf8) { return big5::FromUtf8(utf8); }

// Player 0 (lord 0) on his weapon shop S1; warrior 50 is free.
class WarriorMeet : public ShopScreens {
protected:
    void SetUp() override
    {
        ShopScreens::SetUp();
        std::filesystem::create_directory("save");
        volunteer.m_strName = "Volunteer";
        volunteer.m_portrait = "w050"_tag;
        volunteer.m_base[kMartial] = 80;
        volunteer.m_base[kIntellect] = 60;
        StandOn(0, kS1);
        // A meeting left waiting is closed instead of hanging the test.
        plat::headless::EveryFrame([] {
            if (plat::headless::FrameCount() == 3000)
                plat::headless::Close();
        });
    }
    // One whole meeting of the volunteer; the text shown and the "加入"
    // state when it ended.
    void Meet(int32_t halfPrice, Place* place = nullptr, const char* png = nullptr)
    {
        CWarriorMeetScreen meeting;
        meeting.m_pGame = game.get();
        meeting.Load(&m_dlg, &volunteer, halfPrice, place);
        text = LabelText(meeting, "對話"_tag);
        shownPrice = LabelText(meeting.m_hire, "價錢"_tag);
        meeting.Run(halfPrice);
        joinState = meeting.m_hire.FindWidget("加入"_tag) ? meeting.m_hire.FindWidget("加入"_tag)->state : -1;
        if (png)
            CaptureFrame(png);
        meeting.Unload();
    }


    CPlayer& player = game->m_players[0];
    CWarrior& volunteer = g_warriors[kVolunteer];
    std::string text, shownPrice;
    int32_t joinState = -1;
};

}  // namespace

TEST_F(WarriorMeet, AComputerHiresBelowThirtyPercentOfItsSilverAtThePricePaid)
{
    // The computer takes him when the price is under 30% of its silver; a
    // turn-start meeting (flag 1) halves the price shown, tested and paid.
    for (const int32_t halfPrice : {0, 1}) {
        const int32_t price = volunteer.GetHirePrice(&player, uint8_t(halfPrice));
        ASSERT_EQ(price, halfPrice ? volunteer.GetHirePrice(&player, 0) / 2 : volunteer.GetHirePrice(&player, 0));
        // Silver whose 30% (truncated) is the price plus one, then the price.
        const int32_t hires = ((price + 1) * 100 + 29) / 30;
        for (const int32_t silver : {hires, hires - 1}) {
            SCOPED_TRACE(testing::Message() << "flag " << halfPrice << " silver " << silver);
            ASSERT_EQ(silver * 30 / 100, silver == hires ? price + 1 : price);
            volunteer.m_nOwner = -1;
            player.m_nSilver = silver;
            Meet(halfPrice);
            EXPECT_EQ(shownPrice, B5Text("價錢 ") + std::to_string(price));
            EXPECT_EQ(volunteer.m_nOwner, silver == hires ? 0 : -1);
            EXPECT_EQ(player.m_nSilver, silver == hires ? silver - price : silver);
            EXPECT_EQ(volunteer.m_pPost.Get(), nullptr) << "he joins without a post";
        }
    }
    EXPECT_EQ(g_quitFlag, 0u);
}

TEST_F(WarriorMeet, APersonWhoChoosesThenCancelsHiresNobodyAlsoOverTheNetwork)
{
    player.m_control = kControlLocal;
    player.m_nSilver = 100000;
    GoOnline();
    screen_driver::ClickWidget("聘請"_tag, 1);
    screen_driver::ClickWidget("聘請"_tag, 2);
    screen_driver::ClickWidget("離開"_tag, 1);
    Meet(0);
    EXPECT_EQ(volunteer.m_nOwner, -1);
    EXPECT_EQ(player.m_nSilver, 100000);
    EXPECT_EQ(joinState, kWidgetDisabled);
    const std::vector<std::vector<int32_t>> sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], (std::vector<int32_t>{int32_t("聘請"_tag), 1, 0, kVolunteer}));
    EXPECT_EQ(sent[1], (std::vector<int32_t>{int32_t("聘請"_tag), 2, 0, kVolunteer}));
    EXPECT_EQ(sent[2][0], int32_t("離開"_tag));
    EXPECT_EQ(sent[2][3], int32_t(kMeetingKey));

    // The other machine replays the same three widgets: nobody; then with
    // the left press only he joins and is paid for.
    m_transport.sent.clear();
    player.m_control = kControlRemote;
    auto relay = [](Tag widget, int32_t button, int32_t key) { g_netSync.m_queue.push_back(Relayed(widget, button, key)); };
    relay("聘請"_tag, 1, kVolunteer);
    relay("聘請"_tag, 2, kVolunteer);
    relay("離開"_tag, 1, int32_t(kMeetingKey));
    Meet(0);
    EXPECT_EQ(volunteer.m_nOwner, -1);
    EXPECT_EQ(joinState, kWidgetDisabled);
    relay("聘請"_tag, 1, kVolunteer);
    relay("離開"_tag, 1, int32_t(kMeetingKey));
    const int32_t price = volunteer.GetHirePrice(&player, 0);
    Meet(0);
    EXPECT_EQ(joinState, kWidgetNormal);
    EXPECT_EQ(volunteer.m_nOwner, 0);
    EXPECT_EQ(player.m_nSilver, 100000 - price);
    EXPECT_TRUE(m_transport.sent.empty());
    EXPECT_EQ(g_quitFlag, 0u);
}

TEST_F(WarriorMeet, APersonChoosesOnlyWithThePricePaid)
{
    // Also on a city at a turn-start meeting, where the price is halved once
    // and only once: silver one below it cannot choose.
    player.m_control = kControlLocal;
    for (const int32_t halfPrice : {0, 1}) {
        SCOPED_TRACE(halfPrice);
        StandOn(0, halfPrice ? kCityA : kS1);
        const int32_t price = volunteer.GetHirePrice(&player, uint8_t(halfPrice));
        player.m_nSilver = price - 1;
        screen_driver::ClickWidget("聘請"_tag, 1);
        screen_driver::ClickWidget("離開"_tag, 1);
        Meet(halfPrice, halfPrice ? &At(kCityA) : nullptr);
        EXPECT_EQ(joinState, kWidgetDisabled);
        EXPECT_EQ(volunteer.m_nOwner, -1);

        player.m_nSilver = price;
        screen_driver::ClickWidget("聘請"_tag, 1);
        screen_driver::ClickWidget("離開"_tag, 1);
        Meet(halfPrice, halfPrice ? &At(kCityA) : nullptr, "warrior_meeting.png");
        EXPECT_EQ(volunteer.m_nOwner, 0);
        EXPECT_EQ(player.m_nSilver, 0);
        volunteer.m_nOwner = -1;
    }
}

TEST_F(WarriorMeet, TheTextNamesTheCityOfThePlace)
{
    Place& lonely = AddPlace(kPlaceShop, kWine, {12, 12}, {13, 13}, 0, 0);  // no city at its home cell
    const struct {
        Place* place;
        std::string city;
    } cases[] = {
        {&At(kCityB), PlaceName(At(kCityB))},     // a city names itself
        {&At(kS2), PlaceName(At(kCityA))},        // a shop its home city
        {nullptr, PlaceName(At(kCityA))},         // none given: the place under the piece (S1)
        {&lonely, B5Text("未知地")},               // no home city
    };
    for (const auto& c : cases) {
        Meet(1, c.place);
        EXPECT_NE(text.find(c.city), std::string::npos) << text;
    }
    StandOn(0, {15, 15});  // nothing under the piece
    Meet(0);
    EXPECT_NE(text.find(B5Text("未知地")), std::string::npos) << text;
}

TEST_F(WarriorMeet, TheAlbumRecordsAHireOnlyForPlayerZeroOffline)
{
    const struct {
        int32_t current;
        bool net, recorded;
    } cases[] = {{1, false, false}, {0, true, false}, {0, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        std::filesystem::remove("save\\showCard.dat");
        std::filesystem::remove_all("save");
        std::filesystem::create_directory("save");
        game->m_nCurrentPlayer = c.current;
        game->m_bNetGame = c.net ? 1 : 0;
        StandOn(c.current, kS1);
        game->m_players[c.current].m_nSilver = 1000000;
        volunteer.m_nOwner = -1;
        Meet(0);
        EXPECT_EQ(volunteer.m_nOwner, c.current);
        AlbumLists lists;
        EXPECT_EQ(ReadAlbumFile(lists) && lists[0] == std::vector<uint32_t>{"w050"_tag}, c.recorded);
    }
}

TEST_F(WarriorMeet, NoVolunteerShowsNothing)
{
    player.m_control = kControlLocal;
    CWarriorMeetScreen meeting;
    meeting.m_pGame = game.get();
    const uint64_t frames = plat::headless::FrameCount();
    meeting.Load(&m_dlg, nullptr, 0, nullptr);
    meeting.Run(0);
    meeting.Unload();
    EXPECT_EQ(plat::headless::FrameCount(), frames);
}
