// Game files: relative backslash paths matched without regard to case below
// the working directory, replace-writes through a temporary file, and the
// read stream for files read piece by piece.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <mutex>
#include <string>
#include <unordered_map>

#include "base/big5.h"
#include "platform/platform.h"

namespace plat {
namespace fs = std::filesystem;

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The components of a game path, split at backslashes (or slashes) that are
// characters of their own: a Big5 trail byte may be 0x5C and splits nothing.
// Refused (nullopt): an empty or absolute path (leading separator or drive
// letter), a ".." component, or a NUL byte, so a game path never leaves the
// data root. "." and empty components are skipped.
std::optional<std::vector<std::string>> SplitGamePath(std::string_view gamePath)
{
    if (gamePath.empty() || IsSeparator(gamePath.front()) || gamePath.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::vector<std::string> parts;
    std::string part;
    auto finishPart = [&] {
        if (part == "..")
            return false;
        if (!part.empty() && part != ".")
            parts.push_back(part);
        part.clear();
        return true;
    };
    for (big5::Walker walker(gamePath); !walker.AtEnd();) {
        size_t pos = walker.Pos(), len = walker.PeekLen();
        walker.Next();
        if (len == 1 && IsSeparator(gamePath[pos])) {
            if (!finishPart())
                return std::nullopt;
        } else {
            part.append(gamePath.substr(pos, len));
        }
    }
    if (!finishPart())
        return std::nullopt;
    bool driveLetter = !parts.empty() && parts.front().size() == 2 && parts.front()[1] == ':';
    if (parts.empty() || driveLetter)
        return std::nullopt;
    return parts;
}

bool EntryExists(const fs::path& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// Folder listings, kept so that a name looked up without regard to case (or
// a name that is missing) costs one stat of its folder, not a read of the
// whole folder. A listing is used again only while the folder's device, inode,
// change and modification times are those seen when it was read, and only when
// that modification time lies before the clock tick in which the reading
// began (a change in the same tick could otherwise leave the time unchanged).
// Changes made through the calls below patch the listing they touch (a change
// by another process in the very tick of one of ours would go unseen: the data
// folder is not changed by others while the game runs, the save folder only by
// the game itself).
struct FolderStamp {
    dev_t dev = 0;
    ino_t ino = 0;
    timespec mtime{};
    timespec ctime{};

    bool operator==(const FolderStamp& o) const
    {
        return dev == o.dev && ino == o.ino && mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec &&
               ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
    }
};

struct FolderListing {
    FolderStamp stamp;
    bool current = false;  // the stamp proves the listing is the folder's content
    // Lower-cased name -> the real names with it, in byte order.
    std::unordered_map<std::string, std::vector<std::string>> names;
};

std::mutex s_folderMutex;
std::unordered_map<std::string, FolderListing> s_folders;  // by folder path ("" is the working directory)

const char* FolderArg(const fs::path& dir) { return dir.empty() ? "." : dir.c_str(); }

std::optional<FolderStamp> StampFolder(const fs::path& dir)
{
    struct stat st;
    if (stat(FolderArg(dir), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    return FolderStamp{st.st_dev, st.st_ino, st.st_mtim, st.st_ctim};
}

bool Before(const timespec& a, const timespec& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

void AddName(FolderListing& listing, const std::string& name)
{
    std::vector<std::string>& same = listing.names[big5::LowerAscii(name)];
    auto at = std::lower_bound(same.begin(), same.end(), name);
    if (at == same.end() || *at != name)
        same.insert(at, name);
}

void DropName(FolderListing& listing, const std::string& name)
{
    auto it = listing.names.find(big5::LowerAscii(name));
    if (it == listing.names.end())
        return;
    std::erase(it->second, name);
    if (it->second.empty())
        listing.names.erase(it);
}

// The listing of `dir` as it is now (caller holds s_folderMutex); null when
// the folder cannot be read.
const FolderListing* CurrentListing(const fs::path& dir)
{
    std::optional<FolderStamp> stamp = StampFolder(dir);
    if (!stamp)
        return nullptr;
    FolderListing& listing = s_folders[dir.native()];
    if (listing.current && listing.stamp == *stamp)
        return &listing;
    timespec began{};
    clock_gettime(CLOCK_REALTIME_COARSE, &began);
    listing.names.clear();
    std::error_code ec;
    for (fs::directory_iterator it(FolderArg(dir), ec), end; !ec && it != end; it.increment(ec))
        AddName(listing, it->path().filename().string());
    // A listing read while the folder changed, or that could not be read whole, is not kept.
    std::optional<FolderStamp> after = StampFolder(dir);
    listing.stamp = *stamp;
    listing.current = !ec && after && *after == *stamp && Before(stamp->mtime, began);
    return &listing;
}

// Before a change to entry `name` of folder `dir` made here: whether the
// folder's listing is current, so that the change may patch it.
bool ListingCurrentBeforeChange(const fs::path& dir)
{
    std::lock_guard lock(s_folderMutex);
    auto it = s_folders.find(dir.native());
    if (it == s_folders.end() || !it->second.current)
        return false;
    std::optional<FolderStamp> stamp = StampFolder(dir);
    return stamp && *stamp == it->second.stamp;
}

// After the change: the name added or removed, the listing stamped anew;
// a listing that was not current before is read again when next used.
void NoteChange(const fs::path& dir, const std::string& name, bool added, bool wasCurrent)
{
    std::lock_guard lock(s_folderMutex);
    auto it = s_folders.find(dir.native());
    if (it == s_folders.end())
        return;
    std::optional<FolderStamp> stamp = StampFolder(dir);
    if (!wasCurrent || !stamp) {
        it->second.current = false;
        return;
    }
    if (added)
        AddName(it->second, name);
    else
        DropName(it->second, name);
    it->second.stamp = *stamp;
}

// The real name of the entry `name` in folder `dir`: the exact name when it
// exists, else the first (in byte order) whose name matches without regard to case.
std::optional<std::string> MatchEntry(const fs::path& dir, const std::string& name)
{
    if (EntryExists(dir / name))
        return name;
    std::lock_guard lock(s_folderMutex);
    const FolderListing* listing = CurrentListing(dir);
    if (!listing)
        return std::nullopt;
    auto it = listing->names.find(big5::LowerAscii(name));
    if (it == listing->names.end() || it->second.empty())
        return std::nullopt;
    return it->second.front();
}

struct Resolved {
    fs::path path;   // the real names as far as they exist, then the names as given
    bool exists = false;
};

std::optional<Resolved> Resolve(std::string_view gamePath)
{
    auto parts = SplitGamePath(gamePath);
    if (!parts)
        return std::nullopt;
    Resolved out;
    out.exists = true;
    for (const std::string& part : *parts) {
        std::optional<std::string> real = out.exists ? MatchEntry(out.path, part) : std::nullopt;
        out.exists = real.has_value();
        out.path /= real ? *real : part;
    }
    return out;
}

bool WriteAll(int fd, std::span<const uint8_t> data)
{
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

// Makes a finished rename durable: the folder's entry is flushed too.
void SyncFolder(const fs::path& folder)
{
    int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// A temporary file beside `target`, created exclusively; -1 on failure.
int CreateTemporary(const fs::path& target, fs::path& tempPath)
{
    static uint32_t s_counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = target;
        tempPath += "." + std::to_string(getpid()) + "." + std::to_string(++s_counter) + ".tmp";
        int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

}  // namespace

std::optional<fs::path> ResolveExisting(std::string_view gamePath)
{
    auto resolved = Resolve(gamePath);
    if (!resolved || !resolved->exists)
        return std::nullopt;
    return resolved->path;
}

fs::path ResolveForWrite(std::string_view gamePath)
{
    auto resolved = Resolve(gamePath);
    return resolved ? resolved->path : fs::path();
}

bool FileExists(std::string_view gamePath)
{
    auto path = ResolveExisting(gamePath);
    std::error_code ec;
    return path && fs::is_regular_file(*path, ec);
}

bool ReadFile(std::string_view gamePath, std::vector<uint8_t>& out)
{
    ReadStream stream;
    if (!stream.Open(gamePath))
        return false;
    std::vector<uint8_t> data(stream.Size());
    if (stream.Read(data.data(), data.size()) != data.size())
        return false;
    out = std::move(data);
    return true;
}

bool WriteFileReplace(std::string_view gamePath, std::span<const uint8_t> data)
{
    fs::path target = ResolveForWrite(gamePath);
    if (target.empty())
        return false;
    const bool listed = ListingCurrentBeforeChange(target.parent_path());
    fs::path tempPath;
    int fd = CreateTemporary(target, tempPath);
    if (fd < 0) {
        NoteChange(target.parent_path(), {}, false, false);
        return false;
    }
    bool ok = WriteAll(fd, data) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(tempPath.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(tempPath.c_str());
        NoteChange(target.parent_path(), {}, false, false);
        return false;
    }
    NoteChange(target.parent_path(), target.filename().string(), true, listed);
    SyncFolder(target.parent_path());
    return true;
}

bool AppendFile(std::string_view gamePath, std::span<const uint8_t> data)
{
    fs::path target = ResolveForWrite(gamePath);
    if (target.empty())
        return false;
    const bool listed = ListingCurrentBeforeChange(target.parent_path());
    int fd = open(target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    NoteChange(target.parent_path(), target.filename().string(), fd >= 0, listed && fd >= 0);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, data);
    return close(fd) == 0 && ok;
}

bool RemoveFile(std::string_view gamePath)
{
    auto path = ResolveExisting(gamePath);
    if (!path)
        return false;
    const bool listed = ListingCurrentBeforeChange(path->parent_path());
    const bool removed = unlink(path->c_str()) == 0;
    NoteChange(path->parent_path(), path->filename().string(), false, listed && removed);
    return removed;
}

bool GetFileLocalTime(std::string_view gamePath, LocalFileTime& out)
{
    auto path = ResolveExisting(gamePath);
    struct stat info {};
    if (!path || stat(path->c_str(), &info) != 0)
        return false;
    struct tm local {};
    if (!localtime_r(&info.st_mtime, &local))
        return false;
    out = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
    return true;
}

// --- ReadStream -----------------------------------------------------------------

ReadStream::~ReadStream() { Close(); }

ReadStream::ReadStream(ReadStream&& other) noexcept : m_file(other.m_file) { other.m_file = nullptr; }

ReadStream& ReadStream::operator=(ReadStream&& other) noexcept
{
    if (this != &other) {
        Close();
        m_file = other.m_file;
        other.m_file = nullptr;
    }
    return *this;
}

bool ReadStream::Open(std::string_view gamePath)
{
    Close();
    auto path = ResolveExisting(gamePath);
    if (!path)
        return false;
    std::FILE* file = std::fopen(path->c_str(), "rbe");
    if (!file)
        return false;
    struct stat st;
    if (fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fclose(file);
        return false;
    }
    m_file = file;
    return true;
}

void ReadStream::Close()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
}

size_t ReadStream::Read(void* out, size_t count)
{
    if (!m_file || count == 0)
        return 0;
    return std::fread(out, 1, count, m_file);
}

bool ReadStream::Seek(uint64_t pos)
{
    return m_file && pos <= uint64_t(INT64_MAX) && fseeko(m_file, off_t(pos), SEEK_SET) == 0;
}

uint64_t ReadStream::Tell() const
{
    if (!m_file)
        return 0;
    off_t pos = ftello(m_file);
    return pos < 0 ? 0 : uint64_t(pos);
}

uint64_t ReadStream::Size() const
{
    struct stat st;
    if (!m_file || fstat(fileno(m_file), &st) != 0)
        return 0;
    return uint64_t(st.st_size);
}

}  // namespace plat
