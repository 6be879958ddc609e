/*
 * Fills a list with sample numbers: on the first frame the panel hands them to its base class
 * together with the view prefab, and each view turns its own `data` into text when refreshed.
 */
#include "presentation/scroll/sample_dynamic_content.h"

#include <numeric>
#include <string>
#include <vector>

ENGINE_DEFINE_TYPE(SampleDynamicContent, DynamicContent<int>) {
  fields.Field("textID", &SampleDynamicContent::textID);
}

void SampleDynamicContent::Refresh() {
  if (textID) textID->text = std::to_string(data);
}

ENGINE_DEFINE_TYPE(SampleDynamicContentPanel, DynamicContentPanel<int>) {
  fields.Field("sampleContentPrefab", &SampleDynamicContentPanel::sampleContentPrefab);
}

void SampleDynamicContentPanel::OnFirstFrame() {
  std::vector<int> numbers(100);
  std::iota(numbers.begin(), numbers.end(), 0);
  SetContent(std::move(numbers), sampleContentPrefab.Get());
}
