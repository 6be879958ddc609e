/*
 * Adds one text field and its setter to Popup, leaving animations, sounds and closing to the base.
 */
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "framework/popup/popup.h"

// A message popup.
class PopupNotice : public Popup {
  ENGINE_TYPE(PopupNotice)

 public:
  engine::Ref<engine::Text> textDesc;

  void SetNoticeDesc(const std::string& desc);
};
