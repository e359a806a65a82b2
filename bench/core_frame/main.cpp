// One headless frame with 1,000 objects of 3 components each: a per-frame mover, a late-update
// follower and a component with no per-frame work (as most are). Prints the median frame time.
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

struct Mover : sl::Component {
    float speed = 1.0f;
    void onUpdate() override {
        sl::Vector3 p = transform().localPosition();
        p.x += speed * engine().time().deltaTime;
        if (p.x > 50) p.x = -50;
        transform().setLocalPosition(p);
    }
};

struct Follower : sl::Component {
    sl::Vector3 seen;
    void onLateUpdate() override { seen = transform().position(); }
};

struct Passive : sl::Component {
    int value = 0;
};

}  // namespace

int main() {
    sl::Engine engine;
    for (int i = 0; i < 1000; ++i) {
        sl::GameObject& o = engine.createObject("prop");
        o.transform().setPosition({static_cast<float>(i % 100) - 50, 0, static_cast<float>(i / 100)});
        o.addComponent<Mover>().speed = 0.5f + static_cast<float>(i % 7);
        o.addComponent<Follower>();
        o.addComponent<Passive>();
    }
    const float dt = 1.0f / 60.0f;
    engine.runFrames(120, dt);  // warm up: first frames, stage lists settle

    std::vector<double> micros;
    micros.reserve(2000);
    for (int i = 0; i < 2000; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        engine.step(dt);
        auto t1 = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(micros.begin(), micros.end());
    std::printf("objects 1000, components %d, frames %zu\n", engine.componentCount(), micros.size());
    std::printf("frame_median_us %.2f us\n", micros[micros.size() / 2]);
    std::printf("frame_p99_us %.2f us\n", micros[micros.size() * 99 / 100]);
    return 0;
}
