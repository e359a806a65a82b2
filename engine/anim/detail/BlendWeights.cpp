// Blend weights of a state's motion. One-dimensional blends interpolate between the two children
// around the parameter's value; two-dimensional blends use gradient bands (each child's weight is
// how far the point is from crossing towards any other child, so a child at the point gets exactly
// 1 and the others 0), on axes scaled to the children's extent.
#include "engine/anim/detail/AnimatorState.h"

#include <algorithm>

namespace sl::detail {

namespace {

float paramValue(const std::vector<float>& values, int index) {
    return index >= 0 && index < static_cast<int>(values.size()) ? values[index] : 0.0f;
}

void weights1D(const MotionDef& m, float v, std::vector<float>& w) {
    const auto& c = m.children;
    const std::size_t n = c.size();
    if (v <= c.front().position.x) {
        w[0] = 1;
        return;
    }
    if (v >= c.back().position.x) {
        w[n - 1] = 1;
        return;
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const float a = c[i].position.x, b = c[i + 1].position.x;
        if (v >= a && v <= b) {
            const float f = b - a > 1e-6f ? (v - a) / (b - a) : 0.0f;
            w[i] = 1 - f;
            w[i + 1] = f;
            return;
        }
    }
}

void weights2D(const MotionDef& m, Vector2 p, std::vector<float>& w) {
    const auto& c = m.children;
    const std::size_t n = c.size();
    auto scaled = [&](Vector2 q) { return Vector2{q.x * m.axisScale.x, q.y * m.axisScale.y}; };
    p = scaled(p);
    float total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 pi = scaled(c[i].position);
        float h = 1;
        for (std::size_t j = 0; j < n && h > 0; ++j) {
            if (j == i) continue;
            const Vector2 d = scaled(c[j].position) - pi;
            const float len2 = d.sqrMagnitude();
            if (len2 < 1e-12f) continue;
            h = std::min(h, mathf::clamp01(1 - Vector2::dot(p - pi, d) / len2));
        }
        w[i] = h;
        total += h;
    }
    if (total > 1e-6f) {
        for (std::size_t i = 0; i < n; ++i) w[i] /= total;
        return;
    }
    // Cannot happen for distinct positions; the nearest child is a safe answer.
    std::size_t best = 0;
    float bestD = INFINITY;
    for (std::size_t i = 0; i < n; ++i) {
        const float d = (scaled(c[i].position) - p).sqrMagnitude();
        if (d < bestD) bestD = d, best = i;
        w[i] = 0;
    }
    w[best] = 1;
}

}  // namespace

float motionWeights(const MotionDef& m, const std::vector<float>& values, std::vector<float>& w) {
    const std::size_t n = m.children.size();
    std::fill(w.begin(), w.begin() + static_cast<std::ptrdiff_t>(std::min(n, w.size())), 0.0f);
    if (n == 0) return 1;
    switch (m.kind) {
        case MotionKind::None: return 1;
        case MotionKind::Clip: w[0] = 1; break;
        case MotionKind::Blend1D: weights1D(m, paramValue(values, m.parameterX), w); break;
        case MotionKind::Blend2D:
            weights2D(m, {paramValue(values, m.parameterX), paramValue(values, m.parameterY)}, w);
            break;
    }
    float length = 0;
    for (std::size_t i = 0; i < n; ++i) length += w[i] * m.children[i].clip->length;
    return length > 1e-4f ? length : 1e-4f;
}

}  // namespace sl::detail
