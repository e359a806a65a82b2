/*
 * Walks the trees of UI objects and finds widgets in them by path or by name. forEachWidget starts
 * at each top canvas, and visitTree goes down from there depth first, building the path and
 * working out whether each object is active. findWidget runs that walk once, collects the matches
 * and turns them into one result. Nothing makes paths unique, so even a full path can be
 * ambiguous.
 */
#include "engine/script/detail/WidgetLookup.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>

#include <vector>

namespace sl::detail {

namespace {

using Visit = std::function<void(GameObject&, const std::string&, bool)>;

// A canvas inside another canvas is part of the outer canvas's tree, not a root of its own.
bool isTopCanvas(const GameObject& object) {
    if (!object.getComponent<Canvas>()) return false;
    // All ancestors are checked, not just the parent, as plain objects may lie between two
    // canvases. A canvas below objects that have none is a top canvas, and its path starts at its
    // own name.
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        if (t->gameObject().getComponent<Canvas>()) return false;
    return true;
}

void visitTree(GameObject& object, bool canvasOn, std::string& path, const Visit& visit) {
    if (object.isDestroyed()) return;
    const std::size_t parentLength = path.size();
    if (!path.empty()) path += '/';
    path += object.name();
    // `canvasOn` is the state of the top canvas, handed down unchanged. The parent is visited
    // before its children.
    visit(object, path, canvasOn && object.activeInHierarchy());
    for (Transform* child : object.transform().children()) visitTree(child->gameObject(), canvasOn, path, visit);
    // Undoes this object's addition to the shared buffer before the next sibling is visited.
    path.resize(parentLength);
}

std::string listed(const std::vector<std::string>& paths) {
    std::string out;
    for (const std::string& p : paths) out += (out.empty() ? "" : ", ") + p;
    return out;
}

}  // namespace

void forEachWidget(const Engine& engine, const Visit& visit) {
    std::string path;
    for (const auto& object : engine.objects()) {
        if (!isTopCanvas(*object)) continue;
        const Canvas* canvas = object->getComponent<Canvas>();
        visitTree(*object, canvas->isActiveAndEnabled(), path, visit);
    }
}

WidgetLookup findWidget(Engine& engine, std::string_view path) {
    // A full path wins over a bare name, so a canvas "HUD" and a button "HUD" inside another canvas
    // can still be told apart.
    const bool bareName = path.find('/') == std::string_view::npos;
    // Inactive matches are kept too, so that an inactive widget can be told from a missing one.
    struct Match {
        GameObject* object;
        bool active;
    };
    std::vector<Match> byPath, byName;
    std::vector<std::string> pathsByPath, pathsByName;
    forEachWidget(engine, [&](GameObject& object, const std::string& p, bool active) {
        // A name without '/' can match here as well, since a top canvas's path is just its name.
        if (p == path) {
            byPath.push_back({&object, active});
            pathsByPath.push_back(p);
        } else if (bareName && object.name() == path) {
            byName.push_back({&object, active});
            pathsByName.push_back(p);
        }
    });
    // One full-path match discards all name matches. Both references use the same test, so `paths`
    // goes on describing `matches`.
    const std::vector<Match>& matches = byPath.empty() ? byName : byPath;
    const std::vector<std::string>& paths = byPath.empty() ? pathsByName : pathsByPath;

    WidgetLookup out;
    if (matches.empty()) {
        out.result = WidgetLookup::Result::Missing;
        out.problem = fmt::format("there is no widget '{}'", path);
    } else if (matches.size() > 1) {
        // Inactive matches count: one active and one inactive "Buy" are still ambiguous.
        out.result = WidgetLookup::Result::Ambiguous;
        out.problem = fmt::format("'{}' names {} widgets ({}); write its full path", path, matches.size(), listed(paths));
    } else if (!matches.front().active) {
        out.result = WidgetLookup::Result::Inactive;
        out.object = matches.front().object;
        out.problem = fmt::format("the widget '{}' is not active", paths.front());
    } else {
        out.result = WidgetLookup::Result::Active;
        out.object = matches.front().object;
        if (const RectTransform* rect = out.object->getComponent<RectTransform>()) {
            out.centre = rect->screenRect().center();
        } else {
            // Without a rectangle there is no centre to press, so a widget that was found is
            // reported as missing.
            out.result = WidgetLookup::Result::Missing;
            out.problem = fmt::format("'{}' has no rectangle on screen", paths.front());
        }
    }
    return out;
}

}  // namespace sl::detail
