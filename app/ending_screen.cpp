/*
 * Plays the ending as one fixed sequence in PlayScenes: typed story scenes, stage results and
 * totals, awards, the roll of warriors and a closing picture. Load must come first, since it sets
 * the main dialog and reads the lines that TypeLine types. The number of player 0's lord selects
 * the script file, the portrait and the warriors who are counted. The scenes share one image set,
 * m_scene, which LoadScene replaces, so a sprite found in it is good only until the next load.
 */
#include "app/ending_screen.h"

#include <algorithm>

#include "app/main_dlg.h"
#include "base/format.h"
#include "engine/font.h"
#include "engine/frame.h"
#include "engine/menu_screen.h"
#include "engine/script_cells.h"
#include "engine/sound.h"
#include "engine/transition.h"
#include "game/picture_sets.h"
#include "platform/platform.h"

namespace {

constexpr Tag kHiddenCursor = "隱藏"_tag;
constexpr Tag kResults = "戰績"_tag;
constexpr Tag kTotals = "光榮"_tag;
constexpr Tag kRoll = "軍團"_tag;

// Page, character and slide waits: (3 - message speed) x base, cut by a key;
// at speed 3 a key ends each.
constexpr uint32_t kPageWait = 3000;
constexpr uint32_t kCharacterWait = 200;
constexpr uint32_t kSlideWait = 15;

// The label names both a label of the menu and a picture of the scene; value is what the lord's
// warriors are ranked by.
struct Award {
    Tag label;
    int32_t (*value)(const CWarrior&);
};

// The awards are shown in this order. PlayScenes hides the last label, "將軍", by name after its
// loop, so a change of the last entry must be made there too.
const Award kAwards[6] = {
    {"單挑"_tag, [](const CWarrior& w) { return w.m_record[0]; }},
    {"作戰"_tag, [](const CWarrior& w) { return w.m_record[3]; }},
    {"司徒"_tag, [](const CWarrior& w) { return w.GetPolitics(); }},
    {"司空"_tag, [](const CWarrior& w) { return w.GetCommerce(); }},
    {"司馬"_tag, [](const CWarrior& w) { return w.GetLeadership(); }},
    {"將軍"_tag, [](const CWarrior& w) { return w.GetMartial(); }},
};

std::string WithLineBreaks(std::string text)
{
    // Both strings are two characters long, so the text keeps its length and the search goes on
    // right behind the break; "a||||b" gets two breaks.
    for (size_t at = text.find("||"); at != std::string::npos; at = text.find("||", at + 2))
        text.replace(at, 2, "\r\n");
    return text;
}

}  // namespace

int32_t CEndingScreen::LordNumber() const
{
    const CPlayer& player = m_pMainDlg->m_game.m_players[0];
    // The result becomes a single digit in file names and picture ids, so it is held to 0..7; a
    // player without a lord counts as 0.
    return player.m_pLord ? std::clamp(player.m_pLord->m_nId, 0, 7) : 0;
}

int32_t CEndingScreen::FindAwardWinner(int32_t lord, int32_t (*value)(const CWarrior&))
{
    // Starting at -1 lets a warrior with the value 0 win. The comparison is strict, so the lowest
    // id wins a tie: values 5, 8, 8 give the second warrior. The result is -1 when the lord owns
    // no warrior with a value of 0 or more.
    int32_t best = -1;
    int32_t winner = -1;
    for (int32_t id = 0; id < kWarriorCount; ++id) {
        const CWarrior& warrior = g_warriors[id];
        if (warrior.m_nOwner != lord)
            continue;
        const int32_t v = value(warrior);
        if (v > best) {
            best = v;
            winner = id;
        }
    }
    return winner;
}

void CEndingScreen::Load(CMainDlg* mainDlg)
{
    // Set before ReadEndScript, which reaches the lord's number through it.
    m_pMainDlg = mainDlg;
    ReadEndScript();
    m_text.Init(&g_fonts);
    PlayBackgroundMusic("music\\Mu01.wav", true);
    g_inputController = 0;
}

void CEndingScreen::ParseEndScript(std::span<const uint8_t> data)
{
    // The row number indexes m_lines directly, so the walk is limited to kEndingLines rows. The
    // callback returns the position where the next row begins.
    WalkScriptRows(data, kEndingLines, [&](size_t pos, size_t row) {
        EndingLine& line = m_lines[row];
        const size_t next = ReadScriptFields(data, pos, {line.m_nValue, line.m_strPrefix, line.m_strText});
        line.m_strText = WithLineBreaks(line.m_strText);
        return next;
    });
}

void CEndingScreen::ReadEndScript()
{
    std::vector<uint8_t> data;
    // If the file cannot be read, the lines stay as they are.
    if (plat::ReadFile("rlc\\break\\end\\end" + std::to_string(LordNumber()) + ".csc", data))
        ParseEndScript(data);
}

void CEndingScreen::LoadScene(std::string_view fileName)
{
    // The old set is released first, so sprite pointers taken from it must not be used after this
    // call.
    CSurface::FreeImageSet(m_scene);
    CSurface::LoadImageSet(m_scene, fileName);
}

void CEndingScreen::DrawSceneSprite(const SurfaceInfo& dst, Tag id, int32_t x, int32_t y)
{
    const Sprite* sprite = nullptr;
    // Id 0 stands for the first picture of the set, which the scenes use as their background; an
    // unknown id draws nothing.
    if (id == 0)
        sprite = m_scene.IsEmpty() ? nullptr : &m_scene[0];
    else
        sprite = CSurface::FindSprite(m_scene, id);
    if (sprite)
        CSurface::DrawSprite(dst, x + sprite->offsetX, y + sprite->offsetY, sprite);
}

void CEndingScreen::DrawSceneAnimation(const SurfaceInfo& dst)
{
    // Without a sprite nothing is drawn, so TypeLine can call this in scenes that have no
    // animation.
    if (const Sprite* sprite = m_player.GetSprite()) {
        int32_t x = 0;
        int32_t y = 0;
        m_player.GetOffset(x, y);
        CSurface::DrawSprite(dst, x, y + 125, sprite);
    }
}

void CEndingScreen::TypeLine(int32_t k)
{
    if (k < 0 || k >= kEndingLines)
        return;
    const EndingLine& line = m_lines[k];
    const SurfaceInfo info = g_surface.Info();
    TransitionPicture saved;
    // The scene without text is kept, because the text and the animation are drawn anew over it
    // for each character.
    saved.CopyFrom(info);
    std::string shown;
    for (size_t i = 0; i < line.m_strText.size() && !g_quitFlag;) {
        // A byte of 0x80 or more is taken together with the one after it, so a two-byte character
        // is never shown half. The bytes A4 40 41 are typed in two steps, of two bytes and one; a
        // high byte at the very end goes alone.
        const size_t length = uint8_t(line.m_strText[i]) >= 0x80 && i + 1 < line.m_strText.size() ? 2 : 1;
        shown.append(line.m_strText, i, length);
        i += length;
        m_text.SetText(line.m_strPrefix + shown);
        CSurface::Blt(info, 0, 0, saved.Info(), kWholeRect, false);
        DrawSceneAnimation(info);
        m_text.Draw(info);
        EndFrame();
        WaitOrKey(kCharacterWait);
    }
    saved.Free();
}

void CEndingScreen::TypedScene(std::string_view file, int32_t line, bool portrait)
{
    const SurfaceInfo info = g_surface.Info();
    // The old screen must be captured before the new scene is drawn over it, and the transition
    // played only once the new scene is complete.
    g_transition.Capture();
    LoadScene(file);
    DrawSceneSprite(info, 0, 0, 0);
    if (portrait)
        DrawSceneSprite(info, m_portrait, 0, 0);
    g_transition.Play(0);
    TypeLine(line);
    WaitOrKey(kPageWait);
}

void CEndingScreen::DrawFrameAndWinner(const SurfaceInfo& dst, const CMenuScreen&, const Sprite* frame,
                                       int32_t warrior)
{
    if (!frame)
        return;
    CSurface::DrawSprite(dst, frame->offsetX, frame->offsetY, frame);
    if (warrior < 0 || warrior >= kWarriorCount)
        return;
    // Places the picture by the middle and the bottom of the frame. With a frame at offset 500 and
    // 200 wide, x is 500 + 100 - 400 = 200 plus the picture's own offset, so a picture with offset
    // 400 begins at the frame's middle, 600.
    if (const Sprite* picture = CSurface::FindSprite(g_warriorPictures, g_warriors[warrior].m_portrait))
        CSurface::DrawSprite(dst, frame->offsetX + int32_t(frame->width) / 2 - 400 + picture->offsetX,
                             frame->offsetY + int32_t(frame->height) - 301 + picture->offsetY, picture);
}

void CEndingScreen::PlayScenes()
{
    g_inputController = kHiddenCursor;
    const int32_t n = LordNumber();
    // Adds the lord's number to the last character, so lord 3 gives "wa03"; this relies on
    // LordNumber staying within 0..7.
    m_portrait = "wa00"_tag + (Tag(n) << 24);
    const SurfaceInfo info = g_surface.Info();
    CGame& game = m_pMainDlg->m_game;

    TypedScene("rlc\\break\\0100.rlc", 0, false);
    TypedScene("rlc\\break\\0200.rlc", 1, false);
    TypedScene("rlc\\break\\0300.rlc", 2, true);

    g_transition.Capture();
    LoadScene("rlc\\break\\0400.rlc");
    m_player.Load("rlc\\break\\0400.rla", m_anim, false);
    m_player.Attach(&m_anim);
    // The animation has one direction for each lord.
    m_player.SetDirection(uint16_t(n));
    DrawSceneSprite(info, 0, 0, 0);
    DrawSceneAnimation(info);
    g_transition.Play(0);
    // Draws the scene again without the animation, since TypeLine saves the surface as its
    // background and would otherwise keep this frame under all later ones.
    DrawSceneSprite(info, 0, 0, 0);
    TypeLine(3);
    // The player lets go of the animation before it is freed, so it is not left pointing at
    // released sprites.
    m_player.Attach(nullptr);
    CSurface::FreeAnimation(m_anim);
    WaitOrKey(kPageWait);

    TypedScene("rlc\\break\\0500.rlc", 4, true);
    TypedScene("rlc\\break\\0607.rlc", 5, true);

    LoadScene("rlc\\break\\0607.rlc");
    // The portrait slides left from 0 to -235 in steps of 5, which is 48 frames unless a quit cuts
    // it short. The scene is redrawn each time to wipe out the previous portrait.
    for (int32_t x = 0; x >= -235 && !g_quitFlag; x -= 5) {
        DrawSceneSprite(info, 0, 0, 0);
        DrawSceneSprite(info, m_portrait, x, 0);
        EndFrame();
        WaitOrKey(kSlideWait);
    }

    CMenuScreen screen;
    screen.Init(m_pMainDlg, &g_surface, &g_sound, &g_effects, &g_fonts);
    screen.LoadMenuFile("menu\\break.menu");
    screen.ShowLabel(kResults, 1);
    LoadScene("rlc\\break\\0809.rlc");
    int32_t totals[5] = {};
    for (int32_t s = 0; s < 4; ++s) {
        // A stage without an entry is still shown and counted, with an empty name.
        const CStageEntry* entry = game.StageEntry(n, s);
        // The pointers follow the order of the columns on the label, not that of m_stageStats;
        // totals uses the same order, so the totals label below matches the stage rows.
        const int32_t* t[5] = {&game.m_stageStats[4][s], &game.m_stageStats[5][s], &game.m_stageStats[1][s],
                               &game.m_stageStats[2][s], &game.m_stageStats[0][s]};
        for (int32_t k = 0; k < 5; ++k)
            totals[k] += *t[k];
        screen.FormatLabel(kResults, s + 1, entry ? std::string_view(entry->m_strName) : std::string_view(), *t[0],
                           *t[1], *t[2], *t[3], *t[4]);
        DrawSceneSprite(info, 0, 0, 0);
        screen.Draw(info);
        DrawSceneSprite(info, kResults, 0, 0);
        DrawSceneSprite(info, m_portrait, 0, 0);
        EndFrame();
        WaitOrKey(kPageWait);
    }
    screen.ShowLabel(kResults, 0);
    screen.ShowLabel(kTotals, 1);
    screen.FormatLabel(kTotals, totals[0], totals[1], totals[2], totals[3], totals[4]);
    DrawSceneSprite(info, 0, 0, 0);
    screen.Draw(info);
    DrawSceneSprite(info, kTotals, 0, 0);
    DrawSceneSprite(info, m_portrait, 0, 0);
    EndFrame();
    WaitOrKey(kPageWait);
    screen.ShowLabel(kTotals, 0);

    TypedScene("rlc\\break\\1100.rlc", 6, true);
    TypedScene("rlc\\break\\1200.rlc", 7, true);

    // The frame picture "a00": the letters a, 0, 0 and a zero byte.
    const Sprite* frame = screen.FindImage(TagFromBytes("a00"));
    g_transition.Capture();
    LoadScene("rlc\\break\\1200.rlc");
    Tag previous = 0;
    for (const Award& award : kAwards) {
        const int32_t winner = FindAwardWinner(n, award.value);
        // Only one award label may be visible at a time, so the one before is hidden first.
        if (previous)
            screen.ShowLabel(previous, 0);
        screen.ShowLabel(award.label, 1);
        previous = award.label;
        // An award without a winner shows an empty name.
        const std::string_view name = winner >= 0 ? std::string_view(g_warriors[winner].m_strName) : "";
        screen.FormatLabel(award.label, name, winner >= 0 ? award.value(g_warriors[winner]) : 0);
        DrawSceneSprite(info, 0, 0, 0);
        screen.Draw(info);
        DrawSceneSprite(info, "論功"_tag, 0, 0);
        DrawSceneSprite(info, award.label, 0, 0);
        DrawSceneSprite(info, m_portrait, 0, 0);
        DrawFrameAndWinner(info, screen, frame, winner);
        EndFrame();
        WaitOrKey(kPageWait);
    }
    // The loop hides a label only when the next award begins, so the last one is still on.
    screen.ShowLabel("將軍"_tag, 0);
    g_transition.Capture();
    g_transition.Play(0);

    for (int32_t id = 0; id < kWarriorCount && !g_quitFlag; ++id) {
        const CWarrior& warrior = g_warriors[id];
        // The roll shows the lord's own warriors in the order of their ids.
        if (warrior.m_nOwner != n)
            continue;
        DrawSceneSprite(info, 0, 0, 0);
        screen.ShowLabel(kRoll, 1);
        screen.FormatLabel(kRoll, std::string_view(warrior.m_strName), warrior.m_record[0], warrior.m_record[1],
                           warrior.m_record[3], warrior.m_record[4]);
        screen.Draw(info);
        DrawSceneSprite(info, kRoll, 0, 0);
        DrawFrameAndWinner(info, screen, frame, id);
        EndFrame();
        // A held key does not skip the roll: each warrior waits for its release.
        while (IsAnyKeyDown() && !g_quitFlag)
            PumpFrameMessage(m_pMainDlg);
        WaitOrKey(kPageWait);
    }

    // The frame picture was found in this screen's images, so frame must not be used below.
    screen.Unload();
    g_transition.Capture();
    LoadScene("rlc\\break\\1300.rlc");
    DrawSceneSprite(info, 0, 0, 0);
    DrawSceneSprite(info, m_portrait, 0, 0);
    g_transition.Play(0);
    WaitOrKey(kPageWait);
}

void CEndingScreen::Unload()
{
    // Detached before the animation is freed, as in PlayScenes.
    m_player.Attach(nullptr);
    CSurface::FreeAnimation(m_anim);
    CSurface::FreeImageSet(m_scene);
    m_text.Clear();
}
