// A lord speaks: one line of his talk file, picked by a talk key, in a speech
// balloon over his piece on the board, with its recorded voice. Built on the
// caller's stack, shown once.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "base/tag.h"
#include "engine/menu_screen.h"

class CGame;
class CMainDlg;

// One line of a talk file.
struct TalkEntry {
    Tag key = 0;
    std::string voice;  // the wave's name in the speaker's sound folder
    int32_t value = 0;  // read, not used
    std::string text;   // "||" already turned into CR LF
};

inline constexpr int32_t kTalkLinesPerGroup = 3;
inline constexpr int32_t kTalkGroups = 15;
inline constexpr int32_t kTalkLines = kTalkGroups * kTalkLinesPerGroup;

// The lines of a talk file as read.
struct TalkFile {
    std::string prefix;  // put in front of every line shown
    std::array<TalkEntry, kTalkLines> entries;
    int32_t lines = 0;  // lines read; the rest stay empty
};

// Reads a talk file: an end offset of at least 256, the prefix text at 255,
// then lines of four cells (key, voice name, value, text) until the end
// offset, the end of the data, 45 lines, or a cell of another type. Without a
// prefix nothing is read.
TalkFile ReadTalkFile(std::span<const uint8_t> data);

class CTalkScreen : public CMenuScreen {
public:
    // Load, Run, then the screen's Unload.
    void Show(CMainDlg* mainDlg, int32_t player, Tag key);
    // The screen file, the speaker, his file and the line; with a line the
    // balloon stands above and left of his piece.
    void Load(CMainDlg* mainDlg, int32_t player, Tag key);
    // Shows the picked line while its voice plays (one frame without voice);
    // nothing without a line. The widget the first poll reported.
    Tag Run();
    // The speaker's talk file into m_strPrefix and m_entries.
    void LoadTalk();
    // One line of the first group whose key is `key`, drawn rand() % 3; null
    // (no draw) when no group that was read carries it.
    TalkEntry* PickEntry(Tag key);
    // The board frame, then the balloon.
    void DrawTalk(const SurfaceInfo& dst);

    TalkEntry* m_pEntry = nullptr;
    int32_t m_nCharacter = -1;  // the speaker's lord id, numbering his files; -1 none
    int32_t m_nPlayer = 0;
    Tag m_nKey = 0;
    std::array<TalkEntry, kTalkLines> m_entries;
    int32_t m_nLines = 0;
    std::string m_strPrefix;
    CMainDlg* m_pMainDlg = nullptr;
    CGame* m_pGame = nullptr;  // set by Load to the main dialog's game unless set before
};
