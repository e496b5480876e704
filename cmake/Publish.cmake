# The target `publish` fills build/Publish/: the files of Publish/, a module file for each folder of content/, and the
# levels' thumbnails.
include(cmake/Sounds.cmake)

set(content ${PROJECT_SOURCE_DIR}/content)
set(publish ${PROJECT_BINARY_DIR}/Publish)
file(MAKE_DIRECTORY ${publish}/Thumb)
file(GLOB kit_sources CONFIGURE_DEPENDS ${content}/kit/*.xml)
set(published)

# Sets `result` to the Ogg files made from the scores in a folder of content/.
function(record_scores folder result)
  file(GLOB scores CONFIGURE_DEPENDS ${content}/${folder}/*.abc)
  set(sounds)
  foreach(score IN LISTS scores)
    cmake_path(GET score STEM name)
    list(APPEND sounds ${PROJECT_BINARY_DIR}/sounds/${folder}/${name}.ogg)
    quillmoor_sound(${score} ${PROJECT_BINARY_DIR}/sounds/${folder}/${name}.ogg)
  endforeach()
  set(${result} ${sounds} PARENT_SCOPE)
endfunction()

# Packs a folder of content/ and the sounds given.
macro(pack_module folder name)
  file(GLOB sources CONFIGURE_DEPENDS ${content}/${folder}/*.xml)
  add_custom_command(
    OUTPUT "${publish}/${name}.qmod"
    COMMAND quillmoor-pack ${content}/${folder} "${publish}/${name}.qmod" ${ARGN}
    DEPENDS quillmoor-pack ${sources} ${kit_sources} ${ARGN}
    COMMENT "Packing content/${folder}"
    VERBATIM)
  list(APPEND published "${publish}/${name}.qmod")
endmacro()

file(GLOB plain_files CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/Publish ${PROJECT_SOURCE_DIR}/Publish/*)
foreach(file IN LISTS plain_files)
  configure_file(${PROJECT_SOURCE_DIR}/Publish/${file} ${publish}/${file} COPYONLY)
endforeach()

pack_module(shell Shell)
pack_module(menu Corvane)
pack_module(adverts Adverts)

# Entry N of the menu is level 33 + N.
record_scores(kit/sounds effects)
file(GLOB level_files CONFIGURE_DEPENDS RELATIVE ${content}/levels ${content}/levels/*/module.xml)
foreach(file IN LISTS level_files)
  cmake_path(GET file PARENT_PATH level)
  math(EXPR entry "${level} - 33")
  record_scores(levels/${level} tune)
  pack_module(levels/${level} "Quillmoor - 0${entry}" ${tune} ${effects})
  add_custom_command(
    OUTPUT ${publish}/Thumb/${entry}.png
    COMMAND quillmoor-look ${content}/levels/${level} ${publish}/Thumb/${entry}.png Thumbnail --view 0,0,480,480
            --width 384
    DEPENDS quillmoor-look ${sources} ${kit_sources}
    COMMENT "Drawing the thumbnail of level ${level}"
    VERBATIM)
  list(APPEND published ${publish}/Thumb/${entry}.png)
endforeach()

add_custom_target(publish ALL DEPENDS ${published})
