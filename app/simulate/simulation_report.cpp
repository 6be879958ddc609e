/*
 * Turns the games of a run into one PNG picture. Scores and turns are pulled into two lists and
 * put into bins, and each list becomes a panel: text and filled boxes appended to the draw list of
 * one Page. Nothing is rendered while the panels are laid out; once the list is complete, an
 * off-screen display draws it, the pixels are read back and then written to the path. Layout is in
 * pixels from the top-left, and Page alone turns that into the renderer's upward y.
 */
#include "app/simulate/simulation_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/simulate/histogram.h"
#include "app/simulate/simulation_table.h"
#include "engine/render/draw_list.h"
#include "engine/render/png_file.h"
#include "engine/render/sdl_display.h"
#include "engine/render/texture.h"

namespace {

using engine::Color;
using engine::TextAnchor;

constexpr Color kPaper = Color::FromBytes(255, 255, 255);
constexpr Color kInk = Color::FromBytes(34, 34, 34);
constexpr Color kQuietInk = Color::FromBytes(100, 100, 100);
constexpr Color kGrid = Color::FromBytes(226, 226, 226);
constexpr Color kMedian = Color::FromBytes(192, 57, 43);
constexpr Color kScoreBars = Color::FromBytes(42, 127, 184);
constexpr Color kTurnBars = Color::FromBytes(224, 123, 57);

// The bins a score histogram starts from: the first bar holds scores under this.
constexpr std::int64_t kFirstScoreBin = 100;
// With the report's plot 1010 px wide, 50 bars are about 20 px each, too narrow for the counts
// over them, so just the axes give their size.
constexpr int kMostTurnBins = 50;

struct Box {
  float x = 0.f, y = 0.f, w = 0.f, h = 0.f;  // pixels from the picture's top-left, y down
};

// A draw list built in the picture's own coordinates (from the top-left, y down).
class Page {
 public:
  explicit Page(float height) : height_(height) {}

  // Leaves the item's kind at its default; Write is the one that sets it.
  void Fill(Box box, Color color) {
    engine::DrawItem item;
    Corners(item, box);
    item.color = color;
    list.items.push_back(std::move(item));
  }
  void Write(Box box, const std::string& text, float size, Color color,
             TextAnchor alignment = TextAnchor::MiddleLeft, bool bold = false) {
    engine::DrawItem item;
    item.kind = engine::DrawItem::Kind::Text;
    Corners(item, box);
    item.runs = {{text, color}};
    item.fontSize = size;
    item.alignment = alignment;
    item.bold = bold;
    list.items.push_back(std::move(item));
  }

  engine::DrawList list;

 private:
  // Flips y against the page's height and gives the corners in the order bottom-left, top-left,
  // top-right, bottom-right. On a page 1100 high, a box at y 130 with h 470 gets its top at 970
  // and its bottom at 500.
  void Corners(engine::DrawItem& item, Box box) const {
    const float top = height_ - box.y;
    const float bottom = height_ - box.y - box.h;
    item.corners[0] = {box.x, bottom};
    item.corners[1] = {box.x, top};
    item.corners[2] = {box.x + box.w, top};
    item.corners[3] = {box.x + box.w, bottom};
  }

  // Must equal the height of the picture the list is drawn into, or everything shifts up or down.
  float height_;
};

// The 1-2-5 step that divides `tallest` into at most `most` steps.
int CountStep(int tallest, int most) {
  // Tries 1, 2, 5, 10, 20, ... in rising order, so the first step that fits is the smallest. For
  // tallest 37 and most 5, steps 1, 2 and 5 reach 5, 10 and 25, and 10 reaches 50, so 10 is
  // returned. `most` must be at least 1, as no step would reach a positive `tallest` otherwise.
  int step = 1;
  for (int decade = 1;; decade *= 10) {
    for (const int digit : {1, 2, 5}) {
      step = digit * decade;
      if (static_cast<long>(step) * most >= tallest) return step;
    }
  }
}

// Filled by position in WriteSimulationReport, so a change in the order of the fields must be made
// there too. The raw values stay beside the bins because the percentiles and the maximum cannot be
// had from counts; both must come from the same games.
struct Histogram {
  std::string title;
  std::string axis;  // what the bars count along x
  std::vector<HistogramBin> bins;
  std::vector<int> values;
  Color bars;
};

// Where `value` falls along the bars: its bin's left edge plus its share of the bin; the
// middle of its bar when each bar is one value.
float ValueX(const std::vector<HistogramBin>& bins, std::int64_t value, float left, float bar) {
  for (std::size_t i = 0; i < bins.size(); ++i) {
    const HistogramBin& bin = bins[i];
    // The last bin takes whatever is left, and the clamp below keeps such a value on its bar. With
    // bins [0, 100), [100, 200), [200, 500), the value 350 is halfway through the bin at index 2,
    // so it falls 2.5 bars from the left.
    if (value < bin.high || i + 1 == bins.size()) {
      const float width = static_cast<float>(bin.high - bin.low);
      const float share =
          width == 1.f ? 0.5f : std::clamp(static_cast<float>(value - bin.low) / width, 0.f, 1.f);
      return left + bar * (static_cast<float>(i) + share);
    }
  }
  // Reached just when there are no bins.
  return left;
}

// True for no bins as well, and DrawHistogram's value axis relies on that.
bool UnitBins(const std::vector<HistogramBin>& bins) {
  return std::all_of(bins.begin(), bins.end(),
                     [](const HistogramBin& bin) { return bin.high - bin.low == 1; });
}

void DrawHistogram(Page& page, const Histogram& histogram, Box panel) {
  const std::vector<int>& values = histogram.values;
  page.Write({panel.x, panel.y, panel.w, 34.f}, histogram.title, 26.f, kInk, TextAnchor::MiddleLeft,
             true);
  const std::string summary =
      "p10 " + GroupedNumber(Percentile(values, 10)) + "    p50 " +
      GroupedNumber(Percentile(values, 50)) + "    p90 " + GroupedNumber(Percentile(values, 90)) +
      "    max " +
      GroupedNumber(values.empty() ? 0 : *std::max_element(values.begin(), values.end()));
  page.Write({panel.x, panel.y + 36.f, panel.w, 26.f}, summary, 19.f, kQuietInk);

  // The margins hold the text around the plot: 90 px on the left for the count numbers, 20 on the
  // right, 100 above for title, summary and axis name, 72 below for the value names and the axis
  // title. A panel of 1120 x 470 leaves a plot of 1010 x 298.
  const Box plot{panel.x + 90.f, panel.y + 100.f, panel.w - 110.f, panel.h - 100.f - 72.f};
  const float bottom = plot.y + plot.h;
  // At least 1, so that `top` is not 0 when it divides below, even with no games.
  const int tallest = std::max(TallestBin(histogram.bins), 1);
  const int step = CountStep(tallest, 5);
  // Rounds up to a whole step so the highest grid line is at or over the tallest bar: tallest 37
  // with step 10 gives 40, and lines at 0, 10, 20, 30 and 40.
  const int top = (tallest + step - 1) / step * step;

  // The count axis: grid lines, their numbers, and its name over them.
  for (int count = 0; count <= top; count += step) {
    const float y = bottom - plot.h * static_cast<float>(count) / static_cast<float>(top);
    page.Fill({plot.x, y, plot.w, 1.f}, kGrid);
    page.Write({plot.x - 76.f, y - 12.f, 68.f, 24.f}, GroupedNumber(count), 17.f, kInk,
               TextAnchor::MiddleRight);
  }
  page.Write({plot.x - 90.f, plot.y - 28.f, 82.f, 22.f}, "games", 19.f, kInk,
             TextAnchor::MiddleRight);

  const std::vector<HistogramBin>& bins = histogram.bins;
  const float bar = bins.empty() ? plot.w : plot.w / static_cast<float>(bins.size());
  // The gap is 15% of a narrow bar but 4 px at most: about 3 px for a bar of 20 px, 4 px for one
  // of 100 px. Half of it goes on either side, which keeps the bar centred in its slot.
  const float gap = std::min(4.f, bar * 0.15f);
  for (std::size_t i = 0; i < bins.size(); ++i) {
    const float x = plot.x + bar * static_cast<float>(i);
    const float height = plot.h * static_cast<float>(bins[i].count) / static_cast<float>(top);
    page.Fill({x + gap / 2.f, bottom - height, bar - gap, height}, histogram.bars);
    // Counts need a slot of 30 px; in a plot 1010 px wide that is 33 bars or fewer.
    if (bins[i].count > 0 && bar >= 30.f) {
      page.Write({x - 10.f, bottom - height - 20.f, bar + 20.f, 18.f}, GroupedNumber(bins[i].count),
                 14.f, kQuietInk, TextAnchor::LowerCenter);
    }
  }
  page.Fill({plot.x, bottom, plot.w, 2.f}, kInk);
  page.Fill({plot.x - 2.f, plot.y, 2.f, plot.h + 2.f}, kInk);

  // The value axis: one bar a value is named under its middle, wider bars at their edges,
  // every few when the names would touch.
  const bool unit = UnitBins(bins);
  // Leaves at least 46 px from one name to the next: bars of 20.2 px give 46 / 20.2 = 2.28,
  // rounded up to every third.
  const int every = std::max(1, static_cast<int>(std::ceil(46.f / bar)));
  // Runs one past the last bin, because wide bars have a closing edge to name as well, taken from
  // the last bin's `high`.
  for (std::size_t i = 0; i <= bins.size(); ++i) {
    if (i % static_cast<std::size_t>(every) != 0) continue;
    // One-value bars have no closing edge to name. This also ends the loop at once for no bins,
    // before `bins.back()` would be called on an empty vector.
    if (unit && i == bins.size()) break;
    const float x = plot.x + bar * static_cast<float>(i) + (unit ? bar / 2.f : 0.f);
    const std::int64_t value = i < bins.size() ? bins[i].low : bins.back().high;
    page.Fill({x - 1.f, bottom + 2.f, 2.f, 7.f}, kInk);
    page.Write({x - 40.f, bottom + 10.f, 80.f, 22.f}, ShortNumber(value), 15.f, kInk,
               TextAnchor::UpperCenter);
  }
  page.Write({plot.x, bottom + 38.f, plot.w, 26.f}, histogram.axis, 19.f, kInk,
             TextAnchor::MiddleCenter);

  if (!values.empty() && !bins.empty()) {
    // Uses the same percentile as the summary's p50, so the line and the number agree.
    const float x = ValueX(bins, Percentile(values, 50), plot.x, bar);
    page.Fill({x - 1.f, plot.y - 12.f, 2.f, plot.h + 12.f}, kMedian);
    page.Write({x + 6.f, plot.y - 28.f, 200.f, 22.f}, "median", 17.f, kMedian);
  }
}

}  // namespace

bool WriteSimulationReport(const std::vector<SimulatedGame>& games,
                           const SimulationOptions& options, const std::string& path,
                           std::string& error) {
  std::vector<int> scores, turns;
  for (const SimulatedGame& game : games) {
    scores.push_back(game.score);
    turns.push_back(game.turns);
  }
  // The same height as `picture.height` below, which the flip of y depends on.
  Page page(static_cast<float>(kReportHeight));
  const float width = static_cast<float>(kReportWidth);
  page.Write({40.f, 24.f, width - 80.f, 44.f}, "Balancing simulation", 34.f, kInk,
             TextAnchor::MiddleLeft, true);
  // snprintf cuts a longer text to fit the buffer.
  char run[160];
  std::snprintf(run, sizeof run, "%s games    seed %u    bot skill %.2f    %d worker%s",
                GroupedNumber(static_cast<std::int64_t>(games.size())).c_str(), options.seed,
                options.skill, options.jobs, options.jobs == 1 ? "" : "s");
  page.Write({40.f, 70.f, width - 80.f, 28.f}, run, 20.f, kQuietInk);

  const Histogram score{"Score per game",
                        "score at the end of the game (each bar from the number under its left "
                        "edge to the next)",
                        GrowingBins(scores, kFirstScoreBin), scores, kScoreBars};
  const Histogram length{"Game length", "turns played in the game", EvenBins(turns, kMostTurnBins),
                         turns, kTurnBars};
  // The panels cover y 130 to 600 and 620 to 1090, which leaves 10 px under the second in a
  // picture 1100 high. A taller panel or a third one needs a larger kReportHeight.
  DrawHistogram(page, score, {40.f, 130.f, width - 80.f, 470.f});
  DrawHistogram(page, length, {40.f, 620.f, width - 80.f, 470.f});

  engine::FrontEndOptions picture;
  picture.width = kReportWidth;
  picture.height = kReportHeight;
  const auto display = engine::SdlDisplay::OpenOffScreen(picture, error);
  if (!display) return false;
  display->DrawFrame(kPaper, page.list);
  engine::Texture pixels;
  if (!display->ReadFrame(pixels)) {
    error = "cannot read the report's picture back";
    return false;
  }
  if (!engine::WritePngFile(pixels, path, error)) {
    // The right side is built before the assignment, so the writer's own message is kept at the
    // end.
    error = "cannot write the report " + path + ": " + error;
    return false;
  }
  return true;
}
