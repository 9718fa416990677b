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
  icons/hicolor/256x256/apps/terracidadela.png)

# Pictures, opened by number: the map's tiles, the entrance arrows (231, 232), cars (233, 234),
# the ship (244), the scroll window's quarters (247-250), the window icon (300), the about box's
# animation (701-754), the tools' pointers (815-832), and the pictures of dialog buttons, each
# its control number plus 1000: OK of the block information (1001), the block information's
# own picture (1103), the title (1200), the year's dialogs (1202), the tool bar (1801-1818)
# and the top ten (1903).
set(picture_ids 244 300 1001 1103 1200 1202 1903)
foreach(range "200;214" "217;230" "231;234" "235;243" "245;246" "247;250" "701;754" "815;832" "1801;1818")
  list(GET range 0 first)
  list(GET range 1 last)
  foreach(id RANGE ${first} ${last})
    list(APPEND picture_ids ${id})
  endforeach()
endforeach()
foreach(id ${picture_ids})
  list(APPEND expected terracidadela/pictures/${id}.png)
endforeach()

# The game directory, copied into the player's own at the first start: the read-me the about
# box opens, the top ten of each city size, the sounds, and the sample city shown at the first
# start (renamed sample.cid in the player's directory afterwards).
set(game_files readme.1st readme.pt_BR.1st readme.es.1st abert.cid)
foreach(size 40 20 16 10 5)
  list(APPEND game_files terrav${size}.rec)
endforeach()
foreach(s ding boing pop martelo agua escola praca policia hospital bus retirar demolir luz)
  list(APPEND game_files ${s}.wav)
endforeach()
foreach(f ${game_files})
  list(APPEND expected terracidadela/game/${f})
endforeach()

foreach(f ${expected})
  if(NOT EXISTS ${share}/${f})
    message(FATAL_ERROR "not installed: share/${f}")
  endif()
endforeach()
# What is installed is what the build made, byte for byte.
foreach(f ${game_files})
  file(SHA256 ${share}/terracidadela/game/${f} installed)
  file(SHA256 ${DATA_DIR}/game/${f} built)
  if(NOT installed STREQUAL built)
    message(FATAL_ERROR "share/terracidadela/game/${f} differs from the one the build made")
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
