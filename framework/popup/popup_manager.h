#pragma once

#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "framework/popup/back_blocking.h"
#include "framework/popup/popup.h"
#include "framework/singleton/mono_singleton.h"

// Modal popups as a stack, each over its own blocking layer. The popup at depth k (0 at the
// bottom) has sorting order 2k + 1, its layer 2k; both stacks always have the same size.
// Popups and layers are copies handed out by the object pool under popupParent and handed back
// when closed. A popup that may not overlap hides the popup beneath (and its layer) while it is
// open; closing it shows them again.
class PopupManager : public MonoSingleton<PopupManager> {
  ENGINE_TYPE(PopupManager)

 public:
  std::vector<engine::Ref<Popup>> openedPopupList;          // a stack: back is the top
  std::vector<engine::Ref<BackBlocking>> backBlockingList;  // the layers, in the same order
  engine::Ref<engine::Transform> popupParent;               // parent of every popup and layer copy
  engine::Ref<BackBlocking> backBlockPrefab;                // the layer template

  // Shows a new copy of the kind's template on top and answers it; `closeEvent` (none: skipped)
  // runs when the popup closes itself. A kind with no template in the popup list opens nothing
  // and answers none.
  Popup* Open(E_Popup type, std::function<void()> closeEvent);
  // Closes the top popup with its sound and animation and shows the one beneath; does not run
  // closeEvent. Nothing when no popup is open.
  void Close();
  // Removes the top layer with its fade; nothing when there is none.
  void CloseBackBlock();
  // The top popup closes itself (OnPopupClose) when its useBackBlockClose is true.
  void CloseByBackBlock();
  // Hands every popup and layer straight back to the pool: no sound, animation, hook or action;
  // animations still running on them stop where they are.
  void DeleteAllPopup();
  Popup* GetCurrentPopup() const;       // none when no popup is open
  E_Popup GetCurrentPopupType() const;  // Null when no popup is open
};
