include_guard(GLOBAL)

find_program(QUILLMOOR_ABC2MIDI abc2midi REQUIRED)
find_program(QUILLMOOR_FLUIDSYNTH fluidsynth REQUIRED)
find_program(QUILLMOOR_OGGENC oggenc REQUIRED)
find_file(QUILLMOOR_SOUNDFONT TimGM6mb.sf2 PATHS /usr/share/sounds/sf2 REQUIRED)

# Adds the command that makes OGG_FILE from a score. soundBg.abc becomes a loop, any other score a one-shot effect.
function(quillmoor_sound ABC_FILE OGG_FILE)
  cmake_path(ABSOLUTE_PATH ABC_FILE)
  cmake_path(ABSOLUTE_PATH OGG_FILE BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
  cmake_path(GET ABC_FILE FILENAME score_name)
  cmake_path(GET OGG_FILE PARENT_PATH ogg_folder)
  cmake_path(RELATIVE_PATH ABC_FILE BASE_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE shown_name)

  # Every level's tune has the same name, so the scratch folder is named after the whole output path.
  string(MD5 key "${OGG_FILE}")
  set(scratch "${CMAKE_CURRENT_BINARY_DIR}/sound-scratch/${key}")
  set(score_to_midi "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ScoreToMidi.cmake")
  set(rate 44100)

  if(score_name STREQUAL "soundBg.abc")
    set(loop_option --loop "${scratch}/score.mid")
    set(reverb 1)
    set(quality 1)
  else()
    set(loop_option)
    set(reverb 0)  # It would draw a click out to a whole second.
    set(quality 5)
  endif()

  add_custom_command(
    OUTPUT "${OGG_FILE}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${scratch}" "${ogg_folder}"
    COMMAND "${CMAKE_COMMAND}" "-DABC2MIDI=${QUILLMOOR_ABC2MIDI}" "-DSCORE=${ABC_FILE}" "-DMIDI=${scratch}/score.mid"
            -P "${score_to_midi}"
    # The empty command file keeps the user's own ~/.fluidsynth out of the build.
    COMMAND "${QUILLMOOR_FLUIDSYNTH}" -n -i -q -f /dev/null -r ${rate} -T raw -O float -E little
            -o synth.lock-memory=0 -o synth.chorus.active=0 -o synth.reverb.active=${reverb}
            -o synth.reverb.room-size=0.7 -o synth.reverb.damp=0.4 -o synth.reverb.width=0.9
            -F "${scratch}/played.raw" "${QUILLMOOR_SOUNDFONT}" "${scratch}/score.mid"
    COMMAND quillmoor-master --name "${ABC_FILE}" ${loop_option} "${scratch}/played.raw" "${scratch}/mastered.raw"
    # A fixed serial number makes the same score give the same bytes.
    COMMAND "${QUILLMOOR_OGGENC}" --quiet --raw --raw-rate ${rate} --quality ${quality} --serial 1
            --output "${OGG_FILE}" "${scratch}/mastered.raw"
    COMMAND "${CMAKE_COMMAND}" -E rm -r "${scratch}"
    DEPENDS "${ABC_FILE}" "${score_to_midi}" "${QUILLMOOR_SOUNDFONT}" quillmoor-master
    COMMENT "Recording ${shown_name}"
    VERBATIM)
endfunction()
