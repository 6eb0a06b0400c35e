# Installation into bin/ and share/keyloom/, where the programs look for their resources, and the
# Debian package built from it with "cpack -G DEB". packaging/check-install.sh checks both.
include(GNUInstallDirs)

foreach(program KeyloomRKxx Keyferry Scanscope keyloom)
    if(TARGET ${program})
        install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
endforeach()

# Location.ini, the Examples folders and the manual: the programs find them in ../share/keyloom
# from their own folder.
if(EXISTS ${PROJECT_SOURCE_DIR}/resources)
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/keyloom
            PATTERN CMakeLists.txt EXCLUDE
            PATTERN ".git*" EXCLUDE)
endif()

set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
if(EXISTS ${packaging_dir}/udev/70-keyloom.rules)
    # udev reads /lib/udev/rules.d on Debian; with a /usr prefix that is /usr/lib/udev/rules.d.
    install(FILES ${packaging_dir}/udev/70-keyloom.rules DESTINATION lib/udev/rules.d)
endif()
file(GLOB desktop_entries ${packaging_dir}/desktop/*.desktop)
if(desktop_entries)
    install(FILES ${desktop_entries} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endif()
file(GLOB app_icons ${packaging_dir}/icons/*.svg)
if(app_icons)
    install(FILES ${app_icons} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
# The .ckd, .bin and .upg file types; Debian's triggers rebuild the MIME, desktop and icon caches.
if(EXISTS ${packaging_dir}/mime/keyloom.xml)
    install(FILES ${packaging_dir}/mime/keyloom.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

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
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries (Qt, hidapi, libstdc++) come from dpkg-shlibdeps; these are loaded at run time: the
# xcb platform plugin, and xdg-open, through which the programs open the manual and folders.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${packaging_dir}/debian/postinst ${packaging_dir}/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
