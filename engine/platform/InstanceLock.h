#pragma once
// One running game per data directory. The lock is an OS file lock (flock) on "stormline.lock"
// in the data directory, which holds the owner's process id as text. The OS drops the lock when
// its process ends in any way, so a lock file left by a killed game never blocks the next start.
// A second instance on the same directory, even in the same process, is refused.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sl {

struct InstanceLockAttempt;

class InstanceLock {
public:
    static constexpr std::string_view kFileName = "stormline.lock";

    // Takes the lock for `dataDir` (which must exist). Never throws; a refusal or an error
    // comes back as a message naming the directory and, when readable, the other process's id.
    static InstanceLockAttempt acquire(const std::filesystem::path& dataDir);

    // Releases the lock (and clears the recorded process id).
    ~InstanceLock();
    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    const std::filesystem::path& file() const { return file_; }

private:
    InstanceLock(int fd, std::filesystem::path file);
    void release();

    int fd_ = -1;
    std::filesystem::path file_;
};

struct InstanceLockAttempt {
    std::optional<InstanceLock> lock;  // held while this (or a moved-to) object lives
    bool heldElsewhere = false;        // refused because another instance holds the lock
    std::optional<long> otherPid;      // that instance's process id, when the lock file told it
    std::string message;               // why there is no lock

    bool ok() const { return lock.has_value(); }
};

}  // namespace sl
