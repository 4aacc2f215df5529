#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orv {

// Where the rules put what the player reads: short messages and the info box. The dialog
// manager shows them; a run without screens records them.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // An absent text says nothing; any other text (also the empty one) opens the box.
  virtual void ShowLowInfoBox(const std::optional<std::string>& info) = 0;
  virtual void ShowMiniDialog(const std::string& Msg) = 0;
};

// A sink for runs without screens: keeps every message, oldest first.
class RecordedMessages final : public MessageSink {
 public:
  void ShowLowInfoBox(const std::optional<std::string>& info) override {
    if (info) infos.push_back(*info);
  }
  void ShowMiniDialog(const std::string& Msg) override { minis.push_back(Msg); }

  std::vector<std::string> infos;
  std::vector<std::string> minis;
};

// A rule's answer: whether it went ahead, and what the player is told (nothing when absent;
// some refusals are silent, and a change that went ahead may have its own text).
struct Verdict {
  bool ok = true;
  std::optional<std::string> text;

  static Verdict Yes(std::optional<std::string> text = std::nullopt) {
    return {true, std::move(text)};
  }
  static Verdict No(std::optional<std::string> text = std::nullopt) {
    return {false, std::move(text)};
  }
};

// Puts a verdict's text in the info box.
inline void Tell(MessageSink& sink, const Verdict& v) { sink.ShowLowInfoBox(v.text); }

}  // namespace orv
