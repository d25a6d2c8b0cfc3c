// Board drawing speed: a whole 800 x 600 board frame of the sample map (back
// picture, background animation, tiles, buildings and pieces by depth, front
// picture, foreground animation), with and without movement marks, and the
// tile and object passes alone.
#include <benchmark/benchmark.h>

#include <vector>

#include "content/sample_map.h"
#include "game/board.h"
#include "tests/support/temp_dir.h"

namespace {

// The sample map loaded into the board, with the four lords and three
// treasures standing on it and the camera on the middle of the island.
class SampleBoard {
public:
    SampleBoard()
    {
        m_surface.Create(800, 600, false, false);
        content::WriteSampleMap(".");
        g_board.Init(&m_surface);
        g_board.LoadMap(content::kSampleMapPath);
        g_board.RefreshPlaceCells();
        CAnimPlayer loader;
        for (int32_t lord = 0; lord < 4; ++lord) {
            loader.Load("rla\\player\\player0" + std::to_string(lord) + ".rla", m_lords[lord], false);
            g_board.AddPiece(lord, 3 + lord * 3, 3, &m_lords[lord]);
        }
        loader.Load("rla\\treasure\\mw10.rla", m_treasure, false);
        for (int32_t i = 0; i < 3; ++i)
            g_board.AddPiece(kTreasurePieceBase + i, 8, 5 + 2 * i, &m_treasure);
        const MapPoint centre = CellToMapPoint(8, 8);
        g_board.CenterOn(centre.x, centre.y);
        // A route of a die's reach from the middle road: twelve cells down it.
        for (int32_t depth = 0; depth < 12; ++depth) {
            RouteNode node;
            node.x = 8;
            node.y = 3 + depth % 10;
            node.depth = depth;
            m_route.push_back(node);
        }
    }
    ~SampleBoard()
    {
        g_board.Clear();
        for (Animation& animation : m_lords)
            CSurface::FreeAnimation(animation);
        CSurface::FreeAnimation(m_treasure);
    }

    SurfaceInfo Frame() const { return m_surface.Info(); }
    const std::vector<RouteNode>& Route() const { return m_route; }

private:
    TempDataDir m_dir;
    CSurface m_surface;
    Animation m_lords[4];
    Animation m_treasure;
    std::vector<RouteNode> m_route;
};

SampleBoard& Board()
{
    static SampleBoard board;
    return board;
}

void BM_BoardFrame(benchmark::State& state)
{
    const SurfaceInfo frame = Board().Frame();
    g_board.SetRoute(nullptr, 0, 0);
    for (auto _ : state) {
        g_board.Draw(frame);
        benchmark::DoNotOptimize(frame.pixels[0]);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BoardFrame);

void BM_BoardFrameWithMarks(benchmark::State& state)
{
    const SurfaceInfo frame = Board().Frame();
    g_board.SetRoute(Board().Route().data(), int32_t(Board().Route().size()), 5);
    for (auto _ : state) {
        g_board.Draw(frame);
        benchmark::DoNotOptimize(frame.pixels[0]);
    }
    g_board.SetRoute(nullptr, 0, 0);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BoardFrameWithMarks);

void BM_BoardTilePass(benchmark::State& state)
{
    const SurfaceInfo frame = Board().Frame();
    for (auto _ : state) {
        g_board.DrawTiles(frame);
        benchmark::DoNotOptimize(frame.pixels[0]);
    }
}
BENCHMARK(BM_BoardTilePass);

void BM_BoardObjectPass(benchmark::State& state)
{
    const SurfaceInfo frame = Board().Frame();
    for (auto _ : state) {
        g_board.DrawObjects(frame);
        benchmark::DoNotOptimize(frame.pixels[0]);
    }
}
BENCHMARK(BM_BoardObjectPass);

}  // namespace

BENCHMARK_MAIN();
