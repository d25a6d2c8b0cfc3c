// Game files: relative backslash paths matched without regard to case below
// the working directory, replace-writes through a temporary file, and the
// read stream for files read piece by piece.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>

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

// The real name of the entry `name` in folder `dir`: the exact name when it
// exists, else the first (in byte order) whose name matches without regard to case.
std::optional<std::string> MatchEntry(const fs::path& dir, const std::string& name)
{
    if (EntryExists(dir / name))
        return name;
    std::string wanted = big5::LowerAscii(name);
    std::optional<std::string> best;
    std::error_code ec;
    for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string candidate = it->path().filename().string();
        if (big5::LowerAscii(candidate) == wanted && (!best || candidate < *best))
            best = std::move(candidate);
    }
    return best;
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
    fs::path tempPath;
    int fd = CreateTemporary(target, tempPath);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, data) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(tempPath.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(tempPath.c_str());
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

bool AppendFile(std::string_view gamePath, std::span<const uint8_t> data)
{
    fs::path target = ResolveForWrite(gamePath);
    if (target.empty())
        return false;
    int fd = open(target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, data);
    return close(fd) == 0 && ok;
}

bool RemoveFile(std::string_view gamePath)
{
    auto path = ResolveExisting(gamePath);
    return path && unlink(path->c_str()) == 0;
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
