#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/InputWatch.h"
#include "engine/device/WallClock.h"

namespace orv::desktop {

// What a client script sets before the game starts: its first lines, `seed N`,
// `wallclock "YYYY-MM-DD HH:MM:SS" OFFSET` (the local time at start and its offset from UTC in
// seconds; the clock then moves with the frames played) and `start-save none|"BASE64"` (the
// life in the data directory at start: none, or the save's bytes).
struct ScriptHeader {
  std::optional<std::uint32_t> seed;
  std::optional<CivilTime> wallClock;
  int utcOffset = 0;
  bool setsStartSave = false;
  std::optional<std::string> startSave;  // with setsStartSave: the bytes, or none
  std::string error;                     // "FILE:LINE: why" when the header is broken
};

// Reads the header of a client script; a file that cannot be read is an error too.
ScriptHeader ReadScriptHeader(const std::string& file);
// True for the commands a header is made of.
bool IsHeaderCommand(std::string_view command);

std::string Base64(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view text);
// Text as a script's double-quoted string.
std::string Quoted(std::string_view text);

// Writes a session of the client as a client script that plays it again: the header, then
// each input as the command that makes it, with `frames N` waits between them so that each
// input lands in the frame it came in. Every command has a known length in frames and the
// frame in it where its input lands; an input that comes sooner than its command can reach
// it lands late, and the waits after it make up the difference. Lines are flushed as they are
// written, so a session that ends badly still leaves a file that plays up to its last input.
// Scrolls (the wheel, a drag of the panel) are not written: each click brings its widget into
// view.
class SessionRecorder final : public InputWatch {
 public:
  explicit SessionRecorder(std::ostream& out) : out_(out) {}

  void Header(std::uint32_t seed, const CivilTime& local, int utcOffset,
              const std::optional<std::string>& startSave);
  // A frame of the client begins (before its events).
  void BeginFrame();

  void Pressed(const ui::Button& button) override;
  void EditBegan(const ui::InputField& field) override;
  void Edited(const ui::InputField& field) override;
  void EditEnded(const ui::InputField& field) override;
  void Thumb(const ui::Widget& held, float dx, float dy) override;
  void ThumbLifted(const ui::Widget& held) override;

  // A key of the client script's (`key NAME`) acted in this frame.
  void Key(const std::string& name);
  // A steering key (`hold`'s names) went down or up in this frame.
  void SteerKey(const std::string& name, bool down);
  // A script command that changes the life directly (set, call, away), run between frames.
  void Command(const std::string& line);
  // The client was closed (the window) or signalled (term, int) in this frame.
  void Closed();
  void Signalled(const std::string& name);
  // The session is over: what is pending is written, and a wait to its last frame.
  void Finish();

 private:
  struct Entry {
    long long frame;  // the client's frame the input landed in
    long long lead;   // frames the command plays before the one where it lands
    long long cost;   // frames the command plays in all
    std::string line;
  };
  void Emit(Entry e);
  void Write(const Entry& e);
  // `frames` waits until the script has played this many frames.
  void WaitUntil(long long frame);
  void FlushKey();
  void FlushEdit();
  void FlushThumb();
  void FlushHold();
  // Every pending input (and the open edit, if edit), before one that comes after them.
  void FlushAll(bool edit);

  std::ostream& out_;
  long long played_ = 0;   // frames of the session so far
  long long written_ = 1;  // frames the written script plays (it begins with one of its own)
  bool ended_ = false;

  struct PendingKey {
    std::string name;
    long long frame = 0;
    int count = 0;
  };
  std::optional<PendingKey> key_;

  struct OpenEdit {
    std::string path;
    std::string before, now;
    long long frame = 0;
  };
  std::optional<OpenEdit> edit_;
  std::vector<Entry> afterEdit_;  // inputs during the edit, written once it is

  struct HeldThumb {
    std::string path;
    long long frame = 0;
    std::vector<std::string> places;  // "dx,dy", one per frame held
  };
  std::optional<HeldThumb> thumb_;

  std::vector<std::string> steering_;  // held, in the order pressed
  long long heldSince_ = 0;
};

}  // namespace orv::desktop
