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

struct BehaviourLists {
  std::array<std::vector<Behaviour*>, kBehaviourListCount> lists;
  std::uint32_t holes = 0;  // a bit per list that has a hole

  std::vector<Behaviour*>& operator[](BehaviourList which) {
    return lists[static_cast<std::size_t>(which)];
  }
};

}  // namespace engine
