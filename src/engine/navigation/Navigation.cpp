#include "engine/navigation/Navigation.h"

namespace orv::nav {

struct NavMesh::Impl {};
NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;

}  // namespace orv::nav
