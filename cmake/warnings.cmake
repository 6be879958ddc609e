# One place for the warning flags every target of ours gets. The scripts and CI make warnings
# errors; a build of one's own does not stop on a compiler's false positive unless asked to.
option(SHELLGAME_WERROR "Treat compiler warnings as errors" OFF)

function(shellgame_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
    -Wno-sign-conversion -Wnon-virtual-dtor -Woverloaded-virtual)
  if(SHELLGAME_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    # GCC 12's optimiser reports overlapping copies inside libstdc++'s own string concatenation
    # ("text" + std::string) that cannot happen (GCC bug 105651); at -O3 it does so all over.
    # It stays a warning there, and an error everywhere else.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
       AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(${target} PRIVATE -Wno-error=restrict)
    endif()
  endif()
endfunction()

# A GoogleTest executable whose cases are registered with CTest, run headless with SDL's
# dummy drivers and a timeout per test.
function(shellgame_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  shellgame_warnings(${name})
  shellgame_layer(${name} tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy\\;SDL_AUDIODRIVER=dummy" TIMEOUT 60
    DISCOVERY_TIMEOUT 30)
endfunction()
