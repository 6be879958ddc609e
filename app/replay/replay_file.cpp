/*
 * Turns a replay into JSON lines and reads such lines back. ReadReplay takes the bytes line by
 * line: the first line that is not empty is the head, and after it the field "end" or "day" tells
 * an end line or a press from an input event. One fault string per line is shared by Fields and
 * the Read functions. Its first entry wins and stops the reading. The writers use the same field
 * names and the same name tables, so a change to one side needs the same change to the other.
 */
#include "app/replay/replay_file.h"

#include <algorithm>
#include <array>
#include <limits>

#include <nlohmann/json.hpp>

#include "game/daily/daily_challenge.h"

namespace {

using Json = nlohmann::json;
using Kind = engine::InputEvent::Kind;

// The place in this list is the number of the Kind, in reading and in writing, so the order must
// be that of the enum.
constexpr std::array<const char*, 5> kKindNames = {"move", "down", "up", "key-down", "key-up"};
// Indexed by engine::Key in the same way. The size follows Key::Count, so a new key needs its name
// here, or its slot holds a null pointer that IndexOf would compare with.
constexpr std::array<const char*, static_cast<int>(engine::Key::Count)> kKeyNames = {
    "Escape", "Enter", "Space", "Left", "Right", "Up",   "Down",
    "F11",    "Num1",  "Num2",  "Num3", "Num4",  "Num5", "Tab"};

// Text from the file as an error line shows it: control bytes written as \xNN, and cut after
// `longest` bytes, so that the error stays one line whatever the file holds.
std::string Printable(std::string_view text, std::size_t longest) {
  std::string shown;
  for (std::size_t i = 0; i < text.size() && i < longest; ++i) {
    // Unsigned, so bytes from 0x80 up do not turn negative and count as control bytes; they pass
    // unchanged, as UTF-8 text needs.
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7f) {
      constexpr const char* kDigits = "0123456789abcdef";
      shown += "\\x";
      // High half first: a tab (0x09) is shown as \x09.
      shown += kDigits[byte >> 4];
      shown += kDigits[byte & 15];
    } else {
      shown += text[i];
    }
  }
  // The limit counts bytes read, not characters shown, so 40 control bytes still give 160
  // characters.
  if (text.size() > longest) shown += "...";
  return shown;
}

// A name or version read from the file, in an error.
std::string Shown(std::string_view name) {
  return Printable(name, 40);
}

// The index of `name`, or -1 when the table lacks it; callers must check before casting it to an
// enum.
template <std::size_t N>
int IndexOf(const std::array<const char*, N>& names, const std::string& name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (name == names[i]) return static_cast<int>(i);
  }
  return -1;
}

// Reads the fields of one line; the first fault is kept in `fault` and later reads answer
// defaults, so a line is checked in one pass.
class Fields {
 public:
  // Keeps references only, so the line and the fault string must outlive this object.
  Fields(const Json& line, std::string& fault) : line_(line), fault_(fault) {}

  // Every read goes through here. Once a fault is set it answers null without looking at the line,
  // so the order in which fields are read decides which fault gets reported.
  const Json* Get(const char* name, bool (Json::*isType)() const, const char* typeName) {
    if (!fault_.empty()) return nullptr;
    const auto found = line_.find(name);
    if (found == line_.end()) {
      fault_ = std::string("missing field '") + name + "'";
      return nullptr;
    }
    if (!((*found).*isType)()) {
      fault_ = std::string("field '") + name + "' is not " + typeName;
      return nullptr;
    }
    return &*found;
  }
  std::string Text(const char* name) {
    const Json* value = Get(name, &Json::is_string, "a text");
    return value ? value->get<std::string>() : std::string();
  }
  // Both bounds are allowed values. On a fault the answer is `low`, so a caller that narrows the
  // result still casts a number within its range.
  std::int64_t Whole(const char* name, std::int64_t low, std::int64_t high) {
    const Json* value = Get(name, &Json::is_number_integer, "a whole number");
    if (!value) return low;
    const std::int64_t number = value->get<std::int64_t>();
    if (number < low || number > high) {
      fault_ = std::string("field '") + name + "' is out of range";
      return low;
    }
    return number;
  }
  bool Flag(const char* name) {
    const Json* value = Get(name, &Json::is_boolean, "true or false");
    return value && value->get<bool>();
  }
  float Coordinate(const char* name) {
    const Json* value = Get(name, &Json::is_number, "a number");
    if (!value) return 0.f;
    const double number = value->get<double>();
    // Written as a negated "in range" so that a NaN, which fails both comparisons, is refused too.
    // The check comes before the number is narrowed to float.
    if (!(number >= -1e6 && number <= 1e6)) {
      fault_ = std::string("field '") + name + "' is out of range";
      return 0.f;
    }
    return static_cast<float>(number);
  }

 private:
  const Json& line_;
  std::string& fault_;
};

ReplayHead ReadHead(Fields& fields, const std::string& version, std::string& fault) {
  ReplayHead head;
  // A missing or mistyped field makes Whole answer 0, which also differs from the format number;
  // the check for an empty fault keeps the more exact message. The format comes before the other
  // fields, so a file of another format is refused for that and not for a field it lacks.
  if (fields.Whole("replay", 0, std::numeric_limits<int>::max()) != kReplayFormat &&
      fault.empty()) {
    fault = "a replay of another format (this program reads format " +
            std::to_string(kReplayFormat) + ")";
  }
  head.version = fields.Text("version");
  // The versions must be equal as text; there is no notion of a compatible one.
  if (fault.empty() && head.version != version) {
    fault = "recorded by version " + Shown(head.version) + ", this is " + version;
  }
  // The upper bound is the largest 32-bit value, so the cast loses nothing.
  head.seed = static_cast<std::uint32_t>(fields.Whole("seed", 0, 0xFFFFFFFFll));
  head.scene = fields.Text("scene");
  head.window.x = static_cast<int>(fields.Whole("width", 16, 16384));
  head.window.y = static_cast<int>(fields.Whole("height", 16, 16384));
  if (fault.empty() && head.scene.empty()) fault = "field 'scene' is empty";
  head.day = fields.Text("day");
  // Checked while loading, so a bad date is refused before the game starts and not at the press
  // that would play it.
  if (fault.empty() && !DailyDate::Parse(head.day)) fault = "field 'day' is not a date";
  head.daily = fields.Flag("daily");
  return head;
}

ReplayEvent ReadEvent(Fields& fields, std::string& fault) {
  ReplayEvent read;
  read.frame = static_cast<int>(fields.Whole("frame", 0, std::numeric_limits<int>::max()));
  const std::string kind = fields.Text("event");
  // Needed because the lookup below would replace the first fault with "unknown event ''".
  if (!fault.empty()) return read;
  const int kindIndex = IndexOf(kKindNames, kind);
  if (kindIndex < 0) {
    fault = "unknown event '" + Shown(kind) + "'";
    return read;
  }
  read.event.kind = static_cast<Kind>(kindIndex);
  if (read.event.kind == Kind::KeyDown || read.event.kind == Kind::KeyUp) {
    const std::string key = fields.Text("key");
    const int keyIndex = IndexOf(kKeyNames, key);
    if (fault.empty() && keyIndex < 0) fault = "unknown key '" + Shown(key) + "'";
    // With an unknown key the event gets key 0 only to keep the cast valid; the fault makes
    // ReadReplay drop the whole replay.
    read.event.key = static_cast<engine::Key>(keyIndex < 0 ? 0 : keyIndex);
  } else {
    // Braces evaluate from left to right, so a fault in x is reported before one in y.
    read.event.position = {fields.Coordinate("x"), fields.Coordinate("y")};
  }
  return read;
}

ReplayDay ReadDay(Fields& fields, std::string& fault) {
  ReplayDay read;
  read.frame = static_cast<int>(fields.Whole("frame", 0, std::numeric_limits<int>::max()));
  read.day = fields.Text("day");
  if (fault.empty() && !DailyDate::Parse(read.day)) fault = "field 'day' is not a date";
  return read;
}

}  // namespace

std::optional<Replay> ReadReplay(std::string_view bytes, const std::string& version,
                                 std::string& error) {
  Replay replay;
  bool headRead = false, ended = false;
  // Starting at -1 lets a replay without events end after 0 frames; starting at 0 would trip the
  // check against the end line.
  int lastFrame = -1;  // of the last event or press
  int lineNumber = 0;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t stop = bytes.find('\n', start);
    // The last line may lack its line break.
    if (stop == std::string_view::npos) stop = bytes.size();
    const std::string_view text = bytes.substr(start, stop - start);
    start = stop + 1;
    ++lineNumber;
    // Empty lines are skipped but were counted above, so the number in an error is the one an
    // editor shows.
    if (text.empty()) continue;
    const auto fail = [&](const std::string& why) {
      // Escapes the message but, with its own length as the limit, never cuts it.
      error = "line " + std::to_string(lineNumber) + ": " + Printable(why, why.size());
      return std::nullopt;
    };
    if (ended) return fail("lines after the end line");
    // The last argument turns exceptions off: bad text gives a discarded value, tested below.
    const Json line = Json::parse(text, nullptr, false);
    if (line.is_discarded() || !line.is_object()) return fail("not a JSON object");
    std::string fault;
    Fields fields(line, fault);
    if (!headRead) {
      replay.head = ReadHead(fields, version, fault);
      headRead = true;
    } else if (line.contains("end")) {
      replay.end.frames = static_cast<int>(fields.Whole("end", 0, std::numeric_limits<int>::max()));
      replay.end.score = static_cast<int>(
          fields.Whole("score", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
      replay.end.digest = fields.Text("digest");
      // Frames count from 0, so with 100 frames played the last one that can hold an event is 99.
      if (fault.empty() && lastFrame >= replay.end.frames) {
        fault = "an event at or after the last frame";
      }
      ended = true;
    } else {
      int frame = 0;
      if (line.contains("day")) {
        replay.days.push_back(ReadDay(fields, fault));
        frame = replay.days.back().frame;
      } else {
        replay.events.push_back(ReadEvent(fields, fault));
        frame = replay.events.back().frame;
      }
      // Events and presses share one order, and equal frames are fine: after a press on frame 12
      // an event on 12 passes and one on 11 is refused.
      if (fault.empty() && frame < lastFrame) fault = "an event before the one on the line above";
      lastFrame = std::max(lastFrame, frame);
    }
    if (!fault.empty()) return fail(fault);
  }
  // A file of nothing but line breaks ends up here as well.
  if (!headRead) {
    error = "an empty file";
    return std::nullopt;
  }
  if (!ended) {
    error = "no end line (the recording was cut short)";
    return std::nullopt;
  }
  return replay;
}

// The JSON library throws when it dumps a string that is not valid UTF-8, so the texts in the head
// must be.
void WriteReplayHead(std::ostream& out, const ReplayHead& head) {
  const Json line = {{"replay", kReplayFormat}, {"version", head.version},
                     {"seed", head.seed},       {"scene", head.scene},
                     {"width", head.window.x},  {"height", head.window.y},
                     {"day", head.day},         {"daily", head.daily}};
  out << line.dump() << "\n";
}

void WriteReplayEvent(std::ostream& out, const ReplayEvent& event) {
  Json line = {{"frame", event.frame},
               {"event", kKindNames[static_cast<std::size_t>(event.event.kind)]}};
  if (event.event.kind == Kind::KeyDown || event.event.kind == Kind::KeyUp) {
    line["key"] = kKeyNames[static_cast<std::size_t>(event.event.key)];
  } else {
    // The float is widened to a double and printed with enough digits to read back as the same
    // float. An infinite or NaN coordinate would be dumped as null, which Coordinate refuses.
    line["x"] = event.event.position.x;
    line["y"] = event.event.position.y;
  }
  out << line.dump() << "\n";
}

void WriteReplayDay(std::ostream& out, const ReplayDay& day) {
  out << Json{{"frame", day.frame}, {"day", day.day}}.dump() << "\n";
}

void WriteReplayEnd(std::ostream& out, const ReplayEnd& end) {
  out << Json{{"end", end.frames}, {"score", end.score}, {"digest", end.digest}}.dump() << "\n";
  out.flush();
}

// Merges two lists that must each be in frame order. A press waits until an event of a later frame
// comes up: events on 5, 5 and 9 with a press on 5 are written as event 5, event 5, press 5, event
// 9.
void WriteReplay(std::ostream& out, const Replay& replay) {
  WriteReplayHead(out, replay.head);
  auto day = replay.days.begin();
  for (const ReplayEvent& event : replay.events) {
    for (; day != replay.days.end() && day->frame < event.frame; ++day)
      WriteReplayDay(out, *day);
    WriteReplayEvent(out, event);
  }
  // Presses on or after the frame of the last event, or all of them when there are no events.
  for (; day != replay.days.end(); ++day)
    WriteReplayDay(out, *day);
  WriteReplayEnd(out, replay.end);
}
