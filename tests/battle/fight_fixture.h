// A fight on written fixtures: the data root in a temporary folder, the sample
// fight tables, a main dialog whose game has two computer players (lords 0
// and 1), and two warriors of known values.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "app/main_dlg.h"
#include "base/random.h"
#include "battle/fight_engine.h"
#include "content/sample_fight.h"
#include "content/sample_files.h"
#include "engine/frame.h"
#include "game/warrior.h"
#include "platform/headless/headless.h"
#include "tests/support/temp_dir.h"

namespace fight_test {

inline void WriteFile(std::string_view gamePath, std::span<const uint8_t> bytes)
{
    ASSERT_TRUE(content::WriteSampleFile(std::filesystem::current_path(), gamePath, bytes));
}

// A warrior with every base attribute at `value`, full life and no fatigue.
inline void SetWarrior(int32_t id, int32_t value, int32_t owner)
{
    CWarrior& w = g_warriors[id];
    w = CWarrior();
    w.m_nId = id;
    for (int32_t& base : w.m_base)
        base = value;
    w.m_nLife = 200;
    w.m_nOwner = owner;
    w.m_portrait = MakeTag('w', '0', uint8_t('0' + id / 10 % 10), uint8_t('0' + id % 10));
}

class FightFixture : public testing::Test {
protected:
    void SetUp() override
    {
        plat::headless::Reset();
        plat::headless::SetReadStep(0);
        g_quitFlag = 0;
        ASSERT_TRUE(content::WriteSampleFightTables(m_dir.Path()));
        CGame& game = m_dlg.m_game;
        game.m_nPlayerCount = 2;
        for (int32_t i = 0; i < 2; ++i) {
            SetWarrior(i, 70, i);
            game.m_players[i].m_pLord = &g_warriors[i];
            game.m_players[i].m_control = kControlComputer;
            game.m_players[i].m_strName = "電腦"_b5;
        }
        // Warriors 10 (serving lord 0) and 11 (serving lord 1) fight.
        SetWarrior(10, 60, 0);
        SetWarrior(11, 60, 1);
        game.m_nLocalPlayer = 5;  // no local player among the sides
        GameSrand(1234);
        g_random.ResetDrawCount();
    }

    void Duel(int32_t leftOrder = 0, int32_t rightOrder = 0, int32_t left = 10, int32_t right = 11)
    {
        m_engine.Setup(&m_dlg, left, right, nullptr, nullptr, leftOrder, rightOrder, 0);
    }
    void Army(int32_t leftTroops, int32_t rightTroops, int32_t leftFormation = 0, int32_t rightFormation = 0)
    {
        m_troops[0] = leftTroops;
        m_troops[1] = rightTroops;
        m_engine.Setup(&m_dlg, 10, 11, &m_troops[0], &m_troops[1], leftFormation, rightFormation, 0);
    }

    TempDataDir m_dir;
    CMainDlg m_dlg;
    CFightEngine m_engine;
    int32_t m_troops[2] = {};
};

}  // namespace fight_test
