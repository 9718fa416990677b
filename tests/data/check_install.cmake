# Installs the data component into a scratch prefix and checks that every file the game opens by
# name, and the desktop integration files, are where the launcher and the desktop look for them.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} --component data
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
set(share ${PREFIX}/share)
set(expected
  applications/io.github.terracidadela.terracidadela.desktop
  metainfo/io.github.terracidadela.terracidadela.metainfo.xml
  icons/hicolor/48x48/apps/terracidadela.png
  icons/hicolor/256x256/apps/terracidadela.png
  terracidadela/pictures/200.png
  terracidadela/pictures/300.png
  terracidadela/pictures/754.png
  terracidadela/pictures/832.png
  terracidadela/pictures/1200.png
  terracidadela/pictures/1818.png
  terracidadela/game/readme.1st)
foreach(size 40 20 16 10 5)
  list(APPEND expected terracidadela/game/terrav${size}.rec)
endforeach()
foreach(s ding boing pop martelo agua escola praca policia hospital bus retirar demolir luz)
  list(APPEND expected terracidadela/game/${s}.wav)
endforeach()
foreach(f ${expected})
  if(NOT EXISTS ${share}/${f})
    message(FATAL_ERROR "not installed: share/${f}")
  endif()
endforeach()
file(STRINGS ${share}/applications/io.github.terracidadela.terracidadela.desktop desktop)
foreach(line "Exec=terracidadela" "Icon=terracidadela" "Categories=Game;Simulation;")
  list(FIND desktop "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()
file(GLOB pictures ${share}/terracidadela/pictures/*.png)
list(LENGTH pictures n)
if(NOT n EQUAL 145)
  message(FATAL_ERROR "expected 145 pictures installed, found ${n}")
endif()
