# cmake -DGZIP=PROGRAM -DIN=FILE -DOUT=FILE.gz -P gzip.cmake: compresses FILE as Debian wants its
# manual pages and changelogs, at the best ratio and without a name or time in the header, so the
# same input always gives the same bytes.
execute_process(COMMAND ${GZIP} -9 -n -c ${IN} OUTPUT_FILE ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(REMOVE ${OUT})
  message(FATAL_ERROR "gzip ${IN} failed: ${rc}")
endif()
