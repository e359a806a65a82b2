/*
 * Keeps the table of target names and functions, plus the process-wide scratch directory that
 * targets write their input files into. prepareProcess creates that directory once and registers
 * its removal at exit. scratchFile builds paths under it, so it needs prepareProcess to have run
 * first.
 */
#include "fuzz/FuzzTargets.h"

#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace sl::fuzz {
namespace {

std::string& scratchDir() {
    // Empty until prepareProcess stores a path; both the repeat-call check and the cleanup rely on
    // that.
    static std::string dir;
    return dir;
}

void removeScratch() {
    std::error_code ec;
    if (!scratchDir().empty()) std::filesystem::remove_all(scratchDir(), ec);
}

}  // namespace

const std::vector<Target>& allTargets() {
    static const std::vector<Target> targets = {
        {"balance_tables", balanceTables},   {"stored_lists", storedLists}, {"animator_controller", animatorController},
        {"bindings", bindings},              {"play_script", playScript},   {"navmesh_cache", navMeshCache},
        {"wav_file", wavFile},               {"preference_store", preferenceStore}, {"catalogues", catalogues},
        {"map_layout", mapLayout},           {"touch_layout", touchLayout},
    };
    return targets;
}

const Target* findTarget(std::string_view name) {
    for (const Target& t : allTargets())
        if (name == t.name) return &t;
    return nullptr;
}

void prepareProcess() {
    if (!scratchDir().empty()) return;
    Log::setLevel(Log::Level::Off);
    // Memory-backed when the machine has it: some readers take files, and the fuzzer runs millions.
    std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path().string();
    std::string pattern = base + "/stormline-fuzz-XXXXXX";
    // mkdtemp replaces the six X characters in place, so afterwards pattern holds the name of the
    // real directory.
    if (!mkdtemp(pattern.data())) {
        std::perror("stormline fuzz: cannot make a scratch directory");
        std::abort();
    }
    scratchDir() = pattern;
    // Registered after the string inside scratchDir was constructed, so at exit the cleanup runs
    // before that string is destroyed.
    std::atexit(removeScratch);
}

const char* scratchFile(const char* name) {
    // The pointer returned stays good only until the next call on the same thread.
    static thread_local std::string path;
    path = scratchDir() + "/" + name;
    return path.c_str();
}

void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "stormline fuzz: broken promise: %s\n", what);
    std::abort();
}

}  // namespace sl::fuzz
