# A script's errors: each case runs a short script in a fresh game directory and wants its exit
# status 2 and exactly its message on standard error ("error LINE: WHY").
file(REMOVE_RECURSE ${WORK})
set(cases
  "press 1\nfrobnicate 3\n|error 2: unknown command frobnicate"
  "press 1\nmenu\n|error 2: expected 1 argument(s)"
  "press 1\nstatus now\n|error 2: expected 0 argument(s)"
  "menu 400\n|error 1: menu while a dialog is open"
  "drag 1 2 3 4\n|error 1: drag while a dialog is open"
  "press 1\ndragto 5 -1\n|error 2: point out of range"
  "press 1\nautosave maybe\n|error 2: autosave takes on or off"
  "press 1\nselect 501\n|error 2: select needs a list and an item"
  "press 1\nanswer ok\n|error 2: no message box is open"
  "press 1\nmenu 9\n|error 2: no menu item 9"
  "press 1\nwait -5\n|error 2: negative wait"
  "press 1\ndescribe 40 0\n|error 2: block 40 0 is outside the city"
  "press 1\ndescribe 3\n|error 2: expected 2 argument(s)"
)
set(n 0)
foreach(c IN LISTS cases)
  math(EXPR n "${n} + 1")
  string(FIND "${c}" "|" bar)
  string(SUBSTRING "${c}" 0 ${bar} script)
  math(EXPR from "${bar} + 1")
  string(SUBSTRING "${c}" ${from} -1 want)
  string(REPLACE "\\n" "\n" script "${script}")
  set(dir ${WORK}/${n})
  file(MAKE_DIRECTORY ${dir})
  file(GLOB all ${DATA}/game/*)
  file(COPY ${all} DESTINATION ${dir})
  file(WRITE ${dir}/script.txt "${script}")
  execute_process(COMMAND ${PROGRAM} --dir ${dir} --batch ${dir}/script.txt
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc STREQUAL "2" OR NOT err STREQUAL "${want}\n")
    string(REPLACE "\n" "\\n" shown "${script}")
    message(SEND_ERROR "script \"${shown}\": exit status ${rc}, stderr \"${err}\"; expected 2 and \"${want}\"")
  endif()
endforeach()
