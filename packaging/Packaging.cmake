# Installation layout and the Debian package (cpack -G DEB, or ./deadwave package): the program, its
# desktop entry and icons, and the copyright notice. Runtime libraries come from shlibdeps; the font
# the UI draws with is named explicitly (it is read at run time, not linked).
set(DEADWAVE_VERSION "0.1.0" CACHE STRING "Version of the game and its package")

# The icon, drawn by the game's own code at build time.
add_executable(tool_make_icon ${CMAKE_SOURCE_DIR}/tools/icon/MakeIcon.cpp)
target_include_directories(tool_make_icon PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(tool_make_icon PRIVATE deadwave_platform deadwave_backend)
set(DEADWAVE_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
add_custom_command(OUTPUT ${DEADWAVE_ICON_DIR}/256x256/apps/deadwave.png
    COMMAND tool_make_icon ${DEADWAVE_ICON_DIR}
    DEPENDS tool_make_icon
    COMMENT "Drawing the desktop icon")
add_custom_target(deadwave_icons ALL DEPENDS ${DEADWAVE_ICON_DIR}/256x256/apps/deadwave.png)

include(GNUInstallDirs)
install(TARGETS deadwave RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/deadwave.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${DEADWAVE_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/deadwave)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME deadwave)
set(CPACK_PACKAGE_VERSION ${DEADWAVE_VERSION})
set(CPACK_PACKAGE_VENDOR "The Deadwave developers")
set(CPACK_PACKAGE_CONTACT "The Deadwave developers <support@deadwave.example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Third-person zombie survival shooter")
set(CPACK_PACKAGE_DESCRIPTION
    "Pick a hero, a weapon and a map, bought with coins earned in play, and survive waves of twelve kinds of zombies, dogs and drones. Plays with mouse and keyboard, a gamepad or touch.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${DEADWAVE_STORE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# A window needs an OpenGL driver; headless runs do not.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
