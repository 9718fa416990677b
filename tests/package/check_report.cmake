# Runs the test report over a recorded ctest run (report/listing.txt, report/junit.xml) in which
# a unit test, two sanitizer reports (address, undefined behaviour), two GUI tests and a missing
# program fail and two tests are skipped, and compares its lines with report/expected.txt.
execute_process(COMMAND ${AWK} -f ${REPORT} ${FIXTURE}/listing.txt ${FIXTURE}/junit.xml
  OUTPUT_VARIABLE got RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the report failed: ${rc}")
endif()
file(READ ${FIXTURE}/expected.txt want)
if(NOT got STREQUAL want)
  message(FATAL_ERROR "the report said:\n${got}\nexpected:\n${want}")
endif()
