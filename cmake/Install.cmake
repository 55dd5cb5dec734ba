# Installing: `cmake --install <build> [--prefix DIR]` and the Debian package (`cpack -G DEB`).
#
# The game finds its sounds and fonts beside its executable, so the executable lives with
# its data in share/saltmarrow, and bin/saltmarrow is a relative link to it (the game follows
# the link to find its folder). The desktop's menu entry, the icon in every hicolor size and
# the AppStream description go where desktops and software centres look for them.

include(GNUInstallDirs)

set(SALTMARROW_APP_ID org.saltmarrow.Saltmarrow)
set(SALTMARROW_HOMEPAGE "https://saltmarrow.org" CACHE STRING
    "Project home page; the AppStream screenshots are taken from its screenshots/ folder")
set(SALTMARROW_DATA_DIR ${CMAKE_INSTALL_DATADIR}/saltmarrow)

install(TARGETS Saltmarrow RUNTIME DESTINATION ${SALTMARROW_DATA_DIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/sounds DESTINATION ${SALTMARROW_DATA_DIR})
if(EXISTS ${CMAKE_BINARY_DIR}/fonts)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/fonts DESTINATION ${SALTMARROW_DATA_DIR})
endif()

# bin/saltmarrow -> ../share/saltmarrow/Saltmarrow, relative so the tree can move (DESTDIR,
# a package unpacked anywhere).
file(RELATIVE_PATH _saltmarrow_link_target ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${SALTMARROW_DATA_DIR}/Saltmarrow)
set(_saltmarrow_link ${CMAKE_BINARY_DIR}/install/saltmarrow)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install)
file(CREATE_LINK ${_saltmarrow_link_target} ${_saltmarrow_link} SYMBOLIC)
install(FILES ${_saltmarrow_link} DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${CMAKE_SOURCE_DIR}/packaging/${SALTMARROW_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${SALTMARROW_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/install/${SALTMARROW_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/install/${SALTMARROW_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/icon/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_SOURCE_DIR}/assets/icon/saltmarrow.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${SALTMARROW_APP_ID}.svg)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/saltmarrow)

# The Debian package. Its dependencies come from the shared libraries the executable links
# (dpkg-shlibdeps, from dpkg-dev).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME saltmarrow)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Saltmarrow developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "night-sea voyage past six islands of invented animals")
set(CPACK_PACKAGE_DESCRIPTION
    "Sail a little ship along a moonlit sea, land on six islands of invented animals and\n write a page about each into your journal, while a whale, an octopus and the sea god\n try to spoil the trip.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${SALTMARROW_HOMEPAGE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Saltmarrow maintainers <maintainers@users.noreply.c-seed-80250e15.example>")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
