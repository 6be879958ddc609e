#pragma once

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "presentation/scroll/dynamic_content_panel.h"

// The example list's view: a number as text.
class SampleDynamicContent : public DynamicContent<int> {
  ENGINE_TYPE(SampleDynamicContent)

 public:
  engine::Ref<engine::Text> textID;

  // The number in decimal digits.
  void Refresh() override;
};

// The example list: the numbers 0 to 99, set on its first frame.
class SampleDynamicContentPanel : public DynamicContentPanel<int> {
  ENGINE_TYPE(SampleDynamicContentPanel)

 public:
  engine::Ref<SampleDynamicContent> sampleContentPrefab;

 protected:
  void OnFirstFrame() override;
};
