# Each library of ours sees on its include path only its own folders and, through the libraries
# it links, theirs: `shellgame_layer(target folder...)` links the folders (paths under the source
# root) into a tree of the target's own under the build folder and puts that tree on the
# target's public include path. So `#include "engine/core/engine.h"` resolves in a library that
# links engine_core and fails to compile in one that does not; LAYERS.md says which may link
# which, and tools/check_layers.py checks the includes against it.
function(shellgame_layer target)
  set(tree ${PROJECT_BINARY_DIR}/layers/${target})
  foreach(folder ${ARGN})
    get_filename_component(parent ${tree}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${tree}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${tree})
endfunction()
