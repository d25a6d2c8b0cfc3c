#include "game/save_load_screen.h"

void CSaveLoadScreen::Open(CMainDlg*) {}
Tag CSaveLoadScreen::Run(int32_t) { return "返回"_tag; }
void CSaveLoadScreen::Close() {}

int32_t CSaveLoadScreen::WriteSaveFile(std::string_view)
{
    return 0;
}
