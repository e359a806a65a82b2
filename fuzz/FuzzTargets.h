#pragma once
// Fuzz targets: functions from bytes to nothing that must never crash, hang or trip a sanitizer,
// whatever the bytes. Each feeds one of the game's readers of outside data (balance tables, stored
// values, data files, play scripts, cached files) and checks what the reader promises about its
// result. fuzz/CMakeLists.txt builds every target into its own libFuzzer program when
// STORMLINE_FUZZ is on; tests/fuzz replays the seed corpus and every input fuzzing has found
// through the same functions in the normal build.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace sl::fuzz {

using TargetFunction = void (*)(const std::uint8_t* data, std::size_t size);

struct Target {
    const char* name;  // also the folder of its corpus: fuzz/corpus/<name>, tests/fuzz/found/<name>
    TargetFunction run;
};

// Every target, in a fixed order.
const std::vector<Target>& allTargets();
const Target* findTarget(std::string_view name);

// Once per process before the first input: silences the log (a reader reports every bad input,
// which would drown the fuzzer) and makes a private scratch directory for readers of files.
void prepareProcess();
// A file path in the scratch directory, for targets whose reader takes a file.
const char* scratchFile(const char* name);

// Aborts with `what` on standard error when `ok` is false: the fuzzer reports it as a crash and
// keeps the input.
void require(bool ok, const char* what);

void balanceTables(const std::uint8_t* data, std::size_t size);
void storedLists(const std::uint8_t* data, std::size_t size);
void animatorController(const std::uint8_t* data, std::size_t size);
void bindings(const std::uint8_t* data, std::size_t size);
void playScript(const std::uint8_t* data, std::size_t size);
void navMeshCache(const std::uint8_t* data, std::size_t size);
void wavFile(const std::uint8_t* data, std::size_t size);
void preferenceStore(const std::uint8_t* data, std::size_t size);
void catalogues(const std::uint8_t* data, std::size_t size);
void mapLayout(const std::uint8_t* data, std::size_t size);
void touchLayout(const std::uint8_t* data, std::size_t size);

}  // namespace sl::fuzz
