#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;

// The engine's behaviours as the lifecycle walks them, each list in the order the behaviours
// were created. `All` holds every created behaviour; each hook's list holds those that may still
// need it: one leaves `FirstFrame` once started and a per-frame list once its class turns out to
// leave that hook empty. A removed behaviour leaves a hole (none) until the end of the frame.
enum class BehaviourList : std::size_t { All, FirstFrame, FixedStep, Frame, LateFrame };
inline constexpr std::size_t kBehaviourListCount = 5;

// A behaviour in a list, with whether the per-frame hooks are due to it: live, started and not
// being destroyed. The lifecycle keeps `due` in step with the behaviour, so a pass over a list
// reads the list alone for the many behaviours that are disabled or inactive.
struct ListedBehaviour {
  Behaviour* behaviour = nullptr;
  bool due = false;
};

struct BehaviourLists {
  std::array<std::vector<ListedBehaviour>, kBehaviourListCount> lists;
  std::uint32_t holes = 0;  // a bit per list that has a hole

  std::vector<ListedBehaviour>& operator[](BehaviourList which) {
    return lists[static_cast<std::size_t>(which)];
  }
};

}  // namespace engine
