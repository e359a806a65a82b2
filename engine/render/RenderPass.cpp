/*
 * Turns a pass into its fixed label, a string literal the caller must not free.
 */
#include "engine/render/RenderPass.h"

namespace sl {

const char* renderPassName(RenderPass pass) {
    switch (pass) {
        case RenderPass::Plan: return "plan";
        case RenderPass::Upload: return "upload";
        case RenderPass::Shadows: return "shadows";
        case RenderPass::Clear: return "clear";
        case RenderPass::Scene: return "scene";
        case RenderPass::Effects: return "effects";
        case RenderPass::Present: return "present";
        case RenderPass::Ui: return "ui";
        case RenderPass::Count: break;
    }
    // Reached for Count and for values cast from outside the enum, so the caller never gets null.
    return "?";
}

}  // namespace sl
