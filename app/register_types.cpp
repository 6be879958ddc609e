/*
 * Fills the type registry through one registration function per module, from rendering to the
 * game's own types; a new module's function has to be called here before data files can name its
 * types.
 */
#include "app/register_types.h"

#include "engine/anim/register_types.h"
#include "engine/audio/register_types.h"
#include "engine/render/register_types.h"
#include "engine/ui/register_types.h"
#include "framework/register_screen_types.h"
#include "framework/register_types.h"
#include "game/register_types.h"
#include "presentation/register_types.h"
#include "sdk/register_types.h"
#include "services/register_types.h"

void RegisterAllTypes() {
  engine::RegisterRenderTypes();
  engine::RegisterUiTypes();
  sdk::RegisterSdkTypes();
  RegisterServicesTypes();
  engine::RegisterAudioTypes();
  engine::RegisterAnimTypes();
  RegisterFrameworkTypes();
  RegisterScreenTypes();
  RegisterPresentationTypes();
  RegisterGameTypes();
}
