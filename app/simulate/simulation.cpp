#include "app/simulate/simulation.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <limits>
#include <sstream>

#include "app/autoplay.h"

namespace {

// Enough frames for the longest game seen by far; a bot that finishes none within it is stuck.
constexpr long kFramesPerGameCap = 200000;

std::string ToLine(const SimulatedGame& game) {
  std::string line = std::to_string(game.score) + " " + std::to_string(game.turns) + " " +
                     (game.continued ? "1" : "0");
  for (const int taken : game.items)
    line += " " + std::to_string(taken);
  return line + "\n";
}

bool FromLine(const std::string& line, SimulatedGame& game) {
  std::istringstream in(line);
  int continued = 0;
  in >> game.score >> game.turns >> continued;
  for (int& taken : game.items)
    in >> taken;
  game.continued = continued != 0;
  return static_cast<bool>(in);
}

// Worker `worker`'s share of `games`: the remainder goes to the first workers.
int Share(int games, int jobs, int worker) {
  return games / jobs + (worker < games % jobs ? 1 : 0);
}

// The child's side: plays its share and writes one line per game into `fd`; exit code 1 and a
// line on stderr when it cannot.
[[noreturn]] void Work(BootOptions boot, int count, double skill, int fd) {
  std::string error;
  std::optional<std::vector<SimulatedGame>> games;
  {
    // A fresh folder of the worker's own: no stored best, and nothing left behind.
    const ScratchDataFolder scratch;
    boot.dataFolder = scratch.path();
    games = PlayGames(boot, count, skill, error);
  }
  if (!games) {
    std::fprintf(stderr, "shellgame: simulation worker: %s\n", error.c_str());
    ::_exit(1);
  }
  std::string text;
  for (const auto& game : *games)
    text += ToLine(game);
  for (std::size_t written = 0; written < text.size();) {
    const ssize_t wrote = ::write(fd, text.data() + written, text.size() - written);
    if (wrote <= 0) ::_exit(1);
    written += static_cast<std::size_t>(wrote);
  }
  ::_exit(0);
}

std::string ReadAllFrom(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

}  // namespace

std::uint32_t WorkerSeed(std::uint32_t seed, int worker) {
  return seed * 2654435761u + static_cast<std::uint32_t>(worker) * 40503u;
}

std::optional<std::vector<SimulatedGame>> PlayGames(const BootOptions& boot, int count,
                                                    double skill, std::string& error) {
  const auto world = Boot(boot, error);
  if (!world) {
    if (error.empty()) error = "the scene '" + FirstScene(boot) + "' does not load";
    return std::nullopt;
  }
  std::ostringstream turnLines;  // the bot's lines, which a simulation does not print
  Autoplay bot(world->engine(), std::numeric_limits<int>::max(), boot.seed, turnLines, skill);
  std::vector<SimulatedGame> games;
  SimulatedGame current;
  bot.onCardTaken = [&](ItemTypeEnum kind) { ++current.items[static_cast<std::size_t>(kind)]; };
  bot.onGameEnd = [&](const Autoplay::GameEnd& end) {
    current.score = end.score;
    current.turns = end.turns;
    current.continued = end.continued;
    games.push_back(current);
    current = {};
  };
  const long frameCap = kFramesPerGameCap * count;
  for (long frame = 0; static_cast<int>(games.size()) < count; ++frame) {
    if (bot.foundNoGame()) {
      error = "no game to play in the scene '" + FirstScene(boot) + "'";
      return std::nullopt;
    }
    if (frame >= frameCap) {
      error = "the bot finished " + std::to_string(games.size()) + " of " + std::to_string(count) +
              " games in " + std::to_string(frameCap) + " frames";
      return std::nullopt;
    }
    bot.BeforeFrame();
    world->Frame();
    turnLines.str({});
  }
  return games;
}

std::optional<std::vector<SimulatedGame>> RunSimulation(const BootOptions& boot,
                                                        const SimulationOptions& options,
                                                        std::string& error) {
  struct Worker {
    pid_t pid = -1;
    int fd = -1;
  };
  std::vector<Worker> workers;
  std::cout.flush();
  std::cerr.flush();
  for (int i = 0; i < options.jobs; ++i) {
    const int count = Share(options.games, options.jobs, i);
    if (count == 0) break;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
      error = "no pipe for a worker";
      break;
    }
    BootOptions own = boot;
    own.seed = WorkerSeed(options.seed, i);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(pipeFds[0]);
      for (const Worker& earlier : workers)
        ::close(earlier.fd);
      Work(own, count, options.skill, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    if (pid < 0) {
      ::close(pipeFds[0]);
      error = "no worker process could be started";
      break;
    }
    workers.push_back({pid, pipeFds[0]});
  }

  // Each pipe is read to its end before the next, in worker order; a worker blocked on a full
  // pipe goes on once its turn to be read comes.
  std::vector<SimulatedGame> games;
  bool failed = !error.empty();
  for (const Worker& worker : workers) {
    const std::string text = ReadAllFrom(worker.fd);
    ::close(worker.fd);
    int status = 0;
    ::waitpid(worker.pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failed = true;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      SimulatedGame game;
      if (FromLine(line, game)) games.push_back(game);
    }
  }
  if (failed) {
    if (error.empty()) error = "a simulation worker failed";
    return std::nullopt;
  }
  if (static_cast<int>(games.size()) != options.games) {
    error = "the workers played " + std::to_string(games.size()) + " of " +
            std::to_string(options.games) + " games";
    return std::nullopt;
  }
  return games;
}
