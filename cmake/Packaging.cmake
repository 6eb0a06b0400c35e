# Installation into bin/ and share/keyloom/, where the programs look for their resources, and the
# Debian package built from it with "cpack -G DEB".
include(GNUInstallDirs)

foreach(program KeyloomRKxx Keyferry Scanscope keyloom)
    if(TARGET ${program})
        install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
endforeach()

if(EXISTS ${PROJECT_SOURCE_DIR}/resources)
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/keyloom
            PATTERN CMakeLists.txt EXCLUDE)
endif()
if(EXISTS ${PROJECT_SOURCE_DIR}/packaging/udev/70-keyloom.rules)
    # udev reads /lib/udev/rules.d on Debian; with a /usr prefix that is /usr/lib/udev/rules.d.
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/udev/70-keyloom.rules DESTINATION lib/udev/rules.d)
endif()
file(GLOB desktop_entries ${PROJECT_SOURCE_DIR}/packaging/desktop/*.desktop)
if(desktop_entries)
    install(FILES ${desktop_entries} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endif()
file(GLOB app_icons ${PROJECT_SOURCE_DIR}/packaging/icons/*.svg)
if(app_icons)
    install(FILES ${app_icons} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

set(CPACK_PACKAGE_NAME keyloom)
set(CPACK_PACKAGE_VENDOR "Keyloom")
set(CPACK_PACKAGE_CONTACT "Keyloom developers <keyloom@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor, downloader and key code viewer for RK24/RK48 USB keypads")
set(CPACK_PACKAGE_DESCRIPTION
    "KeyloomRKxx edits the macros of every key of RK24 and RK48 programmable keypads; Keyferry downloads \
definitions over USB HID and upgrades firmware; Scanscope shows the scan codes of pressed keys; keyloom is \
the command-line tool over the same core.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, qt6-qpa-plugins")
set(CPACK_STRIP_FILES ON)
include(CPack)
