/*
 * Registers a graphic whose drawing step leaves the draw list untouched.
 */
#include "presentation/ui/non_drawing_graphic.h"

#include "engine/data/field_table.h"

ENGINE_DEFINE_TYPE(NonDrawingGraphic, engine::Graphic) {}

void NonDrawingGraphic::AppendDrawItems(const engine::GraphicPlacement&, engine::DrawList&) const {}
