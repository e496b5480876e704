# `cmake --install` installs the game, its data, a desktop entry and an icon. The program finds the data from its own
# place (app.cpp), so the prefix may be chosen at install time.
set(icon ${PROJECT_BINARY_DIR}/quillmoor.png)
add_custom_command(
  OUTPUT ${icon}
  COMMAND quillmoor-look ${content}/icon ${icon} Icon --view 0,0,160,160 --width 256
  DEPENDS quillmoor-look ${content}/icon/module.xml ${content}/kit/emblem.xml
  COMMENT "Drawing the icon"
  VERBATIM)
add_custom_target(icon DEPENDS ${icon})
add_dependencies(publish icon)

install(TARGETS quillmoor DESTINATION bin)
install(DIRECTORY ${publish} DESTINATION share/quillmoor)
install(FILES cmake/quillmoor.desktop DESTINATION share/applications)
install(FILES ${icon} DESTINATION share/icons/hicolor/256x256/apps)
