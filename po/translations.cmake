# The game's translations (GNU gettext): po/LANG.po compiled into
# BUILD/locale/LANG/LC_MESSAGES/terracidadela.mo, where the program finds them beside its data,
# and installed under share/locale. "cmake --build BUILD --target pot" writes po/terracidadela.pot
# again from the sources.
set(TC_LANGUAGES pt_BR es)
find_program(TC_MSGFMT msgfmt REQUIRED)
find_program(TC_XGETTEXT xgettext REQUIRED)

set(TC_CATALOGUES)
foreach(lang ${TC_LANGUAGES})
  set(mo ${CMAKE_BINARY_DIR}/locale/${lang}/LC_MESSAGES/terracidadela.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/locale/${lang}/LC_MESSAGES
    COMMAND ${TC_MSGFMT} --check -o ${mo} ${CMAKE_SOURCE_DIR}/po/${lang}.po
    DEPENDS ${CMAKE_SOURCE_DIR}/po/${lang}.po
    COMMENT "Compiling the ${lang} translation"
    VERBATIM)
  list(APPEND TC_CATALOGUES ${mo})
  install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${lang}/LC_MESSAGES)
endforeach()
add_custom_target(translations ALL DEPENDS ${TC_CATALOGUES})

# The sources whose texts the player reads, and the calls that mark them.
set(TC_POT_ARGS -DXGETTEXT=${TC_XGETTEXT} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
  -P ${CMAKE_SOURCE_DIR}/po/make_pot.cmake)
add_custom_target(pot
  COMMAND ${CMAKE_COMMAND} -DOUT=${CMAKE_SOURCE_DIR}/po/terracidadela.pot ${TC_POT_ARGS}
  COMMENT "Writing po/terracidadela.pot"
  VERBATIM)
