/*
 * Defines the engine type of RecordingPopup, with Popup as its base.
 */
#include "tests/framework/popup/popup_fixture.h"

#include "engine/data/field_table.h"

ENGINE_DEFINE_TYPE(RecordingPopup, Popup) {}
