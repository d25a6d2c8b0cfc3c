// A window showing one screen with a text-entry widget "名字", for the Xvfb
// typing test: F2 disables the widget (state 3) and F3 enables it again. While
// it runs, the file "probe.txt" holds the box's text as hex Big5 bytes, then
// whether the box is shown and enabled. Closing the window ends it. Run in a
// sample data folder (for the font); it writes its screen file there.
#include <cstdio>
#include <string>

#include "content/menu_writer.h"
#include "content/sprite_writer.h"
#include "engine/frame.h"
#include "engine/menu_screen.h"
#include "platform/platform.h"

namespace {

constexpr Tag kName = "名字"_tag;

Sprite Solid(Tag id, uint32_t width, uint32_t height, uint16_t colour, int32_t x, int32_t y)
{
    PlainPicture picture{width, height, std::vector<uint16_t>(size_t(width) * height, colour), {}};
    return EncodeSprite(picture, 0, id, x, y);
}

bool WriteProbeScreen()
{
    content::MenuFileData menu;
    menu.backgroundId = "BACK"_tag;
    MenuWidget box = content::MakeMenuWidget(kName, kWidgetEdit, 0, 0, "EDIT"_tag);
    box.editTextColour = MakeColorRef(0, 0, 0);
    box.editBackgroundColour = MakeColorRef(255, 255, 0);
    menu.widgets = {box};
    menu.sprites = {Solid("BACK"_tag, 800, 600, RGBTo565(0, 0, 255), 0, 0), Solid("EDIT"_tag, 300, 24, 1, 250, 280)};
    return plat::WriteFileReplace("probe.menu", content::MenuFileBytes(menu));
}

std::string Status(CMenuScreen& screen)
{
    std::string status;
    CMenuEditBox* box = screen.FindEditBox(kName);
    plat::EditBoxView view;
    if (!box || !plat::GetEditBoxView(box->Handle(), view))
        return "no box";
    char hex[3];
    for (char c : view.text) {
        std::snprintf(hex, sizeof hex, "%02x", unsigned(uint8_t(c)));
        status += hex;
    }
    return status + " shown=" + std::to_string(view.shown) + " enabled=" + std::to_string(view.enabled);
}

}  // namespace

int main()
{
    if (!WriteProbeScreen())
        return 1;
    g_fonts.emplace_back();
    g_fonts.back().code = "c002"_tag;
    g_fonts.back().font.LoadFace("font\\face16.fnt");
    g_surface.Create(800, 600, true, false);

    CMenuScreen screen;
    screen.Init(nullptr, &g_surface, nullptr, nullptr, &g_fonts);
    if (!screen.LoadMenuFile("probe.menu"))
        return 1;
    screen.SetActive(1);
    // Closing the probe's window ends its loop.
    g_windowMessageHandler = [](const plat::Message& msg) {
        if (msg.message == plat::WM_CLOSE)
            g_quitFlag = 1;
    };
    std::string written;
    while (!g_quitFlag) {
        const plat::Message msg = PumpFrameMessage(nullptr);
        if (msg.message == plat::WM_KEYDOWN && msg.wParam == uint32_t(plat::VK_F1 + 1))
            screen.SetWidgetState(kName, kWidgetDisabled);
        if (msg.message == plat::WM_KEYDOWN && msg.wParam == uint32_t(plat::VK_F1 + 2))
            screen.SetWidgetState(kName, kWidgetNormal);
        screen.Poll();
        screen.Draw(g_surface.Info());
        EndFrame();
        const std::string status = Status(screen);
        if (status != written) {
            const std::string line = status + "\n";
            plat::WriteFileReplace("probe.txt", std::span(reinterpret_cast<const uint8_t*>(line.data()), line.size()));
            written = status;
        }
        plat::Sleep(10);
    }
    screen.Unload();
    g_surface.Destroy();
    return 0;
}
