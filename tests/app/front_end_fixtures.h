// Shared set-up of the front-end screen tests: a temporary data folder, the
// headless window and sound device, a main dialog, and a recorder that looks
// at every frame as it is presented.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/main_dlg.h"
#include "engine/frame.h"
#include "engine/sound.h"
#include "engine/surface.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"
#include "tests/engine/menu_fixtures.h"
#include "tests/support/temp_dir.h"

namespace front_end_test {

using menu_test::SolidSprite;
using menu_test::WriteGameFile;

class FrontEndTest : public testing::Test {
protected:
    void SetUp() override
    {
        plat::headless::Reset();
        g_quitFlag = 0;
        g_surface.Create(800, 600, true, false);
        g_sound.Create(nullptr);
    }
    void TearDown() override
    {
        g_sound.Release();
        g_surface.Destroy();
    }

    // The back buffer's pixel at (x, y): what the frame being presented shows.
    static uint16_t Pixel(int32_t x, int32_t y) { return g_surface.Info().Row(uint32_t(y))[x]; }

    // Calls `look` on every presented frame, from the next one on, and keeps its results.
    template <class T>
    static std::shared_ptr<std::vector<T>> Record(std::function<T()> look)
    {
        auto seen = std::make_shared<std::vector<T>>();
        plat::headless::EveryFrame([seen, look] { seen->push_back(look()); });
        return seen;
    }

    TempDataDir m_dir;
    CMainDlg m_dlg;
};

}  // namespace front_end_test
