/*
 * Puts a message into the popup's text; without a text component the call does nothing.
 */
#include "framework/popup/popup_notice.h"

#include "engine/data/field_table.h"

ENGINE_DEFINE_TYPE(PopupNotice, Popup) {
  fields.Field("textDesc", &PopupNotice::textDesc);
}

void PopupNotice::SetNoticeDesc(const std::string& desc) {
  if (textDesc) textDesc->text = desc;
}
