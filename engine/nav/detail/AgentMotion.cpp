// Agents on the mesh: finding paths (a few per frame), following their corners with speed,
// acceleration and braking, staying on the mesh, and turning to face where they go.
#include "engine/core/GameObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/detail/NavigationImpl.h"

#include <algorithm>
#include <cmath>

namespace sl::detail {
namespace {

// These are half sizes, so the box is 4 wide and 8 high. planPath uses it for the destination as
// well.
constexpr float kAttachExtents[3] = {2.0f, 4.0f, 2.0f};  // how far off the mesh an agent may stand

// Ignores height because steering is horizontal: a corner on a slope counts as reached by its x
// and z alone.
float flatDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Copies the corners and fills lengthAfter from the back, each entry adding one segment to the
// entry after it: corners at x 0, 3 and 7 give 7, 4 and 0. The count must lie between 1 and
// kMaxCorners, as entry count - 1 is written without a check; planPath returns earlier when there
// are no corners.
void storeCorners(AgentState& s, const float* points, int count) {
    s.cornerCount = count;
    for (int i = 0; i < count; ++i)
        s.corners[static_cast<std::size_t>(i)] = {points[i * 3], points[i * 3 + 1], points[i * 3 + 2]};
    s.lengthAfter[static_cast<std::size_t>(count - 1)] = 0;
    for (int i = count - 2; i >= 0; --i)
        s.lengthAfter[static_cast<std::size_t>(i)] =
            s.lengthAfter[static_cast<std::size_t>(i + 1)] +
            Vector3::distance(s.corners[static_cast<std::size_t>(i)], s.corners[static_cast<std::size_t>(i + 1)]);
    s.corner = count > 1 ? 1 : 0;  // corner 0 is where the agent stood
}

}  // namespace

// Snaps the agent to the nearest polygon its area mask allows, and stores polygon and position
// together because later Detour calls need the two to agree. Only the state changes here;
// updateAgent writes the transform. After a failure onMesh stays false, so the next updateAgent
// tries again.
bool NavigationImpl::attach(NavAgent& agent, const Vector3& near) {
    AgentState& s = *agent.state_;
    s.onMesh = false;
    if (!runtime.ready()) return false;
    const dtQueryFilter filter = filterFor(agent.areaMask_);
    const float p[3] = {near.x, near.y, near.z};
    float nearest[3];
    dtPolyRef ref = 0;
    if (dtStatusFailed(runtime.query().findNearestPoly(p, kAttachExtents, &filter, &ref, nearest)) || !ref)
        return false;
    s.polygon = ref;
    s.position = {nearest[0], nearest[1], nearest[2]};
    s.onMesh = true;
    return true;
}

// Searches from the agent's own polygon to its destination and stores the corners. The agent must
// be on the mesh, which updateAgents checks before calling.
void NavigationImpl::planPath(NavAgent& agent) {
    AgentState& s = *agent.state_;
    // The request is used up before the search, so a destination that cannot be found is not
    // searched for again every frame. The agent is then left without a path.
    s.waitingForPath = false;
    s.hasPath = false;
    s.cornerCount = 0;
    const dtQueryFilter filter = filterFor(agent.areaMask_);
    dtNavMeshQuery& q = runtime.query();
    const float target[3] = {s.destination.x, s.destination.y, s.destination.z};
    float end[3];
    dtPolyRef endRef = 0;
    if (dtStatusFailed(q.findNearestPoly(target, kAttachExtents, &filter, &endRef, end)) || !endRef) return;
    const float start[3] = {s.position.x, s.position.y, s.position.z};
    int count = 0;
    if (dtStatusFailed(q.findPath(s.polygon, endRef, start, end, &filter, pathPolys.data(), &count,
                                  static_cast<int>(pathPolys.size()))) ||
        count == 0)
        return;
    // When the end cannot be reached, Detour returns the corridor to the closest polygon it found,
    // so a last polygon other than endRef marks a partial path.
    s.pathReachesDestination = pathPolys[static_cast<std::size_t>(count - 1)] == endRef;
    s.endPolygon = pathPolys[static_cast<std::size_t>(count - 1)];
    // The end point still lies on the polygon that was not reached; it has to move onto the
    // corridor's last polygon for the corners to finish there.
    if (!s.pathReachesDestination) q.closestPointOnPoly(s.endPolygon, end, end, nullptr);
    int corners = 0;
    q.findStraightPath(start, end, pathPolys.data(), count, straight.data(), nullptr, straightRefs.data(), &corners,
                       AgentState::kMaxCorners);
    if (corners == 0) return;
    storeCorners(s, straight.data(), corners);
    // A full buffer is taken as a cut path: 63 corners are a finished one, 64 count as cut even if
    // the path happens to end there, at the price of one more search.
    s.pathCut = corners == AgentState::kMaxCorners;
    s.hasPath = true;
}

// Spares a full search when the destination shifts only a little. Otherwise the request is queued,
// and the old path stays in use until updateAgents serves it.
void NavigationImpl::retargetEnd(NavAgent& agent) {
    AgentState& s = *agent.state_;
    // An end that stays on the same polygon only moves the last corner; anything else is searched.
    const dtQueryFilter filter = filterFor(agent.areaMask_);
    const float target[3] = {s.destination.x, s.destination.y, s.destination.z};
    const float small[3] = {0.5f, 2.0f, 0.5f};
    float end[3];
    dtPolyRef endRef = 0;
    runtime.query().findNearestPoly(target, small, &filter, &endRef, end);
    if (!endRef || endRef != s.endPolygon || !s.pathReachesDestination || s.cornerCount < 1) {
        s.waitingForPath = true;
        return;
    }
    const int last = s.cornerCount - 1;
    s.corners[static_cast<std::size_t>(last)] = {end[0], end[1], end[2]};
    // lengthAfter is measured from the end, so moving the last corner changes every earlier entry.
    // With corners at x 0, 3 and 7, an end moved to 9 turns 7, 4, 0 into 9, 6, 0.
    if (last > 0)
        s.lengthAfter[static_cast<std::size_t>(last - 1)] =
            Vector3::distance(s.corners[static_cast<std::size_t>(last - 1)], s.corners[static_cast<std::size_t>(last)]);
    for (int i = last - 2; i >= 0; --i)
        s.lengthAfter[static_cast<std::size_t>(i)] =
            s.lengthAfter[static_cast<std::size_t>(i + 1)] +
            Vector3::distance(s.corners[static_cast<std::size_t>(i)], s.corners[static_cast<std::size_t>(i + 1)]);
}

// Plans first and moves afterwards, so an agent served in this frame follows its new path at once.
void NavigationImpl::updateAgents(float dt) {
    if (!runtime.ready()) return;
    // Path requests, a few per frame, taking turns.
    int budget = std::max(1, settings.pathRequestsPerFrame);
    const std::size_t n = agents.size();
    // The remainder keeps the start valid when the list has shrunk or its final entry was served
    // last. With 5 agents waiting and a budget of 2, successive frames start at 0, 2 and 4.
    const std::size_t first = n > 0 ? nextRequest % n : 0;
    for (std::size_t k = 0; k < n && budget > 0; ++k) {
        const std::size_t i = (first + k) % n;
        NavAgent& a = *agents[i];
        if (!a.state_->waitingForPath || !a.state_->onMesh) continue;
        planPath(a);
        --budget;
        nextRequest = i + 1;  // the next frame starts after the last one served
    }
    // Requests are served even while time stands still, but movement has to stop here because
    // updateAgent divides by dt.
    if (dt <= 0) return;
    for (std::size_t i = 0; i < agents.size(); ++i) updateAgent(*agents[i], dt);
}

void NavigationImpl::updateAgent(NavAgent& agent, float dt) {
    AgentState& s = *agent.state_;
    Transform& t = agent.transform();
    const Vector3 here = t.position();
    // Moved from outside (a respawn, a pool, a teleport): start again from there.
    if (!s.onMesh || (s.wroteOnce && here != s.lastWritten)) {
        if (!attach(agent, here)) return;
        s.velocity = Vector3::zero();
        // The old corners start from the old place, so the path is dropped and searched again.
        // This frame's requests have already been served, so the new path comes in a later frame.
        if (s.hasDestination) s.waitingForPath = true;
        s.hasPath = false;
    }

    // Steering: towards the next corner, braking to arrive the stopping distance short of the end.
    Vector3 desired;
    if (s.hasPath && !s.stopped && s.cornerCount > 0) {
        // One and a half frames of travel, so a fast agent does not overshoot a corner and turn
        // back: speed 4 at dt 0.05 moves 0.2 and gets a reach of 0.3. The last corner is never
        // skipped; the stopping distance deals with it.
        const float reach = std::max(0.1f, agent.speed_ * dt * 1.5f);
        while (s.corner < s.cornerCount - 1 &&
               flatDistance(s.position, s.corners[static_cast<std::size_t>(s.corner)]) <= reach)
            ++s.corner;
        const Vector3& target = s.corners[static_cast<std::size_t>(s.corner)];
        if (s.pathCut && s.corner == s.cornerCount - 1 && flatDistance(s.position, target) <= reach)
            s.waitingForPath = true;  // the rest of a very long path
        const float remaining = flatDistance(s.position, target) + s.lengthAfter[static_cast<std::size_t>(s.corner)];
        const float left = remaining - agent.stoppingDistance_;
        if (left > 1e-3f) {
            // The square root of 2 * acceleration * distance is the highest speed from which the
            // agent can still stop in the distance left: acceleration 8 with 1 left allows 4.
            float speed = std::min(agent.speed_, std::sqrt(2.0f * agent.acceleration_ * left));
            speed = std::min(speed, left / dt);  // never past the stopping point within one frame
            Vector3 toward{target.x - s.position.x, 0, target.z - s.position.z};
            desired = toward.normalized() * speed;
        }
    }
    // Speeding up, braking and turning share one limit: acceleration 8 at dt 0.05 changes the
    // velocity by at most 0.4 a frame.
    s.velocity = Vector3::moveTowards(s.velocity, desired, agent.acceleration_ * dt);
    if (s.velocity.sqrMagnitude() < 1e-8f) s.velocity = Vector3::zero();

    // Moving along the surface keeps the agent on the mesh (it slides along edges).
    if (s.velocity != Vector3::zero()) {
        const dtQueryFilter filter = filterFor(agent.areaMask_);
        const Vector3 goal = s.position + s.velocity * dt;
        const float from[3] = {s.position.x, s.position.y, s.position.z};
        const float to[3] = {goal.x, goal.y, goal.z};
        float result[3];
        dtPolyRef visited[16];
        int visitedCount = 0;
        if (dtStatusSucceed(runtime.query().moveAlongSurface(s.polygon, from, to, &filter, result, visited,
                                                             &visitedCount, 16)) &&
            visitedCount > 0) {
            // The move ended on the last polygon visited. It must be stored along with the
            // position, because the next query starts from this pair.
            s.polygon = visited[visitedCount - 1];
            float h = result[1];
            // moveAlongSurface does not set its result to the height of the surface, so that is
            // looked up separately; if the lookup fails, the height it returned is kept.
            if (dtStatusSucceed(runtime.query().getPolyHeight(s.polygon, result, &h))) result[1] = h;
            const Vector3 moved{result[0], result[1], result[2]};
            // What the mesh allowed is the velocity the agent really has.
            const Vector3 actual = (moved - s.position) / dt;
            // An agent that wanted to move 0.2 in a frame of 0.05 but was allowed 0.05 goes on
            // with speed 1, not 4. Height is left out because steering works on x and z.
            s.velocity = {actual.x, 0, actual.z};
            s.position = moved;
        }
    }
    t.setPosition(s.position);
    // Read back instead of copied from s.position, so rounding inside the transform is not
    // mistaken for an outside move.
    s.lastWritten = t.position();
    s.wroteOnce = true;

    if (agent.turnsToFace_) {
        const Vector3 flat{s.velocity.x, 0, s.velocity.z};
        // At a speed of 0.1 or less the agent keeps its heading, which stops it from twitching
        // round while it settles.
        if (flat.sqrMagnitude() > 0.01f) {
            const Quaternion goal = Quaternion::lookRotation(flat);
            t.setRotation(Quaternion::rotateTowards(t.rotation(), goal, agent.angularSpeed_ * dt));
        }
    }
}

}  // namespace sl::detail
