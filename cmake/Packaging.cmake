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
    # Not active: for systems without systemd-logind, to copy into /etc/udev/rules.d (see the README).
    install(FILES ${packaging_dir}/udev/70-keyloom-plugdev.rules DESTINATION ${CMAKE_INSTALL_DATADIR}/keyloom/udev)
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
# AppStream metadata, so that software centres list the three windows.
file(GLOB metainfo_files ${packaging_dir}/metainfo/*.metainfo.xml)
if(metainfo_files)
    install(FILES ${metainfo_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Who answers for the package: Debian's DEBFULLNAME and DEBEMAIL when the builder has set them.
if(DEFINED ENV{DEBEMAIL} AND DEFINED ENV{DEBFULLNAME})
    set(default_maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
else()
    set(default_maintainer "Keyloom developers <maintainers@keyloom.invalid>")
endif()
set(KEYLOOM_PACKAGE_MAINTAINER "${default_maintainer}"
    CACHE STRING "Maintainer of the Debian package, as \"Name <mail address>\"")
if(KEYLOOM_PACKAGE_MAINTAINER MATCHES "\\.invalid>$")
    message(STATUS "Debian package maintainer: ${KEYLOOM_PACKAGE_MAINTAINER} "
                   "(set -DKEYLOOM_PACKAGE_MAINTAINER=\"Name <mail>\" for a package to hand out)")
endif()

# The files Debian wants in every package's doc folder: the copyright, and the changelog of the
# package's versions (a native package's is changelog.gz), both compressed reproducibly.
set(doc_build_dir ${CMAKE_BINARY_DIR}/packaging)
configure_file(${packaging_dir}/debian/changelog.in ${doc_build_dir}/changelog @ONLY)
file(STRINGS ${doc_build_dir}/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^keyloom \\(${PROJECT_VERSION}\\) ")
    message(WARNING "packaging/debian/changelog.in has no entry for version ${PROJECT_VERSION} at its top")
endif()
find_program(GZIP_PROGRAM gzip)
find_program(HELP2MAN_PROGRAM help2man)
set(compressed_docs)
if(GZIP_PROGRAM)
    add_custom_command(OUTPUT ${doc_build_dir}/changelog.gz
        COMMAND ${GZIP_PROGRAM} -9n -c ${doc_build_dir}/changelog > ${doc_build_dir}/changelog.gz
        DEPENDS ${doc_build_dir}/changelog)
    list(APPEND compressed_docs ${doc_build_dir}/changelog.gz)
    install(FILES ${doc_build_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

    # Manual pages: the windows' are written by hand; keyloom's comes from its own --help.
    set(man_pages)
    foreach(page KeyloomRKxx Keyferry Scanscope)
        if(TARGET ${page})
            add_custom_command(OUTPUT ${doc_build_dir}/${page}.1.gz
                COMMAND ${GZIP_PROGRAM} -9n -c ${packaging_dir}/man/${page}.1 > ${doc_build_dir}/${page}.1.gz
                DEPENDS ${packaging_dir}/man/${page}.1)
            list(APPEND man_pages ${doc_build_dir}/${page}.1.gz)
        endif()
    endforeach()
    if(TARGET keyloom AND HELP2MAN_PROGRAM)
        add_custom_command(OUTPUT ${doc_build_dir}/keyloom.1.gz
            COMMAND ${CMAKE_COMMAND} -DKEYLOOM=$<TARGET_FILE:keyloom> -DHELP2MAN=${HELP2MAN_PROGRAM}
                    -DGZIP=${GZIP_PROGRAM} -DOUT=${doc_build_dir}/keyloom.1.gz
                    -P ${PROJECT_SOURCE_DIR}/cmake/KeyloomManPage.cmake
            DEPENDS keyloom ${PROJECT_SOURCE_DIR}/cmake/KeyloomManPage.cmake
            COMMENT "Writing keyloom's manual page from its --help")
        list(APPEND man_pages ${doc_build_dir}/keyloom.1.gz)
    elseif(TARGET keyloom)
        message(WARNING "help2man not found: the package gets no manual page for keyloom (scripts/setup.sh installs it)")
    endif()
    list(APPEND compressed_docs ${man_pages})
    install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
    message(WARNING "gzip not found: the package gets no changelog and no manual pages")
endif()
install(FILES ${packaging_dir}/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
add_custom_target(keyloom_package_docs ALL DEPENDS ${compressed_docs})

set(CPACK_PACKAGE_NAME keyloom)
set(CPACK_PACKAGE_VENDOR "Keyloom")
set(CPACK_PACKAGE_CONTACT "${KEYLOOM_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KEYLOOM_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor, downloader and key code viewer for RK24/RK48 keypads")
# Debian's extended description, below the summary line: lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "KeyloomRKxx edits what every key of RK24 and RK48 programmable USB keypads
types. Keyferry downloads definitions to the keypads over USB HID and
upgrades their firmware. Scanscope shows the scan codes of pressed keys.
keyloom is the command-line tool over the same core.")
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
