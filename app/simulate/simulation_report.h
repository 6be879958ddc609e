#pragma once

#include <string>
#include <vector>

#include "app/simulate/simulation.h"

// The report's picture, in pixels.
inline constexpr int kReportWidth = 1200;
inline constexpr int kReportHeight = 1100;

// Draws the simulation's report with the engine's renderer off screen and writes it to `path`
// as a PNG of kReportWidth x kReportHeight: a title naming the run, then a histogram of the
// score per game (bins growing 1-2-5 from 100, for scores that span powers of ten) and one of
// the turns per game (one bar a turn, or wider bars for long games), each with its percentiles,
// a median line, labelled axes and counts. False with `error` when it cannot be drawn or
// written; no games draw empty axes.
bool WriteSimulationReport(const std::vector<SimulatedGame>& games,
                           const SimulationOptions& options, const std::string& path,
                           std::string& error);
