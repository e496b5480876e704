# cmake -DABC2MIDI=program -DSCORE=in.abc -DMIDI=out.mid -P ScoreToMidi.cmake
#
# abc2midi exits with 0 even after errors, so anything it prints beyond its two routine lines counts as a failure.

file(REMOVE "${MIDI}")
execute_process(COMMAND "${ABC2MIDI}" "${SCORE}" -o "${MIDI}"
                RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE report)

string(REGEX REPLACE "[0-9.]+ [A-Za-z]+ [0-9]+ [0-9]+ abc2midi *\n|writing MIDI file [^\n]*\n" "" report "${report}")
string(REGEX REPLACE "(Error|Warning) in line-char ([0-9]+)-([0-9]+) :" "${SCORE}:\\2:\\3: error:" report "${report}")
string(STRIP "${report}" report)

if(NOT status EQUAL 0 OR NOT report STREQUAL "" OR NOT EXISTS "${MIDI}")
  message(NOTICE "${report}")
  message(FATAL_ERROR "abc2midi rejected ${SCORE}")
endif()
