// The small board on the headless screens with the sample shop, start and
// warrior screens and the warrior portraits loaded, and a fake network for
// the relay of the shops' widgets.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "content/sample_shop_screens.h"
#include "content/sample_start_screens.h"
#include "content/sample_warrior_screens.h"
#include "game/picture_sets.h"
#include "net/net_session.h"
#include "tests/game/game_screen_fixture.h"
#include "tests/support/fake_transport.h"

namespace economy_test {

class ShopScreens : public GameScreens {
protected:
    static constexpr uint32_t kThisMachine = 1, kOtherMachine = 2;

    void SetUp() override
    {
        GameScreens::SetUp();
        WriteSampleScreens();
        ASSERT_TRUE(content::WriteSampleShopScreens(m_dir.Path()));
        ASSERT_TRUE(content::WriteSampleStartScreens(m_dir.Path()));
        ASSERT_TRUE(content::WriteSampleWarriorScreens(m_dir.Path()));
        CSurface::LoadImageSet(g_warriorPictures, "rlc\\warrior\\warrpic.RLC");
    }
    void TearDown() override
    {
        g_netSession.m_pPlay3A = nullptr;
        g_netSync.m_queue.clear();
        g_netSync.m_lastTag = 0;
        CSurface::FreeImageSet(g_warriorPictures);
        GameScreens::TearDown();
    }

    void GoOnline()
    {
        g_netSync.Clear();  // no rows or messages of an earlier game in the process
        game->m_bNetGame = 1;
        g_netSession.m_pPlay3A = &m_transport;
        g_netSession.m_dpidLocal = kThisMachine;
    }
    // The widget events sent: {widget, button, widget value, key} each.
    std::vector<std::vector<int32_t>> Sent() const { return net_test::SentValues(m_transport, kWidgetEventTag); }
    // A widget event of the other machine.
    static NetQueueEntry Relayed(Tag widget, int32_t button, int32_t key)
    {
        return net_test::Message(kOtherMachine, kWidgetEventTag, {int32_t(widget), button, 0, key});
    }

    net_test::FakeTransport m_transport;
};

}  // namespace economy_test
