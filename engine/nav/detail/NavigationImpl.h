#pragma once
// Inside the navigation system: areas, the loaded mesh, the bake cache, the agents and volumes, and
// the scratch buffers paths are found in (allocated once).
#include "engine/nav/Navigation.h"
#include "engine/nav/detail/AgentState.h"
#include "engine/nav/detail/NavBuilder.h"
#include "engine/nav/detail/NavMeshRuntime.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sl::detail {

struct CachedBake {
    std::uint64_t key = 0;
    NavTileLayout layout;
    std::vector<NavTile> tiles;
};

struct NavigationImpl {
    explicit NavigationImpl(NavigationSettings s);

    // Baking.
    void collect(Engine& engine, NavInput& input);
    bool bake(Engine& engine);
    int areaForVolume(const std::string& name);

    // Agents (detail/AgentMotion.cpp).
    void updateAgents(float dt);
    void updateAgent(NavAgent& agent, float dt);
    bool attach(NavAgent& agent, const Vector3& near);
    void planPath(NavAgent& agent);
    void retargetEnd(NavAgent& agent);
    dtQueryFilter filterFor(AreaMask areas) const { return runtime.filter(areas, areaCosts.data()); }

    NavigationSettings settings;
    std::vector<std::string> areaNames;
    std::array<float, Navigation::kMaxAreas> areaCosts{};
    NavMeshRuntime runtime;
    std::map<std::string, CachedBake> memoryCache;  // by scene name
    Navigation::BakeSource lastSource = Navigation::BakeSource::None;
    double lastMilliseconds = 0;
    int bakedSceneId = -1;

    std::vector<NavAgent*> agents;  // registration order
    std::vector<NavAreaVolume*> volumes;
    std::size_t nextRequest = 0;    // round robin over agents waiting for a path

    std::vector<dtPolyRef> pathPolys = std::vector<dtPolyRef>(AgentState::kMaxPathPolys);
    std::vector<float> straight = std::vector<float>(AgentState::kMaxCorners * 3);
    std::vector<dtPolyRef> straightRefs = std::vector<dtPolyRef>(AgentState::kMaxCorners);
};

}  // namespace sl::detail
