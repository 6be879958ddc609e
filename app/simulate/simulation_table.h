#pragma once

#include <string>
#include <vector>

#include "app/simulate/simulation.h"

// The nearest-rank percentile `percent` (0 to 100) of `values`; 0 for none.
int Percentile(std::vector<int> values, int percent);

// The simulation's table for a designer: games, turns per game and score (p10, p50, p90, max),
// cards taken by kind (in all and per game) and continues used. The same games give the same
// text.
std::string SimulationTable(const std::vector<SimulatedGame>& games,
                            const SimulationOptions& options);
