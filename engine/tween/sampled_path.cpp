#include "engine/tween/sampled_path.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine {
namespace {

// The cubic of one segment, p1 to p2, with p0 and p3 its neighbours: worked out once for all
// of the segment's samples, with the very operations and order of the whole formula, so each
// sample's point is the same float for float.
struct Segment {
  Segment(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3)
      : start(2.f * p1),
        slope(p2 - p0),
        bend(2.f * p0 - 5.f * p1 + 4.f * p2 - p3),
        twist(3.f * p1 - p0 - 3.f * p2 + p3) {}
  glm::vec3 At(float u) const {
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * (start + slope * u + bend * u2 + twist * u3);
  }
  glm::vec3 start, slope, bend, twist;
};

}  // namespace

SampledPath::SampledPath(const std::vector<glm::vec3>& points, int samplesPerSegment) {
  if (points.empty()) return;
  const int perSegment = std::max(samplesPerSegment, 1);
  const std::size_t last = points.size() - 1;
  samples_.reserve(1 + last * static_cast<std::size_t>(perSegment));
  samples_.push_back(points.front());
  for (std::size_t i = 0; i < last; ++i) {
    const Segment segment(points[i == 0 ? 0 : i - 1], points[i], points[i + 1],
                          points[std::min(i + 2, last)]);
    for (int s = 1; s < perSegment; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(perSegment);
      samples_.push_back(segment.At(u));
    }
    // The curve's own end points, exactly, so the path passes through every point.
    samples_.push_back(points[i + 1]);
  }
  distances_.reserve(samples_.size());
  distances_.push_back(0.f);
  for (std::size_t i = 1; i < samples_.size(); ++i) {
    distances_.push_back(distances_.back() + glm::distance(samples_[i - 1], samples_[i]));
  }
}

glm::vec3 SampledPath::AtFraction(float fraction) const {
  std::size_t piece = 0;
  return AtFraction(fraction, piece);
}

glm::vec3 SampledPath::AtFraction(float fraction, std::size_t& piece) const {
  if (samples_.empty()) return glm::vec3(0.f);
  const float total = length();
  if (total <= 0.f) return samples_.front();
  const float wanted = std::clamp(fraction, 0.f, 1.f) * total;
  // `i`: the first sample farther along than `wanted`, or the end. Distances never fall, so from
  // a sample no farther than `wanted` the first one past it is found by walking on.
  constexpr int kMostSteps = 4;
  const std::size_t end = distances_.size();
  std::size_t i = piece;
  bool found = i >= 1 && i <= end && distances_[i - 1] <= wanted;
  for (int step = 0; found && i < end && distances_[i] <= wanted; ++step) {
    if (step == kMostSteps) found = false;
    ++i;
  }
  if (!found) {
    i = static_cast<std::size_t>(std::upper_bound(distances_.begin(), distances_.end(), wanted) -
                                 distances_.begin());
  }
  piece = i;
  if (i == end) return samples_.back();
  const float pieceLength = distances_[i] - distances_[i - 1];
  const float t = pieceLength > 0.f ? (wanted - distances_[i - 1]) / pieceLength : 0.f;
  return samples_[i - 1] + (samples_[i] - samples_[i - 1]) * t;
}

}  // namespace engine
