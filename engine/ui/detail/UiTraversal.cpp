/*
 * Walks a tree of UI objects to draw it or to find the graphic under a point. Drawing visits an
 * object's own graphics, then its children in order, so later ones cover earlier ones. Hit testing
 * goes exactly the other way and stops at the first match, which is the topmost; change both
 * orders together.
 */
#include "engine/ui/detail/UiTraversal.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace sl::detail {

namespace {
constexpr int kMaxDepth = 64;  // deeper trees are cut off rather than overflowing the stack

void drawNode(Transform& t, UiDrawContext& ctx, int depth) {
    GameObject& o = t.gameObject();
    // An inactive object hides its whole subtree, whereas a disabled graphic hides only itself.
    if (!o.activeInHierarchy() || o.isDestroyed() || depth > kMaxDepth) return;
    for (const auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && !g->isDestroyed()) g->draw(ctx);
    for (Transform* child : t.children()) drawNode(*child, ctx, depth + 1);
}

Graphic* hitNode(Transform& t, Vector2 p, int depth) {
    GameObject& o = t.gameObject();
    if (!o.activeInHierarchy() || o.isDestroyed() || depth > kMaxDepth) return nullptr;
    const auto& children = t.children();
    // Children are tried whether or not the point is inside the parent, since they may extend
    // beyond it.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Graphic* g = hitNode(**it, p, depth + 1)) return g;
    const auto& components = o.components();
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        auto* g = dynamic_cast<Graphic*>(it->get());
        // A graphic with raycastTarget off lets the point through to whatever lies beneath.
        if (g && g->raycastTarget && g->enabled() && !g->isDestroyed() && g->hitTest(p)) return g;
    }
    return nullptr;
}
}  // namespace

void drawTree(Transform& root, UiDrawContext& ctx) { drawNode(root, ctx, 0); }

Graphic* topmostGraphicAt(Transform& root, Vector2 p) { return hitNode(root, p, 0); }

}  // namespace sl::detail
