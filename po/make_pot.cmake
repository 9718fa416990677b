# Writes the template of the translations, OUT, from the game's sources (run by the "pot"
# target and by the test that the template is complete). XGETTEXT, SOURCE_DIR, OUT.
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/model/*.cpp ${SOURCE_DIR}/view/*.cpp ${SOURCE_DIR}/construction/*.cpp
  ${SOURCE_DIR}/year/*.cpp ${SOURCE_DIR}/records/*.cpp ${SOURCE_DIR}/persistence/*.cpp
  ${SOURCE_DIR}/dialogs/*.cpp ${SOURCE_DIR}/shell/*.cpp ${SOURCE_DIR}/resources/*.cpp
  ${SOURCE_DIR}/platform/*.cpp ${SOURCE_DIR}/platform/qt/*.cpp)
list(SORT sources)
# The marks: N_ (a text shown later), pf_tr and pf_trf (shown now), pf_trnf (its singular and
# plural, shown now), TILE_LABEL (the tile
# catalogue's labels), and the message calls that take an English text. None of them is a
# printf format.
set(keywords)
foreach(k N_:1 pf_tr:1 pf_trf:1 pf_trnf:1,2 TILE_LABEL:1 recusa:1 aviso:2 pergunta:2)
  string(REGEX REPLACE ":.*" "" name ${k})
  string(REGEX REPLACE ".*:" "" arg ${k})
  string(REGEX REPLACE ",.*" "" arg ${arg})   # a plural call's flag goes on its singular
  list(APPEND keywords --keyword=${k} --flag=${name}:${arg}:no-c-format)
endforeach()
execute_process(
  COMMAND ${XGETTEXT} --language=C++ --from-code=UTF-8 --add-comments=TRANSLATORS: --sort-by-file
    --package-name=TerraCidadela --msgid-bugs-address=https://github.com/terracidadela/terracidadela/issues
    --no-wrap --keyword ${keywords} -o ${OUT} ${sources}
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "xgettext failed")
endif()
