#pragma once

#include <map>
#include <string>

namespace orv::ui {

// An animation controller driven by named boolean parameters. The client reads the
// parameters and animates; the game only sets them.
class Animator {
 public:
  void SetBool(const std::string& name, bool value) { params_[name] = value; }
  // An unknown parameter reads false.
  bool GetBool(const std::string& name) const {
    auto it = params_.find(name);
    return it != params_.end() && it->second;
  }
  const std::map<std::string, bool>& Params() const { return params_; }

 private:
  std::map<std::string, bool> params_;
};

}  // namespace orv::ui
