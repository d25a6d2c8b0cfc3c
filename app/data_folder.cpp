/*
 * Looks for the files needed at start-up and, when one is missing or unusable, builds a message in
 * English and then Chinese and shows it in a message box.
 */
#include "app/data_folder.h"

#include <filesystem>
#include <system_error>

#include "app/startup_tables.h"
#include "app/title_screen.h"
#include "base/big5.h"
#include "platform/platform.h"

std::string FindMissingStartupFile()
{
    // The order of the list decides which file is reported when several are missing.
    for (const char* path : {kEffectTablePath, kFontTablePath, kPlaceAiTablePath, kTitleMenuPath})
        if (!plat::FileExists(path))
            return path;
    return {};
}

namespace {

std::string UnusableDataMessage(std::string_view gamePath, DataFault fault)
{
    // With an error code, current_path returns an empty path on failure instead of throwing, so
    // the message still appears.
    std::error_code ec;
    // Converted because the folder is joined to Big5 text below.
    const std::string folder = big5::FromUtf8(std::filesystem::current_path(ec).string());
    const std::string file(gamePath);
    // Any fault other than Missing gets the damaged wording in both languages.
    const bool missing = fault == DataFault::Missing;
    std::string text;
    text += "ZOV cannot start: the file \"" + file + (missing ? "\" is missing" : "\" is damaged or incomplete");
    text += " in the folder\n    " + folder + "\n";
    text += "The game runs in its data folder. To build the sample data set and play,\n"
            "run this in the project's folder:\n    bash scripts/play.sh\n"
            "(it writes the data set to build/sample-data and starts the game there).\n\n";
    text += std::string("遊戲無法啟動：資料夾\n    "_b5) + folder + "\n";
    if (missing)
        text += std::string("中找不到檔案 "_b5) + file + std::string("。\n"_b5);
    else
        text += std::string("中的檔案 "_b5) + file + std::string(" 已損壞或不完整。\n"_b5);
    text += std::string("遊戲須在它的資料夾中執行。請在專案資料夾執行\n    bash scripts/play.sh\n"_b5) +
            std::string("建立範例資料（build/sample-data）並開始遊戲。\n"_b5);
    return text;
}

}  // namespace

void ReportUnusableData(std::string_view gamePath, DataFault fault)
{
    plat::MessageBox(UnusableDataMessage(gamePath, fault), "ZOV"_b5);
}
