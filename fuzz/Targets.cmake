# The fuzz target of the whole save load path, which needs the game itself. scripts/fuzz hands
# this file to CMake (CMAKE_PROJECT_orvanta_INCLUDE); the target is added once the top-level
# CMakeLists.txt has defined the game's libraries, which are then built with coverage for the
# fuzzer too.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL orvanta_add_save_fuzz_target)

function(orvanta_add_save_fuzz_target)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(WARNING "orvanta_fuzz_save needs clang (CXX=clang++); it is not built")
    return()
  endif()
  set(flags -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  foreach(lib orvanta_engine orvanta_game)
    target_compile_options(${lib} PRIVATE -g -O1 -fsanitize=fuzzer-no-link ${flags})
  endforeach()
  add_executable(orvanta_fuzz_save ${CMAKE_SOURCE_DIR}/fuzz/SaveLoadFuzz.cpp)
  target_link_libraries(orvanta_fuzz_save PRIVATE orvanta_game)
  target_compile_options(orvanta_fuzz_save PRIVATE -g -O1 -fsanitize=fuzzer ${flags})
  target_link_options(orvanta_fuzz_save PRIVATE -fsanitize=fuzzer,address,undefined)
endfunction()
