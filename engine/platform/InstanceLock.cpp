/*
 * Guards a data directory with a non-blocking flock whose lifetime is tied to an open descriptor.
 * acquire opens the file, locks it, and only then records the process id; an instance that is
 * refused reads that id for its message. The InstanceLock object owns the descriptor, and release
 * clears the id and closes it, which drops the lock.
 */
#include "engine/platform/InstanceLock.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace sl {
namespace {

// Parses the leading digits, so "4242\n" gives 4242. An empty file gives nothing, as when the
// holder has truncated it but not yet written its id.
std::optional<long> readPid(int fd) {
    char buffer[32] = {};
    ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    if (n <= 0) return std::nullopt;
    long pid = 0;
    const char* end = buffer + n;
    auto [ptr, ec] = std::from_chars(buffer, end, pid);
    if (ec != std::errc{} || ptr == buffer || pid <= 0) return std::nullopt;
    return pid;
}

// Truncating first keeps a shorter id from leaving the tail of a longer one behind it.
bool writePid(int fd) {
    std::string text = std::to_string(static_cast<long>(::getpid())) + "\n";
    if (::ftruncate(fd, 0) != 0) return false;
    return ::pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size());
}

}  // namespace

InstanceLockAttempt InstanceLock::acquire(const std::filesystem::path& dataDir) {
    InstanceLockAttempt attempt;
    std::filesystem::path file = dataDir / kFileName;
    // The file is opened without O_TRUNC, because at this point it may still hold another owner's
    // id. O_CLOEXEC keeps a program started by the game from inheriting the descriptor and holding
    // the lock on.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        attempt.message = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
        return attempt;
    }
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved at once, since the calls below may overwrite errno.
        int err = errno;
        if (err == EWOULDBLOCK) {
            attempt.heldElsewhere = true;
            attempt.otherPid = readPid(fd);
            attempt.message =
                "another Stormline instance" +
                (attempt.otherPid ? " (process " + std::to_string(*attempt.otherPid) + ")" : std::string()) +
                " is using the data directory " + dataDir.string() +
                "; close it first or choose another directory with --data-dir";
        } else {
            attempt.message = "cannot lock " + file.string() + ": " + std::strerror(err);
        }
        ::close(fd);
        return attempt;
    }
    // Holding the lock already; a failed pid write only makes a refusal message less helpful.
    writePid(fd);
    // The temporary is moved from and left with descriptor -1, so its destructor does not release
    // the lock.
    attempt.lock.emplace(InstanceLock(fd, std::move(file)));
    return attempt;
}

InstanceLock::InstanceLock(int fd, std::filesystem::path file) : fd_(fd), file_(std::move(file)) {}

InstanceLock::~InstanceLock() { release(); }

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), file_(std::move(other.file_)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        // Drops the lock this object already holds before its descriptor is overwritten.
        release();
        fd_ = std::exchange(other.fd_, -1);
        file_ = std::move(other.file_);
    }
    return *this;
}

void InstanceLock::release() {
    // A moved-from or already released object has nothing to close.
    if (fd_ < 0) return;
    // The file stays (removing it would let two processes lock different files of one name);
    // only the process id is cleared, while the lock is still held.
    (void)::ftruncate(fd_, 0);
    ::close(fd_);
    fd_ = -1;
}

}  // namespace sl
