// Screen files and their overrides: the load with either or both, then the
// screen drawn, polled with the mouse and the wheel over every widget,
// widgets pressed, and labels and tips formatted.
#include "fuzz/seed_menus.h"
#include "platform/headless/headless.h"

namespace hl = plat::headless;

namespace {

constexpr const char* kMenu = "menu\\f.menu";
constexpr const char* kOverride = "menu\\f.mset";

void WriteOrRemove(const char* path, std::span<const uint8_t> bytes)
{
    if (bytes.empty())
        fuzz::RemoveInput(path);
    else
        fuzz::WriteInput(path, bytes);
}

// A press whose button comes up 30 ms later, also while the screen waits
// for the release without taking messages (a toggle does).
void Press(int32_t x, int32_t y, int button)
{
    hl::MouseDown(x, y, button);
    hl::After(30, [button] { hl::SetKeyDown(button, false); });
}

void Exercise(CMenuScreen& screen)
{
    const SurfaceInfo dst = g_surface.Info();
    screen.Draw(dst);
    std::vector<Tag> names;
    for (const MenuWidget& widget : screen.m_widgets)
        if (names.size() < 12)
            names.push_back(widget.name);
    for (Tag name : names) {
        const Rect r = screen.GetWidgetRect(name);
        const int32_t x = r.left / 2 + r.right / 2;
        const int32_t y = r.top / 2 + r.bottom / 2;
        hl::MouseMove(x, y);
        screen.Poll();
        Press(x, y, plat::VK_LBUTTON);
        screen.Poll();
        hl::MouseMove(x + 7, y + 3);
        screen.Poll();
        hl::MouseUp(x + 7, y + 3);
        screen.Poll();
        hl::MouseWheel(x, y, -120);
        screen.Poll();
        Press(x, y, plat::VK_RBUTTON);
        screen.Poll();
        hl::MouseUp(x, y, plat::VK_RBUTTON);
        screen.Poll();
        hl::AdvanceClock(1100);
        screen.Poll();
        screen.FormatTip(name, 42, "tip", -7);
        screen.Draw(dst);
        screen.PressWidget(name, 3);
        screen.SetWidgetValue(name, 2);
        screen.GetThumbOffset(name);
        screen.ApplyRules(name);
    }
    std::vector<uint32_t> ids;
    for (const MenuLabel& label : screen.m_labels)
        if (ids.size() < 12)
            ids.push_back(label.id);
    for (uint32_t id : ids) {
        screen.FormatLabel(id, 5, "abc", -1, 0x7FFFFFFF);
        screen.ShowLabel(id, 1);
    }
    screen.Draw(dst);
    screen.WidgetAt(-5, 700);
}

}  // namespace

std::vector<FuzzSeed> FuzzSeeds()
{
    const content::MenuFileData menu = fuzz::SeedMenu();
    content::MenuFileData moved = menu;
    moved.widgets.pop_back();
    moved.widgets[0].x = 60;
    const std::vector<uint8_t> file = content::MenuFileBytes(menu);
    const std::vector<uint8_t> override = content::MenuOverrideBytes(moved);
    return {{"file", fuzz::JoinParts(file, {})},
            {"file-and-override", fuzz::JoinParts(file, override)},
            {"override-only", fuzz::JoinParts({}, override)}};
}

void FuzzOne(std::span<const uint8_t> data)
{
    const fuzz::Parts parts = fuzz::SplitInput(data);
    WriteOrRemove(kMenu, parts.first);
    WriteOrRemove(kOverride, parts.second);
    hl::Reset();
    CMenuScreen screen;
    fuzz::InitScreen(screen);
    if (screen.LoadMenuFile(kMenu))
        Exercise(screen);
    hl::Reset();  // no button left down for Unload's wait
    screen.Unload();
}
