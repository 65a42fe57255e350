# Fuzz targets for every reader of outside input, on clang's libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer (`make fuzz`, in a build folder of its own). The game's libraries are
# instrumented for coverage and built with the sanitizers; each target links libFuzzer's main.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "TG_FUZZ needs clang's libFuzzer: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()

set(TG_FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all
  -fno-omit-frame-pointer)
# Anything else that links these libraries links the sanitizers' runtimes too.
foreach(lib tg_platform tg_engine tg_game tg_cli tg_driver_lib)
  target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link ${TG_FUZZ_SANITIZERS})
  target_link_options(${lib} INTERFACE -fsanitize=address,undefined)
endforeach()

add_custom_target(tg_fuzz)
set(TG_FUZZ_TARGETS)
function(tg_fuzz_target name)
  add_executable(fuzz_${name} ${ARGN})
  tg_target(fuzz_${name})
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer ${TG_FUZZ_SANITIZERS})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer ${TG_FUZZ_SANITIZERS})
  target_link_libraries(fuzz_${name} PRIVATE tg_driver_lib)
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
  add_dependencies(tg_fuzz fuzz_${name})
endfunction()

tg_fuzz_target(record fuzz/record_fuzz.cpp)
tg_fuzz_target(audio fuzz/audio_fuzz.cpp)
tg_fuzz_target(settings fuzz/settings_fuzz.cpp)
# The sprite cache alone, without the rest of the SDL backend.
tg_fuzz_target(sprite_disk fuzz/sprite_disk_fuzz.cpp platform/sdl/SpriteDisk.cpp)
tg_fuzz_target(json fuzz/json_fuzz.cpp)
tg_fuzz_target(words fuzz/words_fuzz.cpp)
tg_fuzz_target(driver fuzz/driver_fuzz.cpp)
tg_fuzz_target(saved_game fuzz/saved_game_fuzz.cpp)
