/*
 * These are the file steps that keep a database and its log files together while they are checked,
 * moved, copied, installed or removed. companionSuffixes is the one list that the existence check,
 * moveAside and removeTemporary walk, so a suffix added there reaches all three. moveAside and
 * installFile share the no-replace rename and the directory sync, while copyAside writes its copy
 * through raw descriptors. A failed move, copy or install is reported as text for the caller to
 * log.
 */
#include "engine/platform/detail/StoreFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace sl::detail {
namespace fs = std::filesystem;
namespace {

std::string errnoText(int err) { return std::strerror(err); }

bool syncPath(const fs::path& path, int flags, std::string& error) {
    // fsync works on a descriptor, and a read-only one is enough for a file or a directory.
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + path.string() + " to sync it: " + errnoText(errno);
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    // The message is built before close, which could overwrite errno.
    if (!ok) error = "cannot sync " + path.string() + ": " + errnoText(errno);
    ::close(fd);
    return ok;
}

bool syncDirectoryOf(const fs::path& file, std::string& error) {
    fs::path dir = file.parent_path();
    // A bare name such as "prefs.sqlite" has an empty parent path, which open would reject, so the
    // current directory stands in for it.
    return syncPath(dir.empty() ? fs::path(".") : dir, O_RDONLY | O_DIRECTORY, error);
}

// rename(2) that never replaces an existing file.
int renameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // Only these two codes mean that the flag or the call is unsupported. Another code, such as
    // EEXIST, is the final answer and must not reach the fallback.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // File systems without RENAME_NOREPLACE: a hard link fails on an existing name, like it.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
}

}  // namespace

bool pathExists(const fs::path& file) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link still counts as a taken name. A
    // lookup that fails reads as absent.
    auto type = fs::symlink_status(file, ec).type();
    return !ec && type != fs::file_type::not_found;
}

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

const std::vector<std::string_view>& companionSuffixes() {
    static const std::vector<std::string_view> suffixes = {"-wal", "-shm", "-journal"};
    return suffixes;
}

bool hasCompanions(const fs::path& file) {
    for (auto suffix : companionSuffixes()) {
        if (pathExists(withSuffix(file, suffix))) return true;
    }
    return false;
}

std::string timestampNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

MovedAside moveAside(const fs::path& file, std::string_view label) {
    MovedAside result;
    std::vector<fs::path> sources;
    if (pathExists(file)) sources.push_back(file);
    for (auto suffix : companionSuffixes()) {
        fs::path companion = withSuffix(file, suffix);
        if (pathExists(companion)) sources.push_back(companion);
    }
    if (sources.empty()) return result;

    // One free base name for the whole set, so the moved files still belong together.
    std::string base = file.string() + "." + std::string(label) + "-" + timestampNow();
    // The timestamp has a resolution of one second, so two moves within a second get the same
    // base. The second then tries "prefs.sqlite.damaged-20261223-160501-2".
    fs::path chosen;
    for (int attempt = 1;; ++attempt) {
        fs::path candidate = attempt == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(attempt));
        bool taken = pathExists(candidate);
        // The companion names must be free too: a stray "-wal" already beside the candidate would
        // otherwise look like the log of the moved database.
        for (auto suffix : companionSuffixes()) taken = taken || pathExists(withSuffix(candidate, suffix));
        if (!taken) {
            chosen = candidate;
            break;
        }
    }

    for (const fs::path& source : sources) {
        // Cutting off the original path leaves "" for the main file and "-wal" for its log, so
        // each keeps its role under the new base name.
        std::string suffix = source.string().substr(file.string().size());
        fs::path target = withSuffix(chosen, suffix);
        if (int err = renameNoReplace(source, target); err != 0) {
            result.ok = false;
            result.error = "cannot move " + source.string() + " aside to " + target.string() + ": " + errnoText(err);
            // Files moved before the failure stay moved, and result.paths already lists them for
            // the caller.
            return result;
        }
        result.paths.push_back(target);
    }
    std::string syncError;
    syncDirectoryOf(file, syncError);  // the renames are done; a failed directory sync only weakens them
    return result;
}

fs::path copyAside(const fs::path& file, std::string_view suffix, std::string_view label, std::string& error) {
    const fs::path source = withSuffix(file, suffix);
    const std::string base = file.string() + "." + std::string(label) + "-" + timestampNow();
    // O_NOFOLLOW refuses a symbolic link under the log's name instead of copying what it points
    // to.
    int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (in < 0) {
        error = "cannot read " + source.string() + ": " + errnoText(errno);
        return {};
    }
    fs::path target;
    int out = -1;
    for (int attempt = 1; out < 0 && attempt < 100; ++attempt) {
        // The counter goes before the suffix, as in "prefs.sqlite.damaged-20261223-160501-2-wal",
        // so SQLite's naming pattern still holds.
        target = withSuffix(attempt == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(attempt)), suffix);
        // O_EXCL tests and claims the name in one step. Only EEXIST leads to another try, up to 99
        // names; a different error would recur under each name.
        out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (out < 0 && errno != EEXIST) break;
    }
    if (out < 0) {
        error = "cannot create a copy of " + source.string() + ": " + errnoText(errno);
        ::close(in);
        return {};
    }
    char buffer[1 << 16];
    bool ok = true;
    for (ssize_t n; ok && (n = ::read(in, buffer, sizeof buffer)) != 0;) {
        // A read of 0 ends the loop, and -1 clears ok before write is reached. A short write
        // counts as failure, so a truncated copy is never returned.
        ok = n > 0 && ::write(out, buffer, static_cast<std::size_t>(n)) == n;
    }
    ok = ok && ::fsync(out) == 0;
    if (!ok) error = "cannot copy " + source.string() + " to " + target.string() + ": " + errnoText(errno);
    ::close(in);
    ::close(out);
    if (!ok) {
        ::unlink(target.c_str());
        return {};
    }
    return target;
}

void removeTemporary(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    for (auto suffix : companionSuffixes()) fs::remove(withSuffix(file, suffix), ec);
}

bool installFile(const fs::path& finished, const fs::path& target, bool replace, std::string& error) {
    // The contents are synced before the rename; otherwise a crash could leave the final name on a
    // file whose data never reached the disk.
    if (!syncPath(finished, O_RDONLY, error)) return false;
    int err = 0;
    if (replace) {
        if (std::rename(finished.c_str(), target.c_str()) != 0) err = errno;
    } else {
        err = renameNoReplace(finished, target);
    }
    if (err != 0) {
        error = "cannot rename " + finished.string() + " to " + target.string() + ": " + errnoText(err);
        return false;
    }
    // The rename itself lives in the directory, so that is synced as well. If this step fails, the
    // file already has its final name.
    return syncDirectoryOf(target, error);
}

}  // namespace sl::detail
