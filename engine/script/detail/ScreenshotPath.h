#pragma once
// Where a play script's `screenshot` may write. Scripts travel with bug reports, so a script is not
// trusted with the file system: a screenshot goes under the run's output directory, by a relative
// name without "..", through no link that leads out of it, and never over a file that this run did
// not write itself.
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace sl::detail {

// The file for screenshot `name`, or false with the reason it is refused.
bool resolveScreenshotPath(const std::filesystem::path& outputDir, std::string_view name,
                           const std::set<std::filesystem::path>& writtenByThisRun, std::filesystem::path& target,
                           std::string& problem);

}  // namespace sl::detail
