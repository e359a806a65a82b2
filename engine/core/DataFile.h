#pragma once
// Reading a data file (settings, cached sounds, text assets, controllers) whole, safely: only a
// regular file is read (a directory, a FIFO, a device or a link to one is refused without
// blocking), and never more than a size limit chosen per kind of file.
#include <cstddef>
#include <filesystem>
#include <string>

namespace sl {

struct DataFileRead {
    enum class Outcome { Read, Missing, NotAFile, TooLarge, Unreadable };
    Outcome outcome = Outcome::Missing;
    std::string bytes;    // the whole file when Read
    std::string problem;  // otherwise why, in words ("it is a directory", "it is larger than 1 MiB")

    bool ok() const { return outcome == Outcome::Read; }
};

// Sizes for the limits, in bytes.
inline constexpr std::size_t kKiB = 1024, kMiB = 1024 * 1024;

DataFileRead readDataFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace sl
