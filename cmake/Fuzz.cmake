# The fuzzing build: every library compiled with libFuzzer's coverage hooks and the sanitizers, so a harness
# finds its way through the engine's branches and stops on the first fault. Harnesses link the fuzzer's
# main (fuzz/CMakeLists.txt).
if(QV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QV_FUZZ needs clang (libFuzzer): use the fuzz preset")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
