// The libFuzzer entry points of one target program; STORMLINE_FUZZ_TARGET names the target.
#include "fuzz/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

namespace {
const sl::fuzz::Target* target = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sl::fuzz::prepareProcess();
    target = sl::fuzz::findTarget(STORMLINE_FUZZ_TARGET);
    if (!target) {
        std::fprintf(stderr, "no fuzz target named %s\n", STORMLINE_FUZZ_TARGET);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    target->run(data, size);
    return 0;
}
