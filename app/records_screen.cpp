/*
 * Keeps the score charts in a save file and shows the first rows as strips that slide over a
 * darkened copy of the screen. Load prepares the menus, notes where each row rests and reads the
 * records, so it must come before Run, with Close last. AddResult is the writing path: it reads
 * the records afresh, enters the current game, sorts, saves and reports the place reached.
 * Loading, adding and showing all work on the same record array.
 */
#include "app/records_screen.h"

#include <algorithm>

#include "app/main_dlg.h"
#include "base/bytes.h"
#include "base/random.h"
#include "base/sort.h"
#include "engine/font.h"
#include "engine/frame.h"
#include "engine/sound.h"
#include "game/table_walk.h"
#include "platform/platform.h"

namespace {

constexpr std::string_view kChartsPath = "save\\charts.dat";
constexpr std::string_view kDefaultsPath = "data\\script\\list.csc";
constexpr Tag kChartMark = "V102"_tag;
constexpr Tag kRowLabel = "紀錄"_tag;
constexpr Tag kClearedMark = "破關"_tag;
constexpr int32_t kRowAway = 800;

}  // namespace

// Higher scores come first. The strict comparison makes equal scores compare as equal, so the
// stable sort keeps their earlier order.
bool CompareRecords(const ChartRecord& a, const ChartRecord& b)
{
    return a.m_nScore > b.m_nScore;
}

void CRecordsScreen::Load(CMainDlg* mainDlg)
{
    m_pMainDlg = mainDlg;
    Init(mainDlg, &g_surface, &g_sound, &g_effects, &g_fonts);
    LoadMenuFile("menu\\m04\\m04c.menu");
    for (int32_t k = 0; k < kShownChartRows; ++k) {
        CMenuScreen& row = m_rows[k];
        row.Init(mainDlg, &g_surface, &g_sound, &g_effects, &g_fonts);
        row.LoadMenuFile("menu\\m04\\m04ca.menu");
        // Adding k to the tag's top byte picks a different anchor widget for each row; its corner
        // is the row's resting place.
        const Rect anchor = GetWidgetRect("BT00"_tag + (Tag(k) << 24));
        m_places[k][0] = anchor.left;
        m_places[k][1] = anchor.top;
        row.SetOrigin(anchor.left, anchor.top);
    }
    LoadRecords();
}

// Each record must open with the chart mark. Reading stops at the first one that does not, and the
// records from there on keep what they held before.
void CRecordsScreen::ReadRecords(std::span<const uint8_t> bytes)
{
    ByteReader in(bytes);
    for (ChartRecord& record : m_records) {
        if (in.U32() != kChartMark || in.Failed())
            return;
        ChartRecord read;
        read.m_strName = in.LenString();
        read.m_nScore = in.I32();
        read.m_nCleared = in.I32();
        for (int32_t& counter : read.m_counters)
            counter = in.I32();
        read.m_nStartTick = in.U32();
        // A row that does not fit in the file ends the read and is not taken.
        if (in.Failed())
            return;
        record = std::move(read);
    }
}

std::vector<uint8_t> CRecordsScreen::RecordBytes() const
{
    ByteWriter out;
    for (const ChartRecord& record : m_records) {
        out.U32(kChartMark);
        out.LenString(record.m_strName);
        out.I32(record.m_nScore);
        out.I32(record.m_nCleared);
        for (int32_t counter : record.m_counters)
            out.I32(counter);
        out.U32(record.m_nStartTick);
    }
    return out.Take();
}

// With rows numbered 1, 2 to 10, the first row fills record 0, the second record 1 and the tenth
// record 9. The bounds check drops rows whose target lies outside the array.
void CRecordsScreen::ReadDefaults()
{
    // Rows of seven cells: number, name, score, stage counters 0, 1, 3, 4.
    // A row fills the record named by the previous row's number.
    int32_t previous = 0;
    int32_t target = 0;
    bool ended = false;
    WalkTableFile(kDefaultsPath, 7, 1 << 20, [&](const TableCell& at) {
        if (ended)
            return;
        if (at.column == 0) {
            target = previous;
            previous = at.number;
            return;
        }
        if (target >= 0 && target < kChartRows) {
            ChartRecord& record = m_records[target];
            // Stage counters 0 and 1 are kept in slots 2 and 3, and stage counters 3 and 4 in
            // slots 0 and 1, as AddResult stores them too.
            switch (at.column) {
            case 1: record.m_strName = at.text; break;
            case 2: record.m_nScore = at.number; break;
            case 3: record.m_counters[2] = at.number; break;
            case 4: record.m_counters[3] = at.number; break;
            case 5: record.m_counters[0] = at.number; break;
            case 6: record.m_counters[1] = at.number; break;
            }
        }
        // Tested at the last cell, so the row numbered 10 is filled completely before later cells
        // are ignored.
        if (at.column == 6 && previous >= 10)
            ended = true;
    });
}

void CRecordsScreen::LoadRecords()
{
    std::vector<uint8_t> bytes;
    if (plat::ReadFile(kChartsPath, bytes))
        ReadRecords(bytes);
    else
        ReadDefaults();
    FillRows();
}

void CRecordsScreen::FillRows()
{
    for (int32_t k = 0; k < kShownChartRows; ++k) {
        const ChartRecord& record = m_records[k];
        // An empty name marks an unused record, and its row's label is not touched.
        if (record.m_strName.empty())
            continue;
        CMenuScreen& row = m_rows[k];
        row.ShowLabel(kRowLabel, 1);
        row.FormatLabel(kRowLabel, k + 1, record.m_strName, record.m_nScore, record.m_counters[2],
                        record.m_counters[3], record.m_counters[0], record.m_counters[1]);
        if (record.m_nCleared)
            row.SetWidgetState(kClearedMark, 0);
    }
}

int32_t CRecordsScreen::SaveRecords()
{
    return plat::WriteFileReplace(kChartsPath, RecordBytes()) ? 1 : 0;
}

int32_t CRecordsScreen::AddResult(CMainDlg* mainDlg)
{
    LoadRecords();
    const CGame& game = mainDlg->m_game;
    const CPlayer& player = game.m_players[0];
    // A game is known by its start tick: if a shown row already carries it, that row is
    // overwritten, so a game entered twice keeps one row. Otherwise the last record gives way.
    int32_t index = kChartRows - 1;
    for (int32_t k = 0; k < kShownChartRows; ++k)
        if (m_records[k].m_nStartTick == mainDlg->m_dwStartTick)
            index = k;
    ChartRecord& record = m_records[index];
    record.m_strName = player.m_pLord ? player.m_pLord->m_strName : std::string();
    record.m_nScore = game.ScaledRating(player);
    record.m_nCleared = game.m_nStage == 3 ? 1 : 0;
    record.m_counters[0] = player.m_stageCounters[3];
    record.m_counters[1] = player.m_stageCounters[4];
    record.m_counters[2] = player.m_stageCounters[0];
    record.m_counters[3] = player.m_stageCounters[1];
    record.m_nStartTick = mainDlg->m_dwStartTick;
    StableSortBy(m_records, CompareRecords);
    SaveRecords();
    // Sorting may have moved the record, so it is looked up again. kShownChartRows means it fell
    // below the shown rows.
    for (int32_t k = 0; k < kShownChartRows; ++k)
        if (m_records[k].m_nStartTick == mainDlg->m_dwStartTick)
            return k;
    return kShownChartRows;
}

void CRecordsScreen::DrawAll(const SurfaceInfo& info)
{
    CSurface::Blt(info, 0, 0, m_saved.Info(), kWholeRect, false);
    Draw(info);
    for (CMenuScreen& row : m_rows)
        row.Draw(info);
}

// Rows only move left, each at its own speed, until all have reached their targets; null targets
// mean the resting places. A quit request ends the flight early.
void CRecordsScreen::FlyRows(const int32_t* targets)
{
    int32_t speeds[kShownChartRows];
    std::fill(std::begin(speeds), std::end(speeds), 1);
    const SurfaceInfo info = g_surface.Info();
    uint32_t last = plat::GetTickCount();
    while (!g_quitFlag) {
        DrawAll(info);
        EndFrame();
        PumpFrameMessage(m_pMainDlg);
        bool arrived = true;
        const uint32_t now = plat::GetTickCount();
        // Rows move only when more than 50 ms have passed, however fast frames are drawn. The
        // unsigned difference stays right when the tick count wraps.
        const bool step = now - last > 50;
        for (int32_t k = 0; k < kShownChartRows; ++k) {
            CMenuScreen& row = m_rows[k];
            const int32_t target = targets ? targets[k] : m_places[k][0];
            int32_t x = row.m_originX;
            if (step && x > target) {
                // A row starting at 800 first moves to 799, then by growing random amounts. The
                // maximum stops it from overshooting its target.
                x = std::max(target, x - speeds[k]);
                speeds[k] += g_tickRandom.Next(20, now);
                row.SetOrigin(x, m_places[k][1]);
            }
            arrived = arrived && x <= target;
        }
        if (step)
            last = now;
        if (arrived)
            break;
    }
}

int32_t CRecordsScreen::Run()
{
    const SurfaceInfo info = g_surface.Info();
    m_saved.CopyFrom(info);
    CSurface::Darken(m_saved.Info(), 12);

    // The old picture is captured before the new one is drawn, so the transition has both.
    g_transition.Capture();
    CSurface::Blt(info, 0, 0, m_saved.Info(), kWholeRect, false);
    Draw(info);
    g_transition.Play(0);
    // The rows are placed beyond the right edge of the 800-wide screen only after the transition,
    // which shows the menu without them.
    for (int32_t k = 0; k < kShownChartRows; ++k)
        m_rows[k].SetOrigin(kRowAway, m_places[k][1]);
    FlyRows(nullptr);

    while (!g_quitFlag) {
        DrawAll(info);
        EndFrame();
        for (CMenuScreen& row : m_rows)
            row.Poll();
        if (plat::GetAsyncKeyState(plat::VK_RBUTTON) & 0x8000)
            break;
        PumpFrameMessage(m_pMainDlg);
    }

    // A target of -800 carries the rows out past the left edge.
    int32_t away[kShownChartRows];
    std::fill(std::begin(away), std::end(away), -kRowAway);
    FlyRows(away);
    g_transition.Capture();
    CSurface::Blt(info, 0, 0, m_saved.Info(), kWholeRect, false);
    g_transition.Play(0);
    return 0;
}

void CRecordsScreen::Close()
{
    m_saved.Free();
    for (CMenuScreen& row : m_rows)
        row.Unload();
    Unload();
}
