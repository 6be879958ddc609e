#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

// A Catmull-Rom curve through every point (the end points repeated as their own neighbours),
// sampled into straight pieces, `samplesPerSegment` per segment between two points. Positions
// are found by distance along the pieces, so moving through fractions evenly is constant speed.
class SampledPath {
 public:
  explicit SampledPath(const std::vector<glm::vec3>& points, int samplesPerSegment = 10);

  float length() const { return distances_.empty() ? 0.f : distances_.back(); }
  const std::vector<glm::vec3>& samples() const { return samples_; }
  // The point `fraction` (clamped to [0, 1]) of the way along; the first point for a path of
  // no length, the origin for a path of no points.
  glm::vec3 AtFraction(float fraction) const;
  // The same point, found faster when `piece` (0 at first) is what the call before answered in
  // it: a tween moving along ends in the same piece or a few after.
  glm::vec3 AtFraction(float fraction, std::size_t& piece) const;

 private:
  std::vector<glm::vec3> samples_;
  std::vector<float> distances_;  // along the path to each sample
};

}  // namespace engine
