/*
 * Turns a live session's input into a script that replays it, and reads back the commands at the
 * head of such a script. Two frame counts drive it: played_ rises with each BeginFrame, written_
 * is how many frames the lines written so far take on replay, and Write fills any gap with
 * "frames" lines. Keys, thumbs, held steering keys and text edits stay pending until they end or
 * another event flushes them, so that one line covers many frames. While an edit is open, Emit
 * queues other lines behind it. Closed, Signalled or Finish ends the recording, and input reported
 * later is ignored.
 */
#include "desktop/SessionRecorder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "console/Script.h"
#include "desktop/ClientVerbs.h"
#include "desktop/TextPieces.h"
#include "engine/device/Storage.h"

namespace orv::desktop {

namespace {

// A character's index is its six-bit value. The array also holds a terminating zero, so searches
// stop at 64.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// How many UTF-8 characters the text holds.
std::size_t Characters(std::string_view text) {
  // Bytes of the form 10xxxxxx continue a character and are not counted: "é" is two bytes but one
  // character, hence one backspace.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// A logical-pixel offset, to the hundredth, without trailing zeros.
std::string Offset(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
  // Two decimals guarantee a point, which stops the stripping of zeros: "10.00" becomes "10", not
  // "1". A tiny negative such as -0.001 ends as "-0" and is written "0", so equal places compare
  // equal in FlushThumb.
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

// "+HH:MM" or "-HH:MM" in seconds, within a day.
std::optional<int> UtcOffset(std::string_view text) {
  int hours = 0, minutes = 0;
  if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') return std::nullopt;
  // Comparing the end pointers makes both characters of each pair count, so "+1a:00" is refused.
  if (std::from_chars(text.data() + 1, text.data() + 3, hours).ptr != text.data() + 3 ||
      std::from_chars(text.data() + 4, text.data() + 6, minutes).ptr != text.data() + 6 ||
      hours > 23 || minutes > 59) {
    return std::nullopt;
  }
  // The sign applies to hours and minutes together: "-03:30" gives -12600.
  const int seconds = hours * 3600 + minutes * 60;
  return text[0] == '-' ? -seconds : seconds;
}

// The inverse of UtcOffset: -12600 gives 210 minutes, so "-03:30". Seconds short of a minute are
// dropped, and hours wrap at 24 to keep the six characters UtcOffset demands.
std::string UtcOffsetText(int seconds) {
  char text[16];
  const int a = std::abs(seconds) / 60;
  std::snprintf(text, sizeof text, "%c%02d:%02d", seconds < 0 ? '-' : '+', (a / 60) % 24, a % 60);
  return text;
}

}  // namespace

bool IsHeaderCommand(std::string_view command) {
  return command == "seed" || command == "wallclock" || command == "start-save";
}

// Reads header commands up to the first other command, where it stops without looking at the rest.
// A repeated command replaces the earlier value. On failure error is set, and values from the
// lines before it remain.
ScriptHeader ReadScriptHeader(const std::string& file) {
  ScriptHeader h;
  auto text = ReadRegularFile(file);
  if (!text) {
    h.error = file + ": cannot be read (" + text.error() + ")";
    return h;
  }
  std::istringstream in(std::move(text).value());
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) {
    h.error = file + ":" + std::to_string(number) + ": " + why;
    return h;
  };
  while (std::getline(in, line)) {
    ++number;
    std::vector<console::Token> t;
    std::string error;
    if (!console::Tokenize(line, t, error)) return fail(error);
    if (t.empty()) continue;
    const std::string& cmd = t[0].text;
    if (!IsHeaderCommand(cmd)) break;
    if (cmd == "seed") {
      std::uint32_t seed = 0;
      // A wrong number of arguments becomes an empty string, which the check below refuses along
      // with trailing characters and values too big for 32 bits.
      const std::string& v = t.size() == 2 ? t[1].text : std::string();
      const auto [end, failed] = std::from_chars(v.data(), v.data() + v.size(), seed);
      if (v.empty() || failed != std::errc() || end != v.data() + v.size())
        return fail("seed takes a whole number from 0 to 4294967295");
      h.seed = seed;
    } else if (cmd == "wallclock") {
      // wallclock YYYY-MM-DD HH:MM:SS [+HH:MM]
      std::optional<CivilTime> when;
      // Starts at zero, so a line without an offset means UTC; it is empty only when a given
      // offset cannot be parsed.
      std::optional<int> offset = 0;
      if (t.size() == 3 || t.size() == 4) when = CivilTime::Parse(t[1].text + " " + t[2].text);
      if (t.size() == 4) offset = UtcOffset(t[3].text);
      if (!when || !offset)
        return fail(
            "wallclock takes a local date and time and its offset from UTC, as "
            "2026-01-01 12:00:00 +01:00");
      h.wallClock = when;
      h.utcOffset = *offset;
    } else {
      std::optional<std::string> bytes;
      // "none" is itself well-formed base64, so it has to be ruled out before decoding.
      if (t.size() == 2 && t[1].text != "none") bytes = FromBase64(t[1].text);
      if (t.size() != 2 || (t[1].text != "none" && !bytes))
        return fail("start-save takes none or the save's bytes in base64");
      // Tells "start-save none" apart from a script that does not mention a save, since startSave
      // is empty in both cases.
      h.setsStartSave = true;
      h.startSave = std::move(bytes);
    }
  }
  return h;
}

std::string Base64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // The casts to unsigned char keep bytes above 127 from spreading their sign over the other
    // bits. A lone "M" (0x4D) gives the indices 19 and 16, then two pads: "TQ==".
    std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
  }
  return out;
}

// Empty text decodes to an empty string, not to a failure. Anything outside the alphabet, line
// breaks included, is refused.
std::optional<std::string> FromBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    std::uint32_t n = 0;
    int pad = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      const char* at = std::find(kAlphabet, kAlphabet + 64, c);
      // Padding only at the very end, and at most two.
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        ++pad;
      } else if (at == kAlphabet + 64 || pad > 0) {
        return std::nullopt;
      }
      // A pad adds six zero bits, so the bytes stay in their places and pad alone decides how many
      // are kept: "TQ==" yields one byte.
      n = (n << 6) | static_cast<std::uint32_t>(c == '=' ? 0 : at - kAlphabet);
    }
    out += static_cast<char>((n >> 16) & 0xFF);
    if (pad < 2) out += static_cast<char>((n >> 8) & 0xFF);
    if (pad < 1) out += static_cast<char>(n & 0xFF);
  }
  return out;
}

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

void SessionRecorder::Header(std::uint32_t seed, const CivilTime& local, int utcOffset,
                             const std::optional<std::string>& startSave) {
  out_ << "# A session of the client, recorded. Play it again with\n"
          "#   orvanta --script THIS-FILE --data-dir AN-EMPTY-DIRECTORY\n"
       << "seed " << seed << "\n"
       << "wallclock " << local.ToString() << " " << UtcOffsetText(utcOffset) << "\n"
       << "start-save " << (startSave ? Quoted(Base64(*startSave)) : std::string("none")) << "\n";
  out_.flush();
}

void SessionRecorder::BeginFrame() {
  // Events are stamped with this count, so a frame's events belong after the call that opens it.
  ++played_;
  // A key pressed again two frames on is one more press of the same `key` command.
  if (key_ && played_ > key_->frame + 2 * key_->count) FlushKey();
}

void SessionRecorder::WaitUntil(long long frame) {
  // Does nothing when the script is already at or past the frame. A line that takes longer on
  // replay than it did live thus makes later ones late, until a quiet stretch absorbs the delay.
  while (frame > written_) {
    const long long n = std::min(frame - written_, console::ConsoleLimits::kMaxFrames);
    out_ << "frames " << n << "\n";
    written_ += n;
  }
}

void SessionRecorder::Write(const Entry& e) {
  // lead is how many of the command's own frames pass before its effect. A click at frame 100 with
  // lead 4 waits until 95 and runs in frames 96 to 100. Entries with frame 0 never wait and follow
  // the line before directly.
  WaitUntil(e.frame - e.lead - 1);
  out_ << e.line << "\n";
  // Flushed line by line, so a session that dies abruptly still leaves its script up to here.
  out_.flush();
  written_ += e.cost;
}

void SessionRecorder::Emit(Entry e) {
  if (edit_) {
    afterEdit_.push_back(std::move(e));
  } else {
    Write(e);
  }
}

void SessionRecorder::FlushAll(bool edit) {
  FlushKey();
  FlushThumb();
  FlushHold();
  // The edit goes last: what the other three emit while it is open lands in afterEdit_, which
  // FlushEdit then writes out.
  if (edit) FlushEdit();
}

void SessionRecorder::Pressed(const ui::Button& button) {
  if (ended_) return;
  FlushAll(true);
  // click: two frames to scroll it into view, the pointer, the press, the release.
  Emit({played_, 4, 5, "click " + button.Path()});
}

void SessionRecorder::Key(const std::string& name) {
  if (ended_) return;
  // Replay presses a repeated key every second frame, so only that rhythm can be merged: a press
  // at frame 10 is joined by ones at 12 and 14, while one at 13 starts a new command.
  if (key_ && key_->name == name && played_ == key_->frame + 2 * key_->count && key_->count < 64) {
    ++key_->count;
    return;
  }
  // The edit stays open, so a key pressed while typing is written after the text.
  FlushAll(false);
  key_ = PendingKey{name, played_, 1};
}

void SessionRecorder::FlushKey() {
  if (!key_) return;
  const PendingKey k = *key_;
  key_.reset();
  // Each press and its release take a frame, and one frame follows.
  Emit({k.frame, 0, 2 * k.count + 1,
        "key " + k.name + (k.count > 1 ? " " + std::to_string(k.count) : std::string())});
}

void SessionRecorder::EditBegan(const ui::InputField& field) {
  if (ended_) return;
  FlushAll(true);
  edit_ = OpenEdit{field.Path(), field.Text(), field.Text(), played_};
}

void SessionRecorder::Edited(const ui::InputField& field) {
  if (ended_) return;
  if (!edit_ || edit_->path != field.Path()) EditBegan(field);
  edit_->now = field.Text();
}

void SessionRecorder::EditEnded(const ui::InputField& field) {
  if (ended_ || !edit_ || edit_->path != field.Path()) return;
  edit_->now = field.Text();
  FlushEdit();
}

void SessionRecorder::FlushEdit() {
  if (!edit_) return;
  const OpenEdit e = *edit_;
  // Entries below go through Write, because Emit would queue them behind an edit. Those queued
  // meanwhile are written even if the text did not change.
  edit_.reset();
  if (e.before != e.now) {
    // The field takes the keyboard in the fourth frame of `type` (and of `tap`), as it did
    // when the player clicked it. Text it held is first taken away, a character a press.
    const long long pieces = static_cast<long long>(TextPieces(e.now, 16).size());
    const std::string type = "type " + e.path + " " + Quoted(e.now);
    if (e.before.empty()) {
      Write({e.frame, 3, 7 + pieces, type});
    } else {
      Write({e.frame, 3, 6, "tap " + e.path});
      // Backspace removes what lies before the cursor, so the cursor goes to the end first. A text
      // of 70 characters then takes "key backspace 64" and "key backspace 6".
      Write({0, 0, 3, "key end"});
      for (std::size_t left = Characters(e.before); left > 0;) {
        const std::size_t n = std::min<std::size_t>(left, 64);
        Write({0, 0, 2 * static_cast<long long>(n) + 1, "key backspace " + std::to_string(n)});
        left -= n;
      }
      Write({0, 0, 7 + pieces, type});
    }
  }
  for (const Entry& later : afterEdit_) Write(later);
  afterEdit_.clear();
}

void SessionRecorder::Thumb(const ui::Widget& held, float dx, float dy) {
  if (ended_) return;
  if (!thumb_ || thumb_->path != held.Path()) {
    FlushAll(true);
    thumb_ = HeldThumb{held.Path(), played_, {}};
  }
  thumb_->places.push_back(Offset(dx) + "," + Offset(dy));
  // A line holds a thumb ten minutes at most: a longer hold is written as several.
  if (thumb_->places.size() >= static_cast<std::size_t>(ClientLimits::kMaxThumbFrames))
    FlushThumb();
}

void SessionRecorder::ThumbLifted(const ui::Widget& held) {
  if (thumb_ && thumb_->path == held.Path()) FlushThumb();
}

void SessionRecorder::FlushThumb() {
  if (!thumb_) return;
  const HeldThumb h = *thumb_;
  thumb_.reset();
  std::string line = "thumb " + h.path;
  for (std::size_t i = 0; i < h.places.size();) {
    std::size_t j = i;
    // A place is held at most a minute of frames: a longer stay is the same place again.
    while (j < h.places.size() && h.places[j] == h.places[i] &&
           j - i < static_cast<std::size_t>(ClientLimits::kMaxPlaceFrames))
      ++j;
    // Three frames at 10,0 and one at 12.5,0 become "10,0*3 12.5,0", which takes 4 + 2 = 6 frames.
    line += " " + h.places[i] + (j - i > 1 ? "*" + std::to_string(j - i) : std::string());
    i = j;
  }
  // thumb: the pointer, the press (the first place held), a frame for each place after it,
  // the release.
  Emit({h.frame, 1, static_cast<long long>(h.places.size()) + 2, line});
}

void SessionRecorder::SteerKey(const std::string& name, bool down) {
  if (ended_) return;
  const auto at = std::find(steering_.begin(), steering_.end(), name);
  // A key reported again in the state it already has changes nothing and must not split the hold.
  if (down == (at != steering_.end())) return;
  FlushKey();
  // Must run before the set of keys changes, since it writes the time since heldSince_ with the
  // keys held until now.
  FlushHold();
  if (down) {
    steering_.push_back(name);
  } else {
    steering_.erase(at);
  }
}

void SessionRecorder::FlushHold() {
  long long held = played_ - heldSince_;
  if (!steering_.empty() && held > 0) {
    std::string keys;
    for (const std::string& k : steering_) keys += (keys.empty() ? "" : "+") + k;
    // At most a minute a `hold`; a longer one is written as several.
    for (long long frame = heldSince_; held > 0;) {
      // 4000 frames become holds of 3600 and 400 frames, "60.000000" and "6.666667" seconds; the
      // second has frame 0 and follows at once.
      const long long n = std::min<long long>(held, 3600);
      char seconds[32];
      std::snprintf(seconds, sizeof seconds, "%.6f", static_cast<double>(n) / 60.0);
      // hold: pressed in its first frame, released in the one after them, and one more.
      Emit({frame, 0, n + 2, "hold " + keys + " " + seconds});
      held -= n;
      frame = 0;
    }
  }
  // Reset even when nothing was held, so the next hold counts from here. Keys still down go on in
  // a new line.
  heldSince_ = played_;
}

void SessionRecorder::Command(const std::string& line) {
  if (ended_) return;
  FlushAll(true);
  // Run between two frames: before the next one.
  Emit({played_ + 1, 0, 0, line});
}

void SessionRecorder::Closed() {
  if (ended_) return;
  FlushAll(true);
  Emit({played_, 0, 1, "close"});
  ended_ = true;
}

void SessionRecorder::Signalled(const std::string& name) {
  if (ended_) return;
  FlushAll(true);
  Emit({played_, 0, 1, "signal " + name});
  ended_ = true;
}

void SessionRecorder::Finish() {
  if (ended_) return;
  FlushAll(true);
  ended_ = true;
  // Pads the script with the idle frames after the last event, so that replay lasts at least as
  // long as the session.
  WaitUntil(played_);
  out_.flush();
}

}  // namespace orv::desktop
