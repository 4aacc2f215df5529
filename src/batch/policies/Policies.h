#pragma once

#include <memory>

#include "batch/Policy.h"

namespace orv::batch {

// One maker per policy, each in its own file; PolicyTable.cpp names them.
std::unique_ptr<Policy> MakeIdlePolicy();
std::unique_ptr<Policy> MakeDiligentPolicy();
std::unique_ptr<Policy> MakeSocialPolicy();
std::unique_ptr<Policy> MakeEntrepreneurPolicy();
std::unique_ptr<Policy> MakeCriminalPolicy();

}  // namespace orv::batch
