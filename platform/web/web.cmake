# The game for the browser (Emscripten, wasm32): the platform layer without libpng, the game
# library, the batch program under node and the page. The artwork, sounds and game files are
# drawn by a native build (they are the same bytes everywhere): TC_NATIVE_DATA_DIR names its
# data folder, copied into this build's data/.
if(NOT TC_NATIVE_DATA_DIR OR NOT EXISTS ${TC_NATIVE_DATA_DIR}/pictures)
  message(FATAL_ERROR "The web build needs -DTC_NATIVE_DATA_DIR=DIR, the data folder of a native build")
endif()
set(TC_BUILD_QT OFF)
set(TC_BUILD_TESTS OFF)
set(TC_BUILD_BENCH OFF)
set(TC_BUILD_FUZZ OFF)
set(CMAKE_INSTALL_FULL_DATADIR /usr/share)
add_custom_target(web_data ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${TC_NATIVE_DATA_DIR}/pictures ${TC_DATA_DIR}/pictures
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${TC_NATIVE_DATA_DIR}/game ${TC_DATA_DIR}/game
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${TC_NATIVE_DATA_DIR}/../locale ${CMAKE_BINARY_DIR}/locale
  COMMENT "Copying the game's data and the catalogues of its translations"
  VERBATIM)

add_library(tc_platform STATIC
  platform/window.cpp platform/menu.cpp platform/draw.cpp platform/pointer.cpp
  platform/services.cpp platform/dialog.cpp platform/access.cpp platform/translate.cpp
  platform/web/png_file.cpp)
target_include_directories(tc_platform PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_definitions(tc_platform PRIVATE TC_OWN_PNG)
target_compile_options(tc_platform PRIVATE ${TC_WARNINGS})

add_library(tc_headless STATIC platform/headless/headless.cpp)
target_link_libraries(tc_headless PUBLIC tc_platform)
target_compile_options(tc_headless PRIVATE ${TC_WARNINGS})

include(${CMAKE_SOURCE_DIR}/game.cmake)
# The floating-point text conversions this toolchain's C++ library lacks.
target_compile_options(tc_game PRIVATE "SHELL:-include ${CMAKE_SOURCE_DIR}/platform/web/charconv_float.h")

# The batch program under node: the machine's own files (NODERAWFS), its environment, and a
# wrapper with the native program's command line.
target_link_options(terracidadela-batch PRIVATE
  -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/web/batch_pre.js")
set_property(TARGET terracidadela-batch APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/batch_pre.js)
add_dependencies(terracidadela-batch web_data)
target_sources(terracidadela-batch PRIVATE platform/web/process_umask.cpp)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/terracidadela-batch
  CONTENT "#!/bin/sh\n# The web batch program with the native one's command line.\nexec node --no-experimental-fetch \"$(dirname \"$0\")/terracidadela-batch.js\" \"$@\"\n"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The page: the game with the browser backend, its data preloaded into the page's memory, the
# game's folders in the browser's storage (IDBFS), each rename into them lasting once stored and
# each fsync as the toolchain makes it, but while the page goes away (stored_files.cpp), and the
# loop sleeping in the browser (Asyncify).
add_library(tc_web STATIC platform/web/web_backend.cpp platform/web/stored_files.cpp)
target_link_libraries(tc_web PUBLIC tc_platform)
# The backend turns the framebuffer's pixels into the canvas's bytes four at a time (wasm SIMD,
# in every current browser).
target_compile_options(tc_web PRIVATE ${TC_WARNINGS} -msimd128)
add_executable(terracidadela shell/web_main.cpp platform/web/process_umask.cpp)
target_link_libraries(terracidadela PRIVATE tc_game tc_web)
target_compile_options(terracidadela PRIVATE ${TC_WARNINGS})
target_link_options(terracidadela PRIVATE
  -sASYNCIFY=1 "-sASYNCIFY_IMPORTS=['tc_js_sleep','tc_js_store_now','tc_js_store_renamed']" -sASYNCIFY_STACK_SIZE=65536
  -Wl,--wrap=rename -Wl,--wrap=fsync
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -lidbfs.js -sFORCE_FILESYSTEM=1
  "SHELL:--preload-file ${TC_DATA_DIR}/pictures@/data/pictures"
  "SHELL:--preload-file ${TC_DATA_DIR}/game@/data/game"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/locale@/locale")
add_dependencies(terracidadela web_data)
foreach(f index.html page.js page.css)
  configure_file(${CMAKE_SOURCE_DIR}/platform/web/${f} ${CMAKE_BINARY_DIR}/${f} COPYONLY)
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/platform/web/serve.js ${CMAKE_BINARY_DIR}/serve.js COPYONLY)
