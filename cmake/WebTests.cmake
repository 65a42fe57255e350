# The web's build (through emcmake): the headless libraries and the rules, platform, statistics and
# volume suites as wasm, run under node, so that the browser's build is shown to keep the same rules
# and files. The window, the sounds, the benchmarks and the tests that start programs stay on the
# desktop.

# libc++ 13 keeps the coroutines under std::experimental (platform/compat/Coroutine.h); the tests
# throw and catch, which the web turns off unless asked.
foreach(target tg_platform tg_game tg_cli tg_driver_lib tg_sdl)
  target_compile_options(${target} PUBLIC -fexceptions -Wno-deprecated-experimental-coroutine)
  target_link_options(${target} PUBLIC -fexceptions)
endforeach()

if(NOT BUILD_TESTING)
  return()
endif()

# GoogleTest built for the web (scripts/build-web-gtest.sh), found where its folder is given.
find_package(GTest REQUIRED)

file(GLOB TG_PLATFORM_TESTS CONFIGURE_DEPENDS tests/platform/*.cpp)
file(GLOB TG_RULES_TESTS CONFIGURE_DEPENDS tests/rules/*.cpp)
file(GLOB TG_STATS_TESTS CONFIGURE_DEPENDS tests/stats/*.cpp)
# The volumes' own tests too, for audio.txt's number text (the rest of the audio suite needs the
# synthesised sounds, which the web's build does not make).
set(TG_AUDIO_HOLDER_TESTS ${PROJECT_SOURCE_DIR}/tests/audio/holder_test.cpp)
foreach(suite platform rules stats audio_holder)
  string(TOUPPER ${suite} upper)
  set(name ${suite}_tests)
  add_executable(${name} ${TG_${upper}_TESTS})
  tg_target(${name})
  target_link_libraries(${name} PRIVATE tg_driver_lib GTest::gtest GTest::gtest_main)
  # Under node with the real file system, so that the tests' temporary folders are real ones. The
  # wasm is compiled at once: this emscripten's loader fetches it as a web address, which node's
  # own fetch refuses for a file.
  target_link_options(${name} PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
    -sWASM_ASYNC_COMPILATION=0)
  # One node per suite: a node per test would spend most of the time starting node.
  add_test(NAME ${name} COMMAND ${TG_NODE} $<TARGET_FILE:${name}>)
endforeach()

# The page's server, and the page itself played in headless Chromium against the desktop game's
# driver (given by TG_NATIVE_DRIVER; `make web-tests` builds it). The browser test's own packages
# come from tests/web/package-lock.json (`npm ci` there).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME serve_web COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/web/serve_web_test.py)
set(TG_NATIVE_DRIVER "" CACHE FILEPATH "the desktop build's tigers-goats-driver, for the browser test")
set(TG_CHROMIUM /usr/bin/chromium CACHE FILEPATH "the browser that the browser test drives")
if(TG_NATIVE_DRIVER)
  add_test(NAME browser COMMAND ${TG_NODE} ${PROJECT_SOURCE_DIR}/tests/web/browser_test.mjs
    --web ${PROJECT_BINARY_DIR} --driver ${TG_NATIVE_DRIVER} --chromium ${TG_CHROMIUM})
  set_tests_properties(browser PROPERTIES TIMEOUT 600)
endif()
