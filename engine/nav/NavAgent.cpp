/*
 * Keeps a polygon and a point on the mesh for the agent, moves that point along a list of path
 * corners and writes it to the object's transform. Snap finds the polygon, Replan turns
 * destination_ into corners, and Step does the walking once per frame. The polygon reference is
 * good only for the mesh revision it was taken from, so Step snaps again when the revision
 * changes. OnEnable has to run first, since it looks up the system the other methods use.
 */
#include "engine/nav/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/nav/NavMeshImpl.h"
#include "engine/scene/Engine.h"

namespace eng {
namespace {
constexpr float kArriveSlack = 1e-3f;
constexpr float kCornerReached = 1e-3f;
constexpr float kCornerHair = 0.05f;   // a corner this near that a step cannot reach is passed

// Distance still to walk: straight to corner `next`, then corner to corner. With 3 units to the
// next corner and 4 from there to the last it gives 7; with no corner left it gives 0.
float Remaining(Vec3 from, const std::vector<Vec3>& corners, size_t next) {
    if (corners.empty() || next >= corners.size()) return 0;
    float d = glm::length(corners[next] - from);
    for (size_t i = next + 1; i < corners.size(); ++i) d += glm::length(corners[i] - corners[i - 1]);
    return d;
}
}  // namespace

void NavAgent::OnEnable() {
    Scene* s = gameObject().scene();
    system_ = s && s->engine() ? s->engine()->GetSystem<NavMeshSystem>() : nullptr;
    if (system_) system_->AddAgent(this);
    // A destination already in the field at this moment starts no walk; only a later change of the
    // field does.
    lastDestinationField_ = destinationField_;
    polyRef_ = 0;
}

void NavAgent::OnDisable() {
    if (system_) system_->RemoveAgent(this);
    velocity_ = Vec3(0);
}

bool NavAgent::Snap(Vec3 p) {
    // Cleared first, so a failed search leaves the agent off the mesh and the next Step tries
    // again.
    polyRef_ = 0;
    if (!system_ || !system_->EnsureMesh()) return false;
    Vec3 out;
    uint64_t ref = system_->impl().Nearest(p, NavMeshSystem::Impl::SearchExtents(system_->settings()), out);
    if (!ref) return false;
    polyRef_ = ref;
    meshPosition_ = out;
    meshRevision_ = system_->revision();
    return true;
}

// Plans from meshPosition_ to destination_, so both must be set before the call. A failure also
// drops the path walked so far.
bool NavAgent::Replan() {
    NavMeshPath path;
    const auto& im = system_->impl();
    if (!polyRef_ || !im.Path(polyRef_, meshPosition_, destination_, NavMeshSystem::Impl::SearchExtents(system_->settings()), path)) {
        ResetPath();
        return false;
    }
    corners_ = std::move(path.corners);
    // Corner 0 is the start itself, so the walk heads for corner 1; a path of a single corner uses
    // index 0.
    corner_ = std::min<size_t>(1, corners_.size() - 1);
    hasPath_ = true;
    remainingDistance_ = Remaining(meshPosition_, corners_, corner_);
    return true;
}

bool NavAgent::SetDestination(Vec3 target) {
    if (!math::Finite(target)) {
        Log::Error("NavAgent.SetDestination on {}: the destination is not a number; ignored", gameObject().name());
        return false;
    }
    if (!system_ || !system_->EnsureMesh()) {
        // The flag keeps a caller that asks every frame from filling the log; it is cleared once a
        // destination is found on the mesh.
        if (!reportedOffMesh_) Log::Warning("NavAgent on {}: there is no navigation mesh to walk on", gameObject().name());
        reportedOffMesh_ = true;
        return false;
    }
    if (!polyRef_ || meshRevision_ != system_->revision())
        if (!Snap(transform().position() - math::Up() * baseOffset)) {
            if (!reportedOffMesh_) Log::Warning("NavAgent on {}: the agent stands on no navigation mesh", gameObject().name());
            reportedOffMesh_ = true;
            return false;
        }
    // Only tests that the target is near the mesh; Path does its own search for the end point.
    Vec3 onMesh;
    if (!system_->impl().Nearest(target, NavMeshSystem::Impl::SearchExtents(system_->settings()), onMesh)) {
        if (!reportedOffMesh_)
            Log::Warning("NavAgent on {}: destination ({:.2f}, {:.2f}, {:.2f}) is off every navigation mesh; keeping the last one",
                         gameObject().name(), target.x, target.y, target.z);
        reportedOffMesh_ = true;
        return false;
    }
    reportedOffMesh_ = false;
    // Replan reads destination_, so it is set before the call and put back when no path is found.
    Vec3 previous = destination_;
    destination_ = target;
    if (!Replan()) {
        destination_ = previous;
        return false;
    }
    // Both copies change together, or Step would take this call for a write through reflection and
    // plan a second time.
    destinationField_ = lastDestinationField_ = target;
    return true;
}

bool NavAgent::Warp(Vec3 position) {
    if (!math::Finite(position) || !Snap(position)) {
        Log::Warning("NavAgent.Warp on {}: ({:.2f}, {:.2f}, {:.2f}) is on no navigation mesh", gameObject().name(), position.x,
                     position.y, position.z);
        return false;
    }
    ResetPath();
    // The given position is a point on the ground: with baseOffset 0.5, a mesh point at height 2
    // puts the object at 2.5.
    transform().SetPosition(meshPosition_ + math::Up() * baseOffset);
    writtenPosition_ = transform().position();
    return true;
}

void NavAgent::ResetPath() {
    corners_.clear();
    corner_ = 0;
    hasPath_ = false;
    remainingDistance_ = 0;
    velocity_ = Vec3(0);
}

void NavAgent::Step(float dt) {
    if (!system_ || !system_->EnsureMesh()) {
        velocity_ = Vec3(0);
        return;
    }
    if (destinationField_ != lastDestinationField_) {   // written through reflection
        // Recorded before the attempt, so a destination that fails is tried once and not on every
        // frame.
        lastDestinationField_ = destinationField_;
        SetDestination(destinationField_);
    }
    Vec3 here = transform().position();
    bool moved = updatePosition && glm::length(here - writtenPosition_) > 1e-4f;   // someone else placed the object
    if (!polyRef_ || meshRevision_ != system_->revision() || moved) {
        bool had = hasPath_;
        // On failure hasPath_ stays set, so the walk is planned again from wherever a later Snap
        // succeeds.
        if (!Snap(here - math::Up() * baseOffset)) {
            velocity_ = Vec3(0);
            return;
        }
        writtenPosition_ = here;
        if (had) Replan();
    }
    if (isStopped || !hasPath_ || dt <= 0) {
        velocity_ = Vec3(0);
        return;
    }
    // Ends the walk but keeps the polygon, so the next SetDestination can plan from here without a
    // new search.
    auto arrive = [&] {
        corners_.clear();
        corner_ = 0;
        hasPath_ = false;
        remainingDistance_ = 0;
        velocity_ = Vec3(0);
    };
    float remaining = Remaining(meshPosition_, corners_, corner_);
    if (remaining <= stoppingDistance + kArriveSlack) return arrive();
    while (corner_ + 1 < corners_.size() && glm::length(corners_[corner_] - meshPosition_) < kCornerReached) ++corner_;

    float top = std::max(0.0f, speed);
    // Braking at a constant rate a from speed v takes v*v / (2a) of distance, so this is the
    // highest speed that can still stop in time. With acceleration 8 and 0.25 left it is sqrt(4) =
    // 2.
    if (autoBraking) top = std::min(top, std::sqrt(2 * std::max(0.0f, acceleration) * std::max(0.0f, remaining - stoppingDistance)));
    // The speed it goes on from is measured over the ground: the climb a slope adds to each step
    // counted in it would feed back, step by step, into an agent racing up every ramp.
    float current = glm::length(Vec3(velocity_.x, 0, velocity_.z));
    float newSpeed = math::MoveTowards(current, top, std::max(0.0f, acceleration) * dt);

    const auto& im = system_->impl();
    const Vec3 from = meshPosition_;
    const uint64_t fromPoly = polyRef_;
    Vec3 dir(0);
    // A corner a hair away is walked to, not skipped: it may be the one point where two polygons
    // meet (at the top of the house's main stairs the clown skipped one 7 mm off, then slid along
    // the edge beside it for good). One that the step cannot reach is passed for the next.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Each attempt starts from the same point and polygon, so the second replaces the first
        // step instead of adding to it.
        const Vec3 to = corners_[corner_] - from;
        const float dist = glm::length(to);
        dir = dist > 1e-6f ? to / dist : Vec3(0);
        // The last stretch is walked to the stopping point exactly, not past it.
        float limit = dist;
        if (corner_ + 1 == corners_.size()) limit = std::max(0.0f, dist - stoppingDistance);
        const Vec3 next = from + dir * std::min(newSpeed * dt, limit);
        meshPosition_ = from;
        polyRef_ = fromPoly;
        dtPolyRef visited[16];
        int nvisited = 0;
        float result[3];
        // Slides along the mesh edge when the straight step would leave it. The last visited
        // polygon is the one the result lies in.
        if (dtStatusSucceed(im.query->moveAlongSurface(dtPolyRef(polyRef_), &from.x, &next.x, &im.filter, result, visited, &nvisited, 16)) &&
            nvisited > 0) {
            polyRef_ = visited[nvisited - 1];
            float h;
            // moveAlongSurface does not fit its result to the ground height, so the height is read
            // from the polygon.
            if (dtStatusSucceed(im.query->getPolyHeight(dtPolyRef(polyRef_), result, &h))) result[1] = h;
            meshPosition_ = Vec3(result[0], result[1], result[2]);
        }
        const float wanted = glm::length(next - from), got = glm::length(meshPosition_ - from);
        // A step that got at least half its length counts as good. If a corner 0.04 away lets the
        // agent move only 0.01, the second attempt aims at the corner after it.
        if (got >= 0.5f * wanted || corner_ + 1 >= corners_.size() || dist > kCornerHair) break;
        ++corner_;
    }
    // Measured from the distance really covered, so an agent held up by an edge accelerates again
    // from its reduced speed.
    velocity_ = (meshPosition_ - from) / dt;
    remainingDistance_ = Remaining(meshPosition_, corners_, corner_);
    if (updatePosition) {
        transform().SetPosition(meshPosition_ + math::Up() * baseOffset);
        // Read back from the transform, so the next Step compares like with like when it looks for
        // an outside move.
        writtenPosition_ = transform().position();
    }
    if (updateRotation) {
        // Turns toward the corner, not along the slide. Height is dropped so slopes do not tilt
        // the object, and a purely vertical direction turns nothing.
        Vec3 flat(dir.x, 0, dir.z);
        if (glm::length(flat) > 1e-4f)
            transform().SetRotation(math::RotateTowards(transform().rotation(), math::LookRotation(flat), std::max(0.0f, angularSpeed) * dt));
    }
    // Checked again after the move, so velocity is already zero in the frame of arrival.
    if (remainingDistance_ <= stoppingDistance + kArriveSlack) arrive();
}

ENG_REGISTER(NavAgent)

void NavAgent::Bind(ClassBuilder<NavAgent>& c) {
    // "destination" is bound to the field copy: writing it plans nothing by itself, and the next
    // Step notices the difference.
    c.field("speed", &NavAgent::speed)
        .field("angularSpeed", &NavAgent::angularSpeed)
        .field("acceleration", &NavAgent::acceleration)
        .field("stoppingDistance", &NavAgent::stoppingDistance)
        .field("autoBraking", &NavAgent::autoBraking)
        .field("updateRotation", &NavAgent::updateRotation)
        .field("updatePosition", &NavAgent::updatePosition)
        .field("isStopped", &NavAgent::isStopped)
        .field("baseOffset", &NavAgent::baseOffset)
        .field("destination", &NavAgent::destinationField_)
        .field("velocity", &NavAgent::velocity_)
        .field("hasPath", &NavAgent::hasPath_)
        .field("pathPending", &NavAgent::pathPendingField_)
        .field("remainingDistance", &NavAgent::remainingDistance_)
        .op("SetDestination", &NavAgent::SetDestination)
        .op("Warp", &NavAgent::Warp)
        .op("ResetPath", &NavAgent::ResetPath);
}

}  // namespace eng
