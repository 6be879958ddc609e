#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

// One icon of the owned-items bar. A click toggles the speech bubble for it
// (TrickeryManager::OnClickItem); the click is bound once, when the icon is created.
class OwnItemUI : public engine::Behaviour {
  ENGINE_TYPE(OwnItemUI)

 public:
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Button> button;

  // The description the speech bubble shows for this icon.
  const std::string& strDesc() const { return strDesc_; }
  void SetStrDesc(std::string value) { strDesc_ = std::move(value); }

  void Initialize(engine::Sprite* sprite, const std::string& txt);

 protected:
  void OnCreate() override;

 private:
  std::string strDesc_;
};
