# The game: one static library over the platform layer, the program, the tests.
file(GLOB TC_GAME_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/model/*.cpp ${CMAKE_SOURCE_DIR}/shell/*.cpp ${CMAKE_SOURCE_DIR}/view/*.cpp
  ${CMAKE_SOURCE_DIR}/construction/*.cpp
  ${CMAKE_SOURCE_DIR}/year/*.cpp ${CMAKE_SOURCE_DIR}/records/*.cpp ${CMAKE_SOURCE_DIR}/persistence/*.cpp
  ${CMAKE_SOURCE_DIR}/dialogs/*.cpp ${CMAKE_SOURCE_DIR}/resources/*.cpp)
list(REMOVE_ITEM TC_GAME_SOURCES ${CMAKE_SOURCE_DIR}/shell/main.cpp ${CMAKE_SOURCE_DIR}/shell/batch_main.cpp
  ${CMAKE_SOURCE_DIR}/shell/web_main.cpp)
add_library(tc_game STATIC ${TC_GAME_SOURCES})
target_link_libraries(tc_game PUBLIC tc_headless)
target_compile_options(tc_game PRIVATE ${TC_WARNINGS})
target_compile_definitions(tc_game PRIVATE
  TC_INSTALL_DATA_DIR="${CMAKE_INSTALL_FULL_DATADIR}/terracidadela")

if(TC_BUILD_QT)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Multimedia)
  add_subdirectory(platform/qt)
  add_executable(terracidadela shell/main.cpp)
  target_link_libraries(terracidadela PRIVATE tc_game tc_qt)
  target_compile_options(terracidadela PRIVATE ${TC_WARNINGS})
  # Games live in PREFIX/games; the program finds its data in ../share/terracidadela from there.
  install(TARGETS terracidadela RUNTIME DESTINATION games)
  if(TARGET artwork)
    add_dependencies(terracidadela artwork)
  endif()
  # The program speaks the player's language from the build tree too (play.sh builds only it).
  if(TARGET translations)
    add_dependencies(terracidadela translations)
  endif()
endif()

# The same program without a window, for batch runs and transcript tests on any machine.
add_executable(terracidadela-batch shell/batch_main.cpp)
target_link_libraries(terracidadela-batch PRIVATE tc_game)
target_compile_options(terracidadela-batch PRIVATE ${TC_WARNINGS})
if(TARGET artwork)
  add_dependencies(terracidadela-batch artwork)
endif()
if(TARGET translations)   # the browser's build brings its catalogues in its data
  add_dependencies(terracidadela-batch translations)
endif()

if(TC_BUILD_TESTS)
  add_subdirectory(tests)
endif()
if(TC_BUILD_BENCH AND EXISTS ${CMAKE_SOURCE_DIR}/bench/CMakeLists.txt)
  add_subdirectory(bench)
endif()
if(TC_BUILD_FUZZ AND EXISTS ${CMAKE_SOURCE_DIR}/fuzz/CMakeLists.txt)
  add_subdirectory(fuzz)
endif()
