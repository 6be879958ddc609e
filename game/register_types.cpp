/*
 * Adds the game's behaviour types to the engine's shared type registry, one call per type. The
 * headers are needed because each type is passed as a template argument. It is a plain list run
 * from top to bottom, with no state of its own.
 */
#include "game/register_types.h"

#include "engine/core/type_info.h"
#include "game/balls/ball_marks.h"
#include "game/camera/camera_assistant.h"
#include "game/daily/daily_caption.h"
#include "game/daily/daily_result_ui.h"
#include "game/daily/daily_start.h"
#include "game/items/column_fit.h"
#include "game/items/empty_bar_caption.h"
#include "game/items/item_base.h"
#include "game/items/item_take_effects.h"
#include "game/items/items_row_layout.h"
#include "game/items/items_ui.h"
#include "game/items/own_item_ui.h"
#include "game/items/select_item_ui.h"
#include "game/items/speech_bubble.h"
#include "game/scene/banner_room.h"
#include "game/scene/scene_first_load.h"
#include "game/scene/scene_game.h"
#include "game/score/btn_leader_board.h"
#include "game/score/continued_note.h"
#include "game/score/end_popup.h"
#include "game/score/line_room.h"
#include "game/score/save_replay_button.h"
#include "game/score/score_ui.h"
#include "game/settings/btn_rate_game.h"
#include "game/settings/setting_popup.h"
#include "game/settings/stored_sound_switches.h"
#include "game/trickery/button_game_start.h"
#include "game/trickery/keyboard_play.h"
#include "game/trickery/trickery_manager.h"

void RegisterGameTypes() {
  auto& registry = engine::TypeRegistry::Get();
  // A new behaviour that data files name needs its header above and a line in this list.
  registry.Add<ButtonGameStart>();
  registry.Add<BallMarks>();
  registry.Add<ButtonDailyStart>();
  registry.Add<DailyResultUI>();
  registry.Add<DailyCaption>();
  registry.Add<CameraAssistant>();
  registry.Add<TrickeryManager>();
  registry.Add<KeyboardPlay>();
  registry.Add<ItemBase>();
  registry.Add<SelectItemUI>();
  registry.Add<ItemsUI>();
  registry.Add<ItemsRowLayout>();
  registry.Add<ColumnFit>();
  registry.Add<EmptyBarCaption>();
  registry.Add<LineRoom>();
  // BannerRoom works through a ReferenceFit on the same object, a type this list does not add.
  registry.Add<BannerRoom>();
  registry.Add<ItemTakeEffects>();
  // ItemsUI asks the pool for this type when it copies its icon prefab, so the two are used
  // together.
  registry.Add<OwnItemUI>();
  registry.Add<SpeechBubble>();
  registry.Add<ScoreUI>();
  // EndPopup has a data field that refers to an objFail, the next type in the list; both come from
  // end_popup.h, as does objClear.
  registry.Add<EndPopup>();
  registry.Add<objFail>();
  registry.Add<ContinuedNote>();
  registry.Add<objClear>();
  registry.Add<btnLeaderBoard>();
  registry.Add<SaveReplayButton>();
  // SceneGame and SceneFirstLoad derive from SceneClass, and EndPopup from Popup; neither base is
  // added here.
  registry.Add<SceneGame>();
  registry.Add<SceneFirstLoad>();
  registry.Add<SettingPopup>();
  registry.Add<btnRateGame>();
  registry.Add<StoredSoundSwitches>();
}
