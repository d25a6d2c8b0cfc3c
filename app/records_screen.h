// The records: the ten best results in "save\charts.dat" (an eleventh row
// keeps the next best), and the screen that shows them, opened from the
// system menu. A game keeps one row, found again by the tick at which it began.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/menu_screen.h"
#include "engine/transition.h"

class CMainDlg;

inline constexpr int32_t kChartRows = 11;
inline constexpr int32_t kShownChartRows = 10;

struct ChartRecord {
    std::string m_strName;
    int32_t m_nScore = 0;
    int32_t m_nCleared = 0;        // 1: the chapter's last stage was won
    int32_t m_counters[4] = {};    // the player's stage counters 3, 4, 0, 1
    uint32_t m_nStartTick = 0;     // the key of the game's row
};

// Best score first: true when a goes before b. Equal scores keep their order
// (the sort is stable).
bool CompareRecords(const ChartRecord& a, const ChartRecord& b);

class CRecordsScreen : public CMenuScreen {
public:
    void Load(CMainDlg* mainDlg);
    // The file, or the defaults of "data\script\list.csc" when it does not
    // open; then the ten row screens are filled.
    void LoadRecords();
    // 1 written; 0 when it could not be (the old file stays).
    int32_t SaveRecords();
    // Scores player 0's game into its row (or the spare row) and saves the
    // table: the row index 0..9, or 10 when it is not among the ten shown.
    int32_t AddResult(CMainDlg* mainDlg);
    int32_t Run();
    void Close();

    // The file's rows into the table; reading stops at a row that is not
    // "V102" or does not fit in what is left.
    void ReadRecords(std::span<const uint8_t> bytes);
    std::vector<uint8_t> RecordBytes() const;
    void ReadDefaults();

    ChartRecord m_records[kChartRows];
    TransitionPicture m_saved;
    CMenuScreen m_rows[kShownChartRows];
    CMainDlg* m_pMainDlg = nullptr;

private:
    void FillRows();
    void DrawAll(const SurfaceInfo& info);
    // Moves the rows toward x = target (their places when target is null).
    void FlyRows(const int32_t* targets);
    int32_t m_places[kShownChartRows][2] = {};
};
