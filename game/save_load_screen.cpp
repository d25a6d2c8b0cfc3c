// The save and load screen: 99 slots, seven rows on screen, over a darkened
// picture of what was on screen when it opened.
#include "game/save_load_screen.h"

#include "app/main_dlg.h"
#include "base/bytes.h"
#include "base/format.h"
#include "engine/frame.h"
#include "engine/sound.h"
#include "engine/transition.h"
#include "platform/platform.h"

namespace {

constexpr Tag kScrollBar = "捲軸"_tag;
constexpr Tag kScrollUp = "捲上"_tag;
constexpr Tag kScrollDown = "捲下"_tag;
constexpr Tag kConfirm = "確定"_tag;

// Row r's toggle and label: 項00 .. 項06.
Tag RowTag(int32_t row)
{
    // The tag's last character sits in its top byte, so that byte is masked off and the row's
    // digit put there: row 3 gives 項03. One digit is all there is room for, so row must stay
    // within 0..9.
    return ("項00"_tag & 0x00FFFFFF) | (Tag('0' + row) << 24);
}

}  // namespace

// The menu has to be loaded before ScanSlots, which ends in FillSlotList and there reads the
// scroll bar and writes the row labels of that menu.
void CSaveLoadScreen::Open(CMainDlg* dlg)
{
    m_pMainDlg = dlg;
    m_screen.Init(dlg, &g_surface, &g_sound, &g_effects, &g_fonts);
    m_screen.LoadMenuFile("menu\\m04a.menu");
    ScanSlots();
}

void CSaveLoadScreen::Close()
{
    m_screen.Unload();
}

void CSaveLoadScreen::Draw(const SurfaceInfo& info)
{
    m_screen.Draw(info);
}

void CSaveLoadScreen::ScanSlots()
{
    for (int32_t n = 0; n < kSaveSlots; ++n) {
        CSaveSlotInfo& slot = m_slots[n];
        const std::string path = SaveSlotPath(n);
        std::vector<uint8_t> bytes;
        if (!plat::ReadFile(path, bytes)) {
            // FillSlotList takes an empty mode text as an empty slot, so clearing this one field
            // is enough; the lord and date are not read then.
            slot.m_strMode.clear();
            continue;
        }
        ByteReader in(bytes);
        if (!IsSaveMark(in.U32()))
            continue;
        // Both texts go into locals first, so a header that breaks off halfway puts no half-read
        // entry into the slot.
        std::string mode;
        std::string lord;
        ReadString(in, mode);
        ReadString(in, lord);
        if (in.Failed())
            continue;
        slot.m_strMode = mode;
        slot.m_strLord = lord;
        plat::LocalFileTime time;
        if (plat::GetFileLocalTime(path, time)) {
            slot.m_nYear = time.year;
            slot.m_nMonth = time.month;
            slot.m_nDay = time.day;
            slot.m_nHour = time.hour;
            slot.m_nMinute = time.minute;
        }
    }
    FillSlotList();
}

void CSaveLoadScreen::FillSlotList()
{
    // The scroll bar's value is the index of the first slot shown. With top 10, row 2 shows slot
    // 12, printed as 13 because the player counts from 1.
    const int32_t top = m_screen.GetWidgetValue(kScrollBar);
    for (int32_t r = 0; r < kSaveRows; ++r) {
        const Tag label = RowTag(r);
        m_screen.ShowLabel(label, 1);
        const int32_t n = top + r;
        // The range test has to come before m_slots[n] is looked at, as top + r is not bounded by
        // anything here.
        if (n >= 0 && n < kSaveSlots && !m_slots[n].m_strMode.empty()) {
            const CSaveSlotInfo& slot = m_slots[n];
            m_screen.FormatLabel(label, n + 1, slot.m_strMode, slot.m_strLord, slot.m_nYear, slot.m_nMonth,
                                 slot.m_nDay, slot.m_nHour, slot.m_nMinute);
        } else {
            // An empty slot shows just its number, placed by hand: rows are 30 pixels apart, from
            // y 151 for row 0 to y 331 for row 6.
            m_screen.SetLabelText(label, SafeFormat("~font c002~~tpos 220,%i~~frgb 255,255,0~~srgb 1,1,1~%2i",
                                                    {FormatArg(151 + 30 * r), FormatArg(n + 1)}));
        }
    }
}

Tag CSaveLoadScreen::Run(int32_t mode)
{
    // Copied before the first Draw, while the surface still holds the picture from before the
    // screen. Each frame lays this copy down again, which wipes the previous frame's list.
    TransitionPicture dark;
    dark.CopyFrom(g_surface.Info());
    CSurface::Darken(dark.Info(), 8);
    m_screen.SetWidgetState(mode ? "儲存"_tag : "讀取"_tag, 0);

    const SurfaceInfo screen = g_surface.Info();
    Tag result = 0;
    int32_t shownTop = m_screen.GetWidgetValue(kScrollBar);
    while (!g_quitFlag) {
        PumpFrameMessage(m_pMainDlg);
        CSurface::Blt(screen, 0, 0, dark.Info(), kWholeRect, false);
        Draw(screen);
        EndFrame();
        const Tag polled = m_screen.Poll();
        result = polled;
        if (polled == kConfirm) {
            const int32_t top = m_screen.GetWidgetValue(kScrollBar);
            bool wrote = false;
            bool loaded = false;
            for (int32_t r = 0; r < kSaveRows; ++r) {
                const int32_t slot = top + r;
                // A row past the last slot names no file.
                if (m_screen.GetWidgetValue(RowTag(r)) == 0 || slot < 0 || slot >= kSaveSlots)
                    continue;
                // The call stands before the || so that it runs for every chosen row, even after
                // an earlier one succeeded. When several rows are loaded, the last successful one
                // is the game that stays.
                if (mode)
                    wrote = WriteSaveFile(SaveSlotPath(slot)) != 0 || wrote;
                else
                    loaded = ReadSaveFile(SaveSlotPath(slot)) != 0 || loaded;
            }
            // When nothing was written or loaded, result keeps the polled 確定.
            if (wrote)
                result = "儲存"_tag;
            else if (loaded)
                result = "載入"_tag;
            break;
        }
        // The list follows the scroll bar, also while it is dragged.
        const int32_t top = m_screen.GetWidgetValue(kScrollBar);
        if (polled == kScrollBar || polled == kScrollUp || polled == kScrollDown || top != shownTop) {
            shownTop = top;
            FillSlotList();
        }
    }
    dark.Free();
    return result;
}
