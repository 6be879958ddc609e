#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"

class Popup;

// The blocking layer beneath one popup: a full-screen image in the popup's backdrop colour that
// catches taps meant for what lies underneath. A tap on it asks the manager to close the top
// popup, which happens only when that popup allows it. Fades take 0.3 s of real time.
class BackBlocking : public engine::Behaviour, public engine::PointerClickHandler {
  ENGINE_TYPE(BackBlocking)

 public:
  engine::Ref<Popup> popup;            // the popup it belongs to; set by SetBackBlock
  engine::Ref<engine::Image> image;    // set in the template: the backdrop, stretched
  engine::Ref<engine::Canvas> canvas;  // set in the template: overrides the sorting

  // Binds the layer to `popup`, sorting order 2 * order; the image catches taps exactly when
  // the popup's useBackBlockRayCastTarget is true and is stretched over its parent (size delta
  // 0); then fades in.
  void SetBackBlock(Popup* owner, int order);
  // From the popup's colour at alpha 0 to the colour, over 0.3 s unscaled.
  void OpenBackBlock();
  // Alpha to 0 over 0.3 s unscaled, then handed back to the pool (isRemove) or deactivated.
  void CloseBackBlock(bool isRemove);
  // Stops a fade where it is, without its end.
  void StopFade();
  void OnClickBackBlock();

  void OnPointerClick(const engine::PointerEvent& event) override;
};
