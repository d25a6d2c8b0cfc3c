// Game files: the case-insensitive backslash resolver, replace-writes that
// never lose the previous copy, appends, removal and the read stream.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "base/big5.h"
#include "platform/platform.h"
#include "tests/support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

// Writes straight to disk through the standard library, so a name is created exactly as spelled,
// beside any that differs from it in case alone. A bare name has an empty parent path, and "."
// stands in for it.
void WriteText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path().empty() ? fs::path(".") : path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadText(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Directory order is unspecified, so the names are sorted to compare as a list. The sort is by
// byte: "Log.txt" comes before "b.DAT". Every entry is listed, which is how a leftover temporary
// file would show.
std::vector<std::string> FolderNames(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The span does not own the text. A string made from a literal in the call lives until that full
// expression ends, so use the result as a direct argument and do not store it.
std::span<const uint8_t> Bytes(const std::string& text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST(PlatformFiles, ResolvesComponentsWithoutRegardToCase)
{
    TempDataDir dir;
    WriteText("rlc/card/card.rlc", "card");
    WriteText("Mix/a.txt", "lower");
    WriteText("Mix/A.txt", "upper");
    WriteText("data/stage/M001.csc", "stage");
    WriteText("data/map/\xB3\x5C.map", "map");  // Big5 file name; the trail byte is a backslash
    fs::create_directories("outside");

    struct Case {
        std::string gamePath;
        const char* expected;  // nullptr: no such file, or refused
    };
    // The resolver treats both slashes alike and skips doubled separators and ".". It refuses
    // "..", even where the path would end on a real file inside the root, and absolute or drive
    // paths. "mix\a.TXT" matches neither file exactly, so "A.txt" (0x41) wins over "a.txt" (0x61).
    // The Big5 name must be split by characters: cut at the byte 0x5C, it would fall into two
    // components.
    const Case cases[] = {
        {"rlc\\Card\\card.RLC", "rlc/card/card.rlc"},
        {"RLC/CARD/CARD.RLC", "rlc/card/card.rlc"},
        {"rlc\\\\card\\.\\card.rlc", "rlc/card/card.rlc"},
        {"Mix\\a.txt", "Mix/a.txt"},  // the exact name wins
        {"Mix\\A.txt", "Mix/A.txt"},
        {"mix\\a.TXT", "Mix/A.txt"},  // else the first match in byte order
        {"data\\stage\\m001.csc", "data/stage/M001.csc"},
        {"DATA\\Map\\許.MAP"_b5, "data/map/\xB3\x5C.map"},
        {"rlc\\card\\none.rlc", nullptr},
        {"none\\card.rlc", nullptr},
        {"..\\outside", nullptr},
        {"rlc\\..\\rlc\\card\\card.rlc", nullptr},
        {"rlc/card/../card/card.rlc", nullptr},
        {"\\rlc\\card\\card.rlc", nullptr},
        {"/etc/passwd", nullptr},
        {"C:\\rlc\\card\\card.rlc", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(big5::ToUtf8(c.gamePath));
        auto resolved = plat::ResolveExisting(c.gamePath);
        if (c.expected) {
            // Stops the test here, since the next line dereferences the result.
            ASSERT_TRUE(resolved.has_value());
            EXPECT_EQ(resolved->generic_string(), c.expected);
        } else {
            EXPECT_FALSE(resolved.has_value());
        }
        // Each expected path is a regular file, so the existence check must agree with the
        // resolver in every case.
        EXPECT_EQ(plat::FileExists(c.gamePath), c.expected != nullptr);
    }
    EXPECT_FALSE(plat::FileExists("rlc\\card")) << "a folder is not a file";

    // Starts with other bytes to show that a successful read replaces the contents instead of
    // adding to them.
    std::vector<uint8_t> data{1, 2, 3};
    EXPECT_TRUE(plat::ReadFile("mix\\a.TXT", data));
    EXPECT_EQ(std::string(data.begin(), data.end()), "upper");
    EXPECT_FALSE(plat::ReadFile("..\\outside", data));
    EXPECT_FALSE(plat::ReadFile("rlc\\card", data));
    EXPECT_EQ(std::string(data.begin(), data.end()), "upper") << "a failed read leaves the buffer alone";
}

TEST(PlatformFiles, WritesReuseRealNamesAndCreateNewOnesAsNamed)
{
    TempDataDir dir;
    WriteText("save/save98.dat", "old save");

    // Folder and file both match in another case, so the existing file is rewritten under its real
    // name and no second one appears.
    EXPECT_TRUE(plat::WriteFileReplace("SAVE\\save98.Dat", Bytes("new save")));
    EXPECT_EQ(FolderNames("save"), std::vector<std::string>{"save98.dat"});
    EXPECT_EQ(ReadText("save/save98.dat"), "new save");

    // Nothing matches in any case, so the last component is created as the caller spelled it.
    EXPECT_TRUE(plat::WriteFileReplace("save\\sysSet.dat", Bytes("options")));
    EXPECT_EQ(FolderNames("save"), (std::vector<std::string>{"save98.dat", "sysSet.dat"}));

    // An empty span is a valid write and still succeeds.
    EXPECT_TRUE(plat::WriteFileReplace("save\\empty.dat", {}));
    EXPECT_EQ(ReadText("save/empty.dat"), "");

    // Folders are never created, and nothing is written outside the data root.
    EXPECT_FALSE(plat::WriteFileReplace("nofolder\\x.dat", Bytes("x")));
    EXPECT_FALSE(plat::AppendFile("nofolder\\x.dat", Bytes("x")));
    EXPECT_FALSE(fs::exists("nofolder"));
    EXPECT_FALSE(plat::WriteFileReplace("..\\escaped.dat", Bytes("x")));
    EXPECT_FALSE(plat::AppendFile("..\\escaped.dat", Bytes("x")));
    EXPECT_FALSE(fs::exists(dir.Path().parent_path() / "escaped.dat"));
    // Refusal is reported here as an empty path.
    EXPECT_TRUE(plat::ResolveForWrite("..\\escaped.dat").empty());

    // The first append creates the file; the second finds it under another spelling and adds to
    // its end.
    EXPECT_TRUE(plat::AppendFile("DebugFile.txt", Bytes("RAND_SEED(1)\n")));
    EXPECT_TRUE(plat::AppendFile("debugfile.TXT", Bytes("RAND_SEED(2)\n")));
    EXPECT_EQ(ReadText("DebugFile.txt"), "RAND_SEED(1)\nRAND_SEED(2)\n");

    EXPECT_TRUE(plat::RemoveFile("Save\\SYSSET.DAT"));
    EXPECT_FALSE(plat::RemoveFile("save\\sysSet.dat"));
    // This path leaves the root and comes back by the folder's own name, so it points at a file
    // that exists. It is refused for its ".." alone.
    EXPECT_FALSE(plat::RemoveFile("..\\" + dir.Path().filename().string() + "\\DebugFile.txt"));
    EXPECT_TRUE(fs::exists("DebugFile.txt"));
}

// A write that fails half-way (the file-size limit cuts it, which binds root
// too) leaves the previous copy and no temporary file behind.
// Folders are listed once and the listing kept: our own writes, appends and
// removals must show at once, and the case rules must stay as they were.
TEST(PlatformFiles, OwnChangesShowAtOnceInCaseInsensitiveLookups)
{
    TempDataDir dir;
    fs::create_directories("save");
    WriteText("save/B.dat", "upper");
    WriteText("save/b.DAT", "lower");
    // An old folder time: the listing read below is kept for the lookups that follow.
    fs::last_write_time("save", fs::file_time_type::clock::now() - std::chrono::hours(1));
    // Turns a missing file into "(none)", so a failed comparison prints what was found.
    auto resolved = [](std::string_view gamePath) {
        auto path = plat::ResolveExisting(gamePath);
        return path ? path->generic_string() : std::string("(none)");
    };
    EXPECT_EQ(resolved("SAVE\\save01.DAT"), "(none)");  // lists the folder
    EXPECT_EQ(resolved("save\\b.dat"), "save/B.dat");    // several match: the first in byte order
    EXPECT_EQ(resolved("save\\b.DAT"), "save/b.DAT");    // the exact name wins

    // The lookup above has already listed the folder without this file, so a kept listing that
    // ignored our own write would still answer "(none)".
    ASSERT_TRUE(plat::WriteFileReplace("save\\Save01.dat", Bytes("one")));
    EXPECT_EQ(resolved("SAVE\\save01.DAT"), "save/Save01.dat");
    ASSERT_TRUE(plat::AppendFile("save\\Log.txt", Bytes("line")));
    EXPECT_EQ(resolved("save\\LOG.TXT"), "save/Log.txt");
    // The exact name wins for removal too, so "B.dat" goes and "b.DAT" stays to answer the next
    // lookup.
    ASSERT_TRUE(plat::RemoveFile("save\\B.dat"));
    EXPECT_EQ(resolved("save\\b.dat"), "save/b.DAT");
    ASSERT_TRUE(plat::RemoveFile("Save\\SAVE01.dat"));
    EXPECT_EQ(resolved("SAVE\\save01.DAT"), "(none)");
    EXPECT_FALSE(plat::FileExists("save\\SAVE01.DAT"));
    // Checks the disk itself, so the lookups above cannot agree with each other on a wrong state.
    EXPECT_EQ(FolderNames("save"), (std::vector<std::string>{"Log.txt", "b.DAT"}));
    EXPECT_EQ(resolved("save\\..\\save\\b.dat"), "(none)");  // refused as before
}

// A folder changed behind the game's back (a test writing a sample file) is
// read again: a listing is trusted only while the folder's times are as seen.
TEST(PlatformFiles, FoldersChangedByOthersAreListedAgain)
{
    TempDataDir dir;
    fs::create_directories("data");
    // The first pass lists a folder made just now, where a later change may carry the same time.
    // The second sets the folder's time back an hour, so the write that follows visibly moves it.
    for (bool oldFolder : {false, true}) {
        SCOPED_TRACE(oldFolder ? "listing kept" : "folder changed in this tick");
        if (oldFolder)
            fs::last_write_time("data", fs::file_time_type::clock::now() - std::chrono::hours(1));
        const std::string name = oldFolder ? "data/Old.txt" : "data/New.txt";
        const std::string asked = oldFolder ? "DATA\\old.TXT" : "DATA\\new.TXT";
        // This miss makes the platform list the folder before the file exists.
        EXPECT_FALSE(plat::FileExists(asked));
        WriteText(name, "x");  // not through the platform
        auto path = plat::ResolveExisting(asked);
        ASSERT_TRUE(path);
        EXPECT_EQ(path->generic_string(), name);
        // Also behind the platform's back: the name found a moment ago must be gone from the next
        // lookup.
        fs::remove(name);
        EXPECT_FALSE(plat::FileExists(asked));
    }
}

TEST(PlatformFiles, FailedReplaceKeepsThePreviousCopy)
{
    TempDataDir dir;
    WriteText("save/save01.dat", "previous copy");
    std::string big(64 * 1024, 'x');

    // The size limit binds a whole process, so it is set in a child and the test runner keeps its
    // own.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal kills the process at the limit. Ignored, it lets the write return
        // an error, which is the path under test: 64 KiB against a limit of 1024 bytes.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        // The status is inverted: 0 means the write reported failure. _exit runs no destructors,
        // so the child does not clean up the temporary folder the parent still needs.
        _exit(plat::WriteFileReplace("save\\SAVE01.dat", Bytes(big)) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write must report its failure";
    EXPECT_EQ(ReadText("save/save01.dat"), "previous copy");
    EXPECT_EQ(FolderNames("save"), std::vector<std::string>{"save01.dat"});
}

TEST(PlatformFiles, FailedReplaceInReadOnlyFolderKeepsThePreviousCopy)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind root";
    TempDataDir dir;
    WriteText("save/save01.dat", "previous copy");
    // Read and execute still allow listing and lookup, but no entry can be created, renamed or
    // removed in the folder.
    fs::permissions("save", fs::perms::owner_read | fs::perms::owner_exec);
    // A non-fatal check, so the permissions are restored below even when it fails.
    EXPECT_FALSE(plat::WriteFileReplace("save\\save01.dat", Bytes("new")));
    fs::permissions("save", fs::perms::owner_all);
    EXPECT_EQ(ReadText("save/save01.dat"), "previous copy");
    EXPECT_EQ(FolderNames("save"), std::vector<std::string>{"save01.dat"});
}

TEST(PlatformFiles, ReadStreamReadsSeeksAndStopsAtTheEnd)
{
    TempDataDir dir;
    WriteText("rla/CUSR.rla", "0123456789");

    plat::ReadStream stream;
    EXPECT_FALSE(stream.Open("rla\\missing.rla"));
    EXPECT_FALSE(stream.Open("rla"));
    EXPECT_FALSE(stream.IsOpen());
    // Reading a closed stream returns 0 and must not touch the buffer, which is null here.
    EXPECT_EQ(stream.Read(nullptr, 4), 0u);

    ASSERT_TRUE(stream.Open("RLA\\cusr.RLA"));
    EXPECT_EQ(stream.Size(), 10u);
    char buf[8] = {};
    EXPECT_EQ(stream.Read(buf, 4), 4u);
    EXPECT_EQ(std::string(buf, 4), "0123");
    EXPECT_EQ(stream.Tell(), 4u);
    // Three of the ten bytes are left after offset 7, so a request for eight returns 3 and the
    // next one 0.
    ASSERT_TRUE(stream.Seek(7));
    EXPECT_EQ(stream.Read(buf, 8), 3u);
    EXPECT_EQ(std::string(buf, 3), "789");
    EXPECT_EQ(stream.Read(buf, 8), 0u);

    // The move hands over the open file and leaves the source closed. The position is at the end
    // by now, hence the seek before the next read.
    plat::ReadStream moved = std::move(stream);
    EXPECT_FALSE(stream.IsOpen());
    ASSERT_TRUE(moved.IsOpen());
    ASSERT_TRUE(moved.Seek(0));
    EXPECT_EQ(moved.Read(buf, 2), 2u);
    EXPECT_EQ(std::string(buf, 2), "01");
    moved.Close();
    EXPECT_FALSE(moved.IsOpen());
}

}  // namespace
