# The program for the browser: shellgame.html, .js and .wasm, with assets/ and config/ packed
# under /share/shellgame (as an install has them) and the two DejaVu fonts at the paths the text
# drawing opens, all in shellgame.data. The page is web/shell.html.
set(font_folder /usr/share/fonts/truetype/dejavu)
set(page_files ${PROJECT_SOURCE_DIR}/web/shell.html ${PROJECT_SOURCE_DIR}/web/storage.js
  ${PROJECT_SOURCE_DIR}/web/settings.js)

# In a file, since the names begin with "$", which the build's shell would expand.
set(library_functions ${CMAKE_CURRENT_BINARY_DIR}/library_functions.json)
file(WRITE ${library_functions} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

add_executable(shellgame web_main.cpp web_guide.cpp)
shellgame_warnings(shellgame)
target_link_libraries(shellgame PRIVATE shellgame_app)
if(TARGET analytics_lite)
  target_link_libraries(shellgame PRIVATE analytics_lite)
endif()
# Packed files are read at link time, so a changed one links the page again.
file(GLOB_RECURSE packed_files CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/assets/* ${PROJECT_SOURCE_DIR}/config/*)
set_target_properties(shellgame PROPERTIES SUFFIX ".html"
  LINK_DEPENDS "${page_files};${packed_files}")
target_link_options(shellgame PRIVATE
  -sUSE_SDL=0 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0 -lidbfs.js
  # SDL's Web Audio code calls these; its audio waits for the first tap or key to start.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${library_functions}
  "-sEXPORTED_RUNTIME_METHODS=[\"UTF8ToString\",\"ccall\"]"
  # Debian's emscripten 3.1.6 cannot minify its page at -O1 and above.
  -sMINIFY_HTML=0
  # SHELL: keeps each flag with its value (CMake would merge repeated flags).
  "SHELL:--shell-file ${PROJECT_SOURCE_DIR}/web/shell.html"
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/storage.js"
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/settings.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/share/shellgame/assets"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/config@/share/shellgame/config"
  "SHELL:--preload-file ${font_folder}/DejaVuSans.ttf@${font_folder}/DejaVuSans.ttf"
  "SHELL:--preload-file ${font_folder}/DejaVuSans-Bold.ttf@${font_folder}/DejaVuSans-Bold.ttf")
