/*
 * Turns a controller's JSON into the definitions held in out_, reporting faults through problem
 * and carrying on with a fallback or without the faulty part. Parameters are read before layers,
 * because speeds, blends and conditions are stored as parameter indices, and masks before the
 * layers that name them. Binding comes last, once the states hold their clips: it collects the
 * animated bones and curves and builds the index tables. The mask lists gathered for each layer
 * are kept aside until that step, since the bones they refer to are not known earlier.
 */
#include "engine/anim/detail/ControllerParser.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace sl::detail {

namespace {

// Strips spaces and tabs only; text made of nothing else comes back empty. The result is a copy
// with its own terminator, which the call to strtof in readCondition relies on.
std::string trim(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
    return std::string(s.substr(a, b - a));
}

std::string kindName(ParameterKind k) {
    switch (k) {
        case ParameterKind::Float: return "float";
        case ParameterKind::Bool: return "bool";
        case ParameterKind::Trigger: return "trigger";
    }
    return "?";
}

// Names an entry in reports by its position until a name can be read: "parameters[2]" for a
// nameless entry, "parameters 'SPD'" for one that has a name.
std::string label(const char* what, std::size_t index, const nlohmann::json& node) {
    std::string s = std::string(what) + "[" + std::to_string(index) + "]";
    if (node.is_object()) {
        auto it = node.find("name");
        if (it != node.end() && it->is_string()) s = std::string(what) + " '" + it->get<std::string>() + "'";
    }
    return s;
}

}  // namespace

// Logs and counts, but does not stop the parse. Each caller must follow it with its own fallback
// or skip the entry.
void ControllerParser::problem(const std::string& where, const std::string& what) {
    Log::error("animator controller {}: {}: {}", out_.source, where, what);
    ++out_.problemCount;
}

// Catches misspelt optional fields, which would otherwise quietly take their defaults. Anything
// but an object passes without a report here, as the callers check for that themselves.
void ControllerParser::checkKeys(const json& node, std::initializer_list<std::string_view> allowed,
                                 const std::string& where) {
    if (!node.is_object()) return;
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
            problem(where, "unknown field '" + it.key() + "' (ignored)");
    }
}

// An absent field gives the fallback silently, while a wrong type or a value out of range is
// reported. The fallback itself is not checked against the range.
float ControllerParser::number(const json& node, const char* key, float fallback, float lo, float hi,
                               const std::string& where) {
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    if (!it->is_number()) {
        problem(where, std::string("field '") + key + "' must be a number; using " + std::to_string(fallback));
        return fallback;
    }
    const float v = it->get<float>();
    if (!std::isfinite(v) || v < lo || v > hi) {
        // A finite value is pulled to the nearer bound, so a layer weight of 1.5 in the range 0 to
        // 1 becomes 1. A non-finite one has no nearest bound and gives the fallback.
        const float c = std::isfinite(v) ? mathf::clamp(v, lo, hi) : fallback;
        problem(where, std::string("field '") + key + "' is outside " + std::to_string(lo) + " .. " +
                           std::to_string(hi) + "; using " + std::to_string(c));
        return c;
    }
    return v;
}

// Missing, mistyped and empty text all come back as an empty string, so callers need only one test
// before they skip or default.
std::string ControllerParser::text(const json& node, const char* key, const std::string& where, bool required) {
    auto it = node.find(key);
    if (it == node.end()) {
        if (required) problem(where, std::string("field '") + key + "' is missing");
        return {};
    }
    if (!it->is_string()) {
        problem(where, std::string("field '") + key + "' must be a string");
        return {};
    }
    return it->get<std::string>();
}

// Only JSON's own true and false count; 1 or "true" is reported and leaves the fallback.
bool ControllerParser::flag(const json& node, const char* key, bool fallback, const std::string& where) {
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    if (!it->is_boolean()) {
        problem(where, std::string("field '") + key + "' must be true or false");
        return fallback;
    }
    return it->get<bool>();
}

void ControllerParser::parse(const json& root) {
    if (!root.is_object()) {
        problem("top level", "must be an object");
        return;
    }
    checkKeys(root, {"controller", "about", "parameters", "masks", "layers"}, "top level");
    out_.name = text(root, "controller", "top level", false);
    out_.about = text(root, "about", "top level", false);
    if (auto it = root.find("parameters"); it != root.end()) readParameters(*it);
    if (auto it = root.find("masks"); it != root.end()) readMasks(*it);
    auto layers = root.find("layers");
    // Parameters and masks read so far are kept, but with no layers there is nothing to bind, so
    // the binding step is not reached.
    if (layers == root.end() || !layers->is_array() || layers->empty()) {
        problem("top level", "'layers' must be a non-empty list");
        return;
    }
    for (std::size_t i = 0; i < layers->size(); ++i) readLayer((*layers)[i], static_cast<int>(i));
    bindClips();
}

void ControllerParser::readParameters(const json& list) {
    if (!list.is_array()) {
        problem("parameters", "must be a list");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& p = list[i];
        const std::string where = label("parameters", i, p);
        if (!p.is_object()) {
            problem(where, "must be an object");
            continue;
        }
        checkKeys(p, {"name", "kind", "default", "about"}, where);
        ParameterDef def;
        def.name = text(p, "name", where, true);
        const std::string kind = text(p, "kind", where, true);
        def.about = text(p, "about", where, false);
        if (def.name.empty()) continue;
        // The first parameter of a name wins. Names must be unique because conditions, blends and
        // curves find their parameter by name.
        if (out_.parameterIndex(def.name) >= 0) {
            problem(where, "a parameter of this name already exists (skipped)");
            continue;
        }
        if (kind == "float") def.kind = ParameterKind::Float;
        else if (kind == "bool") def.kind = ParameterKind::Bool;
        else if (kind == "trigger") def.kind = ParameterKind::Trigger;
        else {
            problem(where, "kind '" + kind + "' is not float, bool or trigger (skipped)");
            continue;
        }
        // The kind has to be settled by now, since it decides whether the default is read as a
        // number or as true or false.
        if (auto d = p.find("default"); d != p.end()) {
            if (def.kind == ParameterKind::Float) {
                def.defaultValue = number(p, "default", 0, -1e9f, 1e9f, where);
            } else if (d->is_boolean()) {
                // Bools and triggers share the float storage as 0 and 1, the form in which the
                // animator keeps their run-time values.
                def.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
                if (def.kind == ParameterKind::Trigger && def.defaultValue != 0) {
                    problem(where, "a trigger cannot start set; using false");
                    def.defaultValue = 0;
                }
            } else {
                problem(where, "the default of a " + kindName(def.kind) + " must be true or false; using false");
            }
        }
        // A parameter's index is its position in this list, and other definitions store that
        // index, so entries must not be reordered or removed afterwards.
        out_.parameters.push_back(std::move(def));
    }
}

void ControllerParser::readMasks(const json& masks) {
    if (!masks.is_object()) {
        problem("masks", "must be an object of named bone lists");
        return;
    }
    for (auto it = masks.begin(); it != masks.end(); ++it) {
        const std::string where = "mask '" + it.key() + "'";
        std::vector<std::string> bones;
        if (!it->is_array()) {
            problem(where, "must be a list of bone names");
            continue;
        }
        // A bad entry costs only itself; the other bones of the mask are kept.
        for (const auto& b : *it) {
            if (b.is_string()) bones.push_back(b.get<std::string>());
            else problem(where, "every entry must be a bone name");
        }
        // A list without a usable entry is still stored, and a layer naming it covers no bones. A
        // mask that is not a list at all is not stored, so a layer naming it is reported and
        // covers every bone.
        masks_.emplace_back(it.key(), std::move(bones));
    }
}

void ControllerParser::readLayer(const json& node, int index) {
    const std::string where = label("layer", static_cast<std::size_t>(index), node);
    LayerDef layer;
    std::vector<std::string> maskBones;
    // Kept apart from the bone list because an empty list is ambiguous: with a mask it means no
    // bones, without one it means every bone.
    bool hasMask = false;
    if (!node.is_object()) {
        problem(where, "must be an object; the layer is kept empty");
    } else {
        checkKeys(node, {"name", "about", "weight", "mask", "ikPass", "defaultState", "states", "anyState"}, where);
        layer.name = text(node, "name", where, true);
        layer.about = text(node, "about", where, false);
        layer.defaultWeight = number(node, "weight", 1, 0, 1, where);
        // Only the first layer is held to full weight; later ones may use anything from 0 to 1.
        if (index == 0 && layer.defaultWeight != 1) {
            problem(where, "the base layer always has weight 1");
            layer.defaultWeight = 1;
        }
        layer.ikPass = flag(node, "ikPass", false, where);
        if (auto m = node.find("mask"); m != node.end()) {
            hasMask = true;
            if (m->is_string()) {
                auto found = std::find_if(masks_.begin(), masks_.end(), [&](auto& e) { return e.first == *m; });
                if (found == masks_.end()) {
                    problem(where, "mask '" + m->get<std::string>() + "' is not among the masks; the layer covers every bone");
                    hasMask = false;
                } else {
                    maskBones = found->second;
                }
            } else if (m->is_array()) {
                for (const auto& b : *m)
                    if (b.is_string()) maskBones.push_back(b.get<std::string>());
            } else {
                problem(where, "'mask' must name a mask or list bones; the layer covers every bone");
                hasMask = false;
            }
        }
        auto states = node.find("states");
        if (states == node.end() || !states->is_array() || states->empty()) {
            problem(where, "'states' must be a non-empty list; the layer is kept empty");
        } else {
            // Names first, so that transitions can point at states further down the list.
            std::vector<const json*> kept;
            for (std::size_t s = 0; s < states->size(); ++s) {
                const json& sn = (*states)[s];
                const std::string sw = where + " " + label("state", s, sn);
                if (!sn.is_object()) {
                    problem(sw, "must be an object (skipped)");
                    continue;
                }
                StateDef st;
                st.name = text(sn, "name", sw, true);
                if (st.name.empty()) continue;
                if (std::any_of(layer.states.begin(), layer.states.end(), [&](auto& x) { return x.name == st.name; })) {
                    problem(sw, "a state of this name already exists in the layer (skipped)");
                    continue;
                }
                // The two lists grow in step, and a skipped entry goes into neither, so kept[s]
                // stays the JSON of layer.states[s] even when their positions in the file differ.
                layer.states.push_back(std::move(st));
                kept.push_back(&sn);
            }
            // No state is added during this loop, so the reference to the state being filled stays
            // valid, and each transition index found now remains right.
            for (std::size_t s = 0; s < kept.size(); ++s)
                readState(*kept[s], layer, layer.states[s], where + " state '" + layer.states[s].name + "'");
            // Resolved only after the states are read, because it is stored as an index among the
            // kept states, not as a position in the file.
            const std::string def = text(node, "defaultState", where, false);
            if (!def.empty()) {
                auto it = std::find_if(layer.states.begin(), layer.states.end(), [&](auto& x) { return x.name == def; });
                if (it == layer.states.end()) problem(where, "default state '" + def + "' is not a state of the layer; using the first");
                else layer.defaultState = static_cast<int>(it - layer.states.begin());
            }
            if (auto any = node.find("anyState"); any != node.end())
                readTransitions(*any, layer, layer.anyState, where + " any state", true);
        }
    }
    // The three lists are extended together, even for a malformed layer. The binding step pairs
    // them by index, and layer numbers must keep matching the file.
    out_.layers.push_back(std::move(layer));
    layerMaskBones_.push_back(std::move(maskBones));
    layerHasMask_.push_back(hasMask ? 1 : 0);
}

// Fills in a state whose name readLayer has already set. The layer comes along so that transitions
// can look up their targets among its states.
void ControllerParser::readState(const json& node, LayerDef& layer, StateDef& state, const std::string& where) {
    checkKeys(node, {"name", "about", "speed", "speedParameter", "clip", "blend1d", "blend2d", "transitions"}, where);
    state.about = text(node, "about", where, false);
    state.speed = number(node, "speed", 1, 0, 100, where);
    const std::string speedParam = text(node, "speedParameter", where, false);
    if (!speedParam.empty()) {
        // Speed has to come from a float; a bool or trigger is reported and leaves the state with
        // its fixed speed alone.
        const int p = out_.parameterIndex(speedParam);
        if (p < 0 || out_.parameters[p].kind != ParameterKind::Float)
            problem(where, "speed parameter '" + speedParam + "' is not a float parameter (ignored)");
        else state.speedParameter = p;
    }
    readMotion(node, state, where);
    if (auto t = node.find("transitions"); t != node.end()) readTransitions(*t, layer, state.transitions, where, false);
}

void ControllerParser::readMotion(const json& node, StateDef& out, const std::string& where) {
    const bool hasClip = node.contains("clip"), has1 = node.contains("blend1d"), has2 = node.contains("blend2d");
    // The branches below settle the order of preference: clip, then blend1d, then blend2d,
    // wherever they stand in the file.
    if (int(hasClip) + int(has1) + int(has2) > 1) problem(where, "give only one of 'clip', 'blend1d', 'blend2d'; using the first");
    MotionDef& m = out.motion;
    if (hasClip) {
        MotionChild child;
        if (readChild(node, MotionKind::Clip, child, where)) {
            m.kind = MotionKind::Clip;
            m.children.push_back(std::move(child));
        }
    } else if (has1 || has2) {
        const json& b = node[has1 ? "blend1d" : "blend2d"];
        const std::string bw = where + (has1 ? " blend1d" : " blend2d");
        if (!b.is_object()) {
            problem(bw, "must be an object; the state plays nothing");
            return;
        }
        const MotionKind kind = has1 ? MotionKind::Blend1D : MotionKind::Blend2D;
        if (has1) checkKeys(b, {"parameter", "children"}, bw);
        else checkKeys(b, {"x", "y", "children"}, bw);
        // Gives the index of a float parameter, or -1. An empty name adds no report of its own
        // here, as text has already dealt with a missing or mistyped field.
        auto floatParam = [&](const char* key) {
            const std::string n = text(b, key, bw, true);
            const int p = out_.parameterIndex(n);
            if (!n.empty() && (p < 0 || out_.parameters[p].kind != ParameterKind::Float))
                problem(bw, "'" + n + "' is not a float parameter");
            return p >= 0 && out_.parameters[p].kind == ParameterKind::Float ? p : -1;
        };
        m.parameterX = floatParam(has1 ? "parameter" : "x");
        if (has2) m.parameterY = floatParam("y");
        auto children = b.find("children");
        if (children == b.end() || !children->is_array() || children->empty()) {
            problem(bw, "'children' must be a non-empty list; the state plays nothing");
            return;
        }
        for (std::size_t i = 0; i < children->size(); ++i) {
            MotionChild child;
            if (readChild((*children)[i], kind, child, bw + " children[" + std::to_string(i) + "]"))
                m.children.push_back(std::move(child));
        }
        // A blend needs at least one usable child and every parameter it is driven by. Otherwise
        // the children are cleared and the kind is left unset, so no half-built blend gets
        // through.
        if (m.children.empty() || m.parameterX < 0 || (has2 && m.parameterY < 0)) {
            m.children.clear();
            return;
        }
        m.kind = kind;
        if (has1) {
            // The one-dimensional blend takes the first and last children as its extremes and
            // looks for the value between neighbours, so thresholds must rise. The stable sort
            // keeps the file's order among equal ones.
            std::stable_sort(m.children.begin(), m.children.end(),
                             [](auto& a, auto& c) { return a.position.x < c.position.x; });
        } else {
            float minX = m.children[0].position.x, maxX = minX, minY = m.children[0].position.y, maxY = minY;
            for (auto& c : m.children) {
                minX = std::min(minX, c.position.x), maxX = std::max(maxX, c.position.x);
                minY = std::min(minY, c.position.y), maxY = std::max(maxY, c.position.y);
            }
            // Brings both axes to a span of 1 so that neither dominates the distances. Children
            // from 0 to 6 on x and from -1 to 1 on y give scales of 1/6 and 0.5. An axis on which
            // all children agree keeps scale 1, which avoids dividing by zero.
            m.axisScale = {maxX - minX > 1e-6f ? 1.0f / (maxX - minX) : 1.0f, maxY - minY > 1e-6f ? 1.0f / (maxY - minY) : 1.0f};
        }
    }
    // The first child decides looping for the whole state. In a one-dimensional blend that is the
    // child with the lowest threshold, not the first in the file, because the sort has already
    // run.
    if (!m.children.empty()) out.loop = m.children.front().clip->loop;
}

// Reads one clip reference and, for blends, its place on the axes. On false the caller drops the
// child, so whatever was written to it by then does not matter.
bool ControllerParser::readChild(const json& node, MotionKind kind, MotionChild& out, const std::string& where) {
    if (!node.is_object()) {
        problem(where, "must be an object (skipped)");
        return false;
    }
    // For a plain clip the node is the state itself, whose fields readState has already checked
    // against its own list.
    if (kind == MotionKind::Blend1D) checkKeys(node, {"clip", "threshold"}, where);
    if (kind == MotionKind::Blend2D) checkKeys(node, {"clip", "at"}, where);
    const std::string clipName = text(node, "clip", where, true);
    if (clipName.empty()) return false;
    out.clip = clips_.find(clipName);
    if (!out.clip) {
        problem(where, "unknown clip '" + clipName + "'" + (kind == MotionKind::Clip ? "; the state plays nothing" : " (skipped)"));
        return false;
    }
    if (kind == MotionKind::Blend1D) {
        if (!node.contains("threshold")) problem(where, "field 'threshold' is missing; using 0");
        out.position.x = number(node, "threshold", 0, -1e6f, 1e6f, where);
    } else if (kind == MotionKind::Blend2D) {
        auto at = node.find("at");
        // The order of these tests matters: the elements may be read only once the value is known
        // to be an array of exactly two.
        if (at == node.end() || !at->is_array() || at->size() != 2 || !(*at)[0].is_number() || !(*at)[1].is_number()) {
            problem(where, "field 'at' must be [x, y] (skipped)");
            return false;
        }
        out.position = {(*at)[0].get<float>(), (*at)[1].get<float>()};
    }
    return true;
}

void ControllerParser::readTransitions(const json& list, const LayerDef& layer, std::vector<TransitionDef>& out,
                                       const std::string& where, bool anyState) {
    if (!list.is_array()) {
        problem(where, "'transitions' must be a list");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& t = list[i];
        std::string tw = where + " transition " + std::to_string(i);
        if (!t.is_object()) {
            problem(tw, "must be an object (skipped)");
            continue;
        }
        checkKeys(t, {"to", "when", "exitTime", "duration", "offset", "toSelf", "about"}, tw);
        TransitionDef def;
        const std::string to = text(t, "to", tw, true);
        // From here on reports also name the destination, which is easier to find in the file than
        // the position alone.
        tw += " (to '" + to + "')";
        // Only this layer's states are searched, so a transition cannot lead into another layer.
        auto target = std::find_if(layer.states.begin(), layer.states.end(), [&](auto& s) { return s.name == to; });
        if (to.empty()) continue;
        if (target == layer.states.end()) {
            problem(tw, "'" + to + "' is not a state of this layer (skipped)");
            continue;
        }
        def.target = static_cast<int>(target - layer.states.begin());
        def.about = text(t, "about", tw, false);
        def.duration = number(t, "duration", 0.1f, 0, 60, tw);
        def.offset = number(t, "offset", 0, 0, 1, tw);
        // Presence is recorded separately, because an exit time of 0 is a valid value and must
        // differ from having none.
        if (t.contains("exitTime")) {
            def.hasExitTime = true;
            def.exitTime = number(t, "exitTime", 1, 0, 1000, tw);
        }
        def.toSelf = flag(t, "toSelf", false, tw);
        if (def.toSelf && !anyState) problem(tw, "'toSelf' only applies to any-state transitions (ignored)");
        // Reading goes on after a bad condition, so one load reports every faulty condition in the
        // list and not just the first.
        bool ok = true;
        if (auto w = t.find("when"); w != t.end()) {
            if (w->is_string()) {
                ConditionDef c;
                if (readCondition(*w, c, tw)) def.conditions.push_back(c);
                else ok = false;
            } else if (w->is_array()) {
                for (const auto& c : *w) {
                    ConditionDef cd;
                    if (readCondition(c, cd, tw)) def.conditions.push_back(cd);
                    else ok = false;
                }
            } else {
                problem(tw, "'when' must be a condition or a list of conditions (skipped)");
                ok = false;
            }
        }
        if (!ok) continue;  // a transition missing one of its conditions would fire too eagerly
        // An empty list counts the same as no 'when' at all: with an exit time the transition
        // depends on time alone, without one it is skipped.
        if (def.conditions.empty() && !def.hasExitTime) {
            problem(tw, "has neither conditions nor an exit time, so it would fire every frame (skipped)");
            continue;
        }
        out.push_back(std::move(def));
    }
}

// Reads one of three forms: "SPD > 0.5" becomes Greater with threshold 0.5, "Aim" becomes IsTrue,
// and "!Aim" becomes IsFalse. On false the output may be partly filled, and readTransitions
// discards it with the transition.
bool ControllerParser::readCondition(const json& node, ConditionDef& out, const std::string& where) {
    if (!node.is_string()) {
        problem(where, "a condition must be a string such as \"Aim\", \"!Aim\" or \"SPD > 0.5\" (transition skipped)");
        return false;
    }
    const std::string s = node.get<std::string>();
    const std::string cw = where + " condition \"" + s + "\"";
    // The first comparison sign splits the text. There is no "or equal" form: "SPD >= 0.5" leaves
    // "= 0.5" as the number, which is refused below.
    std::size_t op = s.find_first_of("<>");
    std::string name;
    if (op != std::string::npos) {
        name = trim(std::string_view(s).substr(0, op));
        const std::string num = trim(std::string_view(s).substr(op + 1));
        char* end = nullptr;
        const float v = std::strtof(num.c_str(), &end);
        // The conversion must use up all the text, so "0.5x" is refused instead of being read as
        // 0.5. Numbers too large for a float come back infinite and are refused too.
        if (num.empty() || end != num.c_str() + num.size() || !std::isfinite(v)) {
            problem(cw, "the threshold '" + num + "' is not a number (transition skipped)");
            return false;
        }
        out.test = s[op] == '>' ? ConditionTest::Greater : ConditionTest::Less;
        out.threshold = v;
    } else {
        name = trim(s);
        out.test = ConditionTest::IsTrue;
        if (!name.empty() && name[0] == '!') {
            out.test = ConditionTest::IsFalse;
            // Trimmed again so that "! Aim" reads the same as "!Aim".
            name = trim(std::string_view(name).substr(1));
        }
    }
    out.parameter = out_.parameterIndex(name);
    if (out.parameter < 0) {
        problem(cw, "unknown parameter '" + name + "' (transition skipped)");
        return false;
    }
    const ParameterKind kind = out_.parameters[out.parameter].kind;
    // The parameter's kind limits the tests it can take: a float needs a comparison, a bool may be
    // tested either way, and a trigger only as set.
    const bool comparison = out.test == ConditionTest::Greater || out.test == ConditionTest::Less;
    if (kind == ParameterKind::Float && !comparison) {
        problem(cw, "float '" + name + "' needs a comparison such as \"" + name + " > 0.5\" (transition skipped)");
        return false;
    }
    if (kind != ParameterKind::Float && comparison) {
        problem(cw, kindName(kind) + " '" + name + "' cannot be compared with a number (transition skipped)");
        return false;
    }
    if (kind == ParameterKind::Trigger && out.test == ConditionTest::IsFalse) {
        problem(cw, "a trigger can only be tested as set (transition skipped)");
        return false;
    }
    return true;
}

// Works in two passes: the first collects the bones and driven parameters of all layers, the
// second builds tables sized by those totals. They cannot be merged, because a later layer may add
// bones that an earlier layer's tables must also cover.
void ControllerParser::bindClips() {
    // Holds clip and curve pairs already reported, so a clip shared by several states gives one
    // message per unmatched curve.
    std::vector<std::string> reported;
    for (auto& layer : out_.layers)
        for (auto& state : layer.states)
            for (auto& child : state.motion.children) {
                // Each bone is listed once, in the order first met, and its position here is the
                // bone index used by the tables below.
                for (const auto& track : child.clip->tracks)
                    if (std::find(out_.bones.begin(), out_.bones.end(), track.bone) == out_.bones.end())
                        out_.bones.push_back(track.bone);
                for (const auto& curve : child.clip->curves) {
                    const int p = out_.parameterIndex(curve.parameter);
                    if (p < 0 || out_.parameters[p].kind != ParameterKind::Float) {
                        const std::string key = child.clip->name + "/" + curve.parameter;
                        if (std::find(reported.begin(), reported.end(), key) == reported.end()) {
                            reported.push_back(key);
                            problem("clip '" + child.clip->name + "' (state '" + state.name + "')",
                                    "curve '" + curve.parameter + "' writes no float parameter of this controller (ignored)");
                        }
                        continue;
                    }
                    // A curve slot is a position in curveSlots, whose entry is the parameter's
                    // index. Several clips writing the same parameter share one slot.
                    out_.parameters[p].drivenByCurve = true;
                    if (std::find(out_.curveSlots.begin(), out_.curveSlots.end(), p) == out_.curveSlots.end())
                        out_.curveSlots.push_back(p);
                }
            }
    const std::size_t boneCount = out_.bones.size(), slotCount = out_.curveSlots.size();
    for (std::size_t li = 0; li < out_.layers.size(); ++li) {
        LayerDef& layer = out_.layers[li];
        // Without a mask every bone starts included; with one, every bone starts excluded and only
        // those the mask names are switched on. A mask name that no clip animates matches nothing
        // here.
        layer.boneInMask.assign(boneCount, layerHasMask_[li] ? 0 : 1);
        if (layerHasMask_[li])
            for (std::size_t b = 0; b < boneCount; ++b)
                for (const auto& m : layerMaskBones_[li])
                    if (m == out_.bones[b]) layer.boneInMask[b] = 1;
        // A slot is marked for the layer as soon as one clip in any of its states writes that
        // parameter.
        layer.ownsCurveSlot.assign(slotCount, 0);
        for (auto& state : layer.states) {
            out_.maxBlendChildren = std::max(out_.maxBlendChildren, static_cast<int>(state.motion.children.size()));
            for (auto& child : state.motion.children) {
                // The names are matched once here, so that sampling can go from bone index to
                // track by lookup. -1 means the clip has no track for that bone.
                child.trackOfBone.assign(boneCount, -1);
                for (std::size_t b = 0; b < boneCount; ++b)
                    for (std::size_t t = 0; t < child.clip->tracks.size(); ++t)
                        if (child.clip->tracks[t].bone == out_.bones[b]) child.trackOfBone[b] = static_cast<int>(t);
                child.curveOfSlot.assign(slotCount, -1);
                for (std::size_t s = 0; s < slotCount; ++s) {
                    // The lookup goes from slot to parameter to name to the clip's curve. If slot
                    // 0 holds parameter 3 and the clip's second curve carries that parameter's
                    // name, curveOfSlot[0] becomes 1.
                    const std::string& pname = out_.parameters[out_.curveSlots[s]].name;
                    for (std::size_t c = 0; c < child.clip->curves.size(); ++c)
                        if (child.clip->curves[c].parameter == pname) {
                            child.curveOfSlot[s] = static_cast<int>(c);
                            layer.ownsCurveSlot[s] = 1;
                        }
                }
            }
        }
    }
}

}  // namespace sl::detail
