// The small board of the shop screens with the sample venues written and the
// venue under player 0's piece; a visit left waiting is closed.
#pragma once

#include "base/random.h"
#include "content/sample_battle_screens.h"
#include "content/sample_venues.h"
#include "game/game.h"
#include "tests/town/shop_screen_fixture.h"

namespace economy_test {

class VenueScreens : public ShopScreens {
protected:
    void SetUp() override
    {
        ShopScreens::SetUp();
        // The opening transition's kind (and length) is drawn from the tick
        // sum: one sum gives every case one opening, whatever ran before it
        // in the process, so clicks timed after the opening land.
        g_tickRandom.SetSum(0);
        // One effect table (cases sharing a process would pile theirs up).
        m_dlg.FreeSoundEffects();
        m_dlg.LoadSoundEffects();
        ASSERT_TRUE(content::WriteSampleVenues(m_dir.Path()));
        ASSERT_TRUE(content::WriteSampleBattleScreens(m_dir.Path()));  // the confirm panel
        StandOn(0, kVenue);
        StandOn(1, kLot);
        for (int32_t i = 0; i < 2; ++i)
            game->m_players[i].m_nSilver = 10000;
        plat::headless::EveryFrame([] {
            if (plat::headless::FrameCount() == 20000)
                plat::headless::Close();
        });
    }
    // The venue under player 0 becomes one of this sub-kind.
    void MakeVenue(Tag subKind) { At(kVenue).subKind = subKind; }
    CPlayer& Player(int32_t i) { return game->m_players[i]; }
};

}  // namespace economy_test
