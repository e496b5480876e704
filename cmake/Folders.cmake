# Makes the library quillmoor_NAME of a folder's sources, main.cpp aside; the other arguments say what it links.
# Its headers are reached as "NAME/file.h" only by what links it, so an include against the arrows fails to compile.
function(quillmoor_folder folder)
  get_filename_component(name ${folder} NAME)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(quillmoor_${name} STATIC ${sources})

  set(include_root ${PROJECT_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${include_root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${include_root}/${name} SYMBOLIC)
  target_include_directories(quillmoor_${name} PUBLIC ${include_root})
  target_link_libraries(quillmoor_${name} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY QUILLMOOR_LIBRARIES quillmoor_${name})
endfunction()

# Makes a program of a folder's main.cpp and the libraries given.
function(quillmoor_program target folder)
  add_executable(${target} ${PROJECT_SOURCE_DIR}/${folder}/main.cpp)
  target_link_libraries(${target} PRIVATE CLI11::CLI11 ${ARGN})
endfunction()
