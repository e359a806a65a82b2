#include "engine/core/DataFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sl {
namespace {

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a directory";
    if (S_ISFIFO(mode)) return "it is a named pipe (FIFO), not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    return "it is not a regular file";
}

std::string sizeText(std::size_t bytes) {
    if (bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    if (bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + " bytes";
}

DataFileRead failed(DataFileRead::Outcome outcome, std::string problem) {
    DataFileRead result;
    result.outcome = outcome;
    result.problem = std::move(problem);
    return result;
}

}  // namespace

DataFileRead readDataFile(const std::filesystem::path& file, std::size_t maxBytes) {
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        int err = errno;
        if (err == ENOENT) return failed(DataFileRead::Outcome::Missing, "no such file");
        return failed(DataFileRead::Outcome::Unreadable, std::string("cannot be opened: ") + std::strerror(err));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        int err = errno;
        ::close(fd);
        return failed(DataFileRead::Outcome::Unreadable, std::string("cannot be examined: ") + std::strerror(err));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return failed(DataFileRead::Outcome::NotAFile, kindOf(info.st_mode));
    }
    const std::string tooLarge = "it is larger than the " + sizeText(maxBytes) + " such a file may have";
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        ::close(fd);
        return failed(DataFileRead::Outcome::TooLarge, tooLarge);
    }
    DataFileRead result;
    result.bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t have = 0;
    // Read to the end even if the file grew since fstat, but never past the limit. The end is
    // found with a one-byte read beside the buffer, so a file of the size fstat gave is held in
    // exactly its size (growing the string to look for it would double what a kept file costs).
    for (;;) {
        if (have == result.bytes.size()) {
            if (have > maxBytes) break;
            char probe = 0;
            const ssize_t more = ::read(fd, &probe, 1);
            if (more < 0 && errno == EINTR) continue;
            if (more < 0) {
                const int err = errno;
                ::close(fd);
                return failed(DataFileRead::Outcome::Unreadable, std::string("cannot be read: ") + std::strerror(err));
            }
            if (more == 0) break;
            // The file grew since fstat: the rest is read in pieces.
            result.bytes.resize(have + 4096);
            result.bytes[have++] = probe;
            continue;
        }
        ssize_t n = ::read(fd, result.bytes.data() + have, result.bytes.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            return failed(DataFileRead::Outcome::Unreadable, std::string("cannot be read: ") + std::strerror(err));
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (have > maxBytes) return failed(DataFileRead::Outcome::TooLarge, tooLarge);
    result.bytes.resize(have);
    result.outcome = DataFileRead::Outcome::Read;
    return result;
}

}  // namespace sl
