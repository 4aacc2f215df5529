#include "core/GameEvents.h"

namespace orv {

thread_local GameEvents* GameEvents::Instance = nullptr;

void GameEvent::Subscribe(std::string handlerName, std::function<void()> handler) {
  handlers_.push_back({std::move(handlerName), std::move(handler)});
}

void GameEvent::Unsubscribe(const std::string& handlerName) {
  for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
    if (it->name == handlerName) {
      handlers_.erase(std::next(it).base());
      return;
    }
  }
}

void GameEvent::Raise() {
  ++raised_;
  // A handler may subscribe or unsubscribe others; this raise runs the list as it was.
  const auto snapshot = handlers_;
  for (const auto& h : snapshot) h.fn();
}

std::vector<std::string> GameEvent::HandlerNames() const {
  std::vector<std::string> out;
  for (const auto& h : handlers_) out.push_back(h.name);
  return out;
}

}  // namespace orv
