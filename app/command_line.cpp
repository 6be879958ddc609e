/*
 * Turns the program's arguments into a filled CommandLine, or into one text saying what is wrong
 * with them. Parse walks the arguments once from left to right and hands numbers and sizes to the
 * helpers above it, which write their result only for the caller to use when they return true.
 * Rules that join several options wait until the walk is over, so they hold whatever order the
 * options were typed in. The first error ends the parse and may leave `out` partly filled, so
 * `out` counts only when no error is returned. An option given twice keeps its last value.
 */
#include "app/command_line.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/render/front_end.h"
#include "game/daily/daily_challenge.h"

namespace {

// For the integer options. The whole text must be the number: "12x" stops at the x, so ptr is not
// end and the answer is false. An empty text, a leading blank or plus sign, a number too large for
// T, and a minus sign for an unsigned T such as the seed are refused too.
template <class T>
bool ParseNumber(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

// Through strtod: the browser build's C++ library reads no floating point with from_chars.
// The whole text must be a finite number, with no blank before it.
bool ParseNumber(const std::string& text, double& value) {
  // strtod skips leading blanks by itself, and for an empty text it would leave `end` at the
  // start, which the length check below would take for a complete 0.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
  char* end = nullptr;
  const double parsed = std::strtod(text.c_str(), &end);
  // "0.8x" leaves `end` at the x and fails. strtod also reads "inf" and "nan", and gives infinity
  // for a number too large, hence the test for finite.
  if (end != text.c_str() + text.size() || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

// x,y,w,h in pixels of the window, inside it and of some size.
bool ParseSafeArea(const std::string& text, glm::ivec2 window, glm::vec4& area) {
  float x = 0, y = 0, w = 0, h = 0;
  char tail = 0;
  // The %c catches anything after the fourth number: "0,0,100,200" converts 4 fields, while
  // "0,0,100,200x" converts 5 and is refused.
  if (std::sscanf(text.c_str(), "%f,%f,%f,%f%c", &x, &y, &w, &h, &tail) != 4) return false;
  // %f accepts "nan" as well, and every comparison with it below would be false, so it would pass
  // as a valid area.
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h)) {
    return false;
  }
  if (w <= 0 || h <= 0 || x < 0 || y < 0) return false;
  // The area may touch the window's edge: in a window 1280 high, y 40 with h 1240 ends at 1280 and
  // passes, while y 41 is refused.
  if (x + w > static_cast<float>(window.x) || y + h > static_cast<float>(window.y)) {
    return false;
  }
  area = {x, y, w, h};
  return true;
}

// WIDTHxHEIGHT in pixels, each from 16 to 16384.
bool ParseWindow(const std::string& text, glm::ivec2& size) {
  // Splits at the first x. In "720x1280x2" the height text is "1280x2", which ParseNumber refuses,
  // as it does the empty width of "x1280".
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  int width = 0, height = 0;
  if (!ParseNumber(text.substr(0, x), width) || !ParseNumber(text.substr(x + 1), height)) {
    return false;
  }
  if (width < 16 || height < 16 || width > 16384 || height > 16384) return false;
  size = {width, height};
  return true;
}

}  // namespace

std::optional<std::string> CommandLine::Parse(const std::vector<std::string>& args,
                                              CommandLine& out) {
  bool turnsGiven = false;
  std::string simulationOption;  // the last option that only a simulation takes
  std::string safeAreaText;      // checked once the window's size is known
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Takes the next argument as it stands, even one that starts with dashes, and moves `i` onto
    // it so that the loop goes on behind it. `flag` still refers to the option itself, so error
    // texts name the right one.
    auto value = [&](std::string& into) -> std::optional<std::string> {
      if (i + 1 >= args.size()) return "option '" + flag + "' needs a value";
      into = args[++i];
      return std::nullopt;
    };
    // A file, folder or scene given as an empty text would count as not given at all.
    auto nonEmptyValue = [&](std::string& into) -> std::optional<std::string> {
      if (auto missing = value(into)) return missing;
      if (into.empty()) return "bad value for " + flag + ": an empty text";
      return std::nullopt;
    };
    std::string text;
    std::optional<std::string> error;
    if (flag == "--headless") {
      out.headless = true;
    } else if (flag == "--compose-every-frame") {
      out.composeEveryFrame = true;
    } else if (flag == "--dump-scene") {
      out.dumpScene = true;
    } else if (flag == "--autoplay") {
      out.autoplay = true;
    } else if (flag == "--turns") {
      // The assignment is the condition: it holds when `value` returned an error text.
      if ((error = value(text))) return error;
      if (!ParseNumber(text, out.turns) || out.turns < 1) {
        return "bad value for --turns: '" + text + "'";
      }
      // Needed because `out.turns` has a default, so its value cannot tell whether the option was
      // typed.
      turnsGiven = true;
    } else if (flag == "--version") {
      out.version = true;
    } else if (flag == "--help" || flag == "-h") {
      out.help = true;
    } else if (flag == "--frames") {
      if ((error = value(text))) return error;
      int frames = 0;
      if (!ParseNumber(text, frames) || frames < 0) return "bad value for --frames: '" + text + "'";
      out.frames = frames;
    } else if (flag == "--seed") {
      if ((error = value(text))) return error;
      if (!ParseNumber(text, out.seed)) return "bad value for --seed: '" + text + "'";
      // 0 is a valid seed, so the number alone cannot say that one was given.
      out.seedGiven = true;
    } else if (flag == "--daily") {
      if ((error = value(out.daily))) return error;
      // Only checked here; `out` keeps the text, not the parsed date.
      if (!DailyDate::Parse(out.daily)) {
        return "bad value for --daily: '" + out.daily + "' (a date YYYY-MM-DD)";
      }
    } else if (flag == "--scene") {
      if ((error = nonEmptyValue(out.scene))) return error;
    } else if (flag == "--settings") {
      if ((error = nonEmptyValue(out.settingsFile))) return error;
    } else if (flag == "--data-dir") {
      if ((error = nonEmptyValue(out.dataDir))) return error;
    } else if (flag == "--simulate") {
      if ((error = value(text))) return error;
      // Refusing 0 leaves it free to mean "no simulation", which the checks after the loop rely
      // on.
      if (!ParseNumber(text, out.simulate) || out.simulate < 1 || out.simulate > 10000000) {
        return "bad value for --simulate: '" + text + "' (games, 1 to 10000000)";
      }
    } else if (flag == "--skill") {
      if ((error = value(text))) return error;
      // `out.skill` is a double, so this call picks the strtod overload over the template.
      if (!ParseNumber(text, out.skill) || !(out.skill >= 0.0 && out.skill <= 1.0)) {
        return "bad value for --skill: '" + text + "' (a chance from 0 to 1)";
      }
      simulationOption = flag;
    } else if (flag == "--jobs") {
      if ((error = value(text))) return error;
      if (!ParseNumber(text, out.jobs) || out.jobs < 1 || out.jobs > 256) {
        return "bad value for --jobs: '" + text + "' (1 to 256)";
      }
      simulationOption = flag;
    } else if (flag == "--simulate-report") {
      if ((error = nonEmptyValue(out.simulateReport))) return error;
      simulationOption = flag;
    } else if (flag == "--record") {
      if ((error = nonEmptyValue(out.record))) return error;
    } else if (flag == "--replay") {
      if ((error = nonEmptyValue(out.replay))) return error;
    } else if (flag == "--screenshot") {
      if ((error = nonEmptyValue(out.screenshot))) return error;
    } else if (flag == "--renderer") {
      if ((error = value(out.renderer))) return error;
      if (out.renderer != "gpu" && out.renderer != "software") {
        return "bad value for --renderer: '" + out.renderer + "' (gpu or software)";
      }
    } else if (flag == "--safe-area") {
      if ((error = value(safeAreaText))) return error;
    } else if (flag == "--window") {
      if ((error = value(text))) return error;
      glm::ivec2 size;
      if (!ParseWindow(text, size)) return "bad value for --window: '" + text + "' (WIDTHxHEIGHT)";
      out.window = size;
    } else {
      return "unknown option '" + flag + "' (see --help)";
    }
  }
  if (turnsGiven && !out.autoplay) return "option '--turns' needs --autoplay";
  // These fields hold only what was typed at this point; the program copies the file's seed, scene
  // and window into them after Parse has returned.
  if (!out.replay.empty() && (out.seedGiven || !out.daily.empty() || !out.scene.empty() ||
                              out.window || out.autoplay || !out.record.empty())) {
    return "option '--replay' takes its seed, scene and window from the file and plays no bot";
  }
  // When several such options were given, the message names the last.
  if (!simulationOption.empty() && out.simulate == 0) {
    return "option '" + simulationOption + "' needs --simulate";
  }
  if (out.simulate > 0 && (out.autoplay || !out.replay.empty() || !out.record.empty())) {
    return "option '--simulate' plays its own bot: no --autoplay, --record or --replay";
  }
  // Both would decide the seed.
  if (!out.daily.empty() && out.seedGiven)
    return "options '--daily' and '--seed' exclude each other";
  if (!safeAreaText.empty()) {
    const engine::FrontEndOptions defaults;
    // Without --window the area is measured against the front end's default size, the same one the
    // error text then shows.
    const glm::ivec2 window = out.window.value_or(glm::ivec2(defaults.width, defaults.height));
    glm::vec4 area;
    if (!ParseSafeArea(safeAreaText, window, area)) {
      return "bad value for --safe-area: '" + safeAreaText + "' (x,y,w,h inside " +
             std::to_string(window.x) + "x" + std::to_string(window.y) + ")";
    }
    out.safeArea = area;
  }
  return std::nullopt;
}

// Printed as it stands. The defaults and limits in the text are written by hand, so a change to
// kHeadlessFrames, kAutoplayTurns or the defaults of `skill` and `jobs` has to be repeated here.
const char* CommandLine::Usage() {
  return R"(usage: shellgame [options]
  --headless          run without a window or sound (default 300 frames); a frame's
                      picture is composed only when asked for (--screenshot, a capture)
  --compose-every-frame
                      with --headless, compose every frame's picture as a window does,
                      so the whole draw path runs (soak runs); the game plays the same
  --frames N          run N frames, then exit
  --seed S            seed the random source (a whole game is then reproducible)
  --daily YYYY-MM-DD  play that day's challenge: its seed comes from the date
  --scene NAME|FILE   open a scene under assets/scenes/ or a scene file
  --settings FILE     settings that overlay config/settings.json
  --data-dir DIR      where preferences and saves are kept
  --renderer gpu|software
  --window WxH        the window's size in pixels, shrunk keeping its shape if the display
                      is smaller (default: 720x1280 scaled to fill the display's height);
                      headless, the picture's size
  --safe-area x,y,w,h simulate a notch: the safe area in pixels of that window,
                      origin bottom-left
  --record FILE       write a replay of this game (JSON lines: seed, window, every input)
  --replay FILE       play a replay back (with --headless: as fast as it goes), then print
                      "replay score S digest D" and whether it ends as it was recorded
  --simulate GAMES    balancing: a bot plays whole games headless and a table of turns,
                      scores, items and continues is printed (with --seed)
  --skill P           the simulation bot's chance of a right pick (default 0.8)
  --jobs N            worker processes for the simulation (default 1)
  --simulate-report FILE.png
                      histograms of the simulation's scores and game lengths
  --screenshot FILE   write a PNG of the last frame
  --dump-scene        print the active scene as JSON after the frames
  --autoplay          a bot plays the game through taps, one line per turn, then a summary
                      (in a fresh data folder unless --data-dir is given)
  --turns N           turns the bot plays (default 100; --frames still caps the run)
  --version, --help
)";
}
