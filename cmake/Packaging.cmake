# Installing the game as a desktop program, and the Debian package of it (cpack -G DEB).
# Included by the top-level CMakeLists.txt after the programs are defined.
include(GNUInstallDirs)

install(TARGETS orvanta-sim orvanta-save RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The programs carry the design data within them; the files go beside them for --data (a
# player's own edited copy starts from these).
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/orvanta/data
        FILES_MATCHING PATTERN "*.json")
# The privacy page the consent screen's link opens, installed as share/orvanta/privacy.html;
# the same layout under the build directory lets an uninstalled client find it too.
configure_file(${CMAKE_SOURCE_DIR}/packaging/privacy.html
               ${CMAKE_BINARY_DIR}/share/orvanta/privacy.html COPYONLY)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/privacy.html
        DESTINATION ${CMAKE_INSTALL_DATADIR}/orvanta)

if(TARGET orvanta)
  install(TARGETS orvanta RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/orvanta.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  # The menus' icon: the game's mark, drawn by the client's own icon code when the game is
  # built (a small tool, not installed).
  add_executable(orvanta-icon app/desktop/IconTool.cpp app/desktop/Icons.cpp)
  target_include_directories(orvanta-icon PRIVATE app)
  target_link_libraries(orvanta-icon PRIVATE orvanta_imgui_backends)
  set(ORVANTA_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
  set(ORVANTA_ICON_SIZES 48 64 128 256)
  set(icons)
  foreach(px IN LISTS ORVANTA_ICON_SIZES)
    set(png ${ORVANTA_ICON_DIR}/${px}x${px}/orvanta.png)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVANTA_ICON_DIR}/${px}x${px}
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:orvanta-icon>
              ${px} ${png}
      DEPENDS orvanta-icon
      COMMENT "Drawing the ${px} px icon")
    list(APPEND icons ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${px}x${px}/apps)
  endforeach()
  add_custom_target(orvanta_icons ALL DEPENDS ${icons})
endif()

# The Debian documentation every package carries: the copyright, and the changelog compressed
# at build time as Debian's tools expect it (gzip -9n: no name, no time stamp, so that two
# builds of one version give the same bytes).
set(ORVANTA_DEBIAN_DOC ${CMAKE_BINARY_DIR}/debian-doc)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog ${ORVANTA_DEBIAN_DOC}/changelog.Debian
               COPYONLY)
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(
  OUTPUT ${ORVANTA_DEBIAN_DOC}/changelog.Debian.gz
  COMMAND ${GZIP_PROGRAM} -9nkf changelog.Debian
  WORKING_DIRECTORY ${ORVANTA_DEBIAN_DOC}
  DEPENDS ${ORVANTA_DEBIAN_DOC}/changelog.Debian
  COMMENT "Compressing the package's changelog")
add_custom_target(orvanta_debian_changelog ALL DEPENDS ${ORVANTA_DEBIAN_DOC}/changelog.Debian.gz)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${ORVANTA_DEBIAN_DOC}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orvanta)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvanta)
# The package's version is the changelog's newest entry, so the two never disagree.
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog ORVANTA_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT ORVANTA_CHANGELOG_TOP MATCHES "^orvanta \\(([0-9][^)]*)\\) ")
  message(FATAL_ERROR "packaging/changelog does not begin with \"orvanta (VERSION) ...\"")
endif()
set(CPACK_PACKAGE_VERSION ${CMAKE_MATCH_1})
set(CPACK_PACKAGE_VENDOR "Orvanta")
set(CPACK_PACKAGE_CONTACT "Orvanta developers <orvanta@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "life simulator, one month at a time")
# One string (a list of several would reach the package joined by semicolons), in lines that
# fit the 80 columns of a package manager's screen; an empty line separates two paragraphs.
set(CPACK_PACKAGE_DESCRIPTION
    "A single-player life simulator: a character lives a whole life on a running\n\
calendar, with work, study, money, homes, vehicles, businesses and people.\n\
\n\
The package holds the desktop client, the headless console that plays\n\
scenario scripts, and the save tool.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the programs link (SDL2, the interface library, stb and whatever else
# they come to use) are found by dpkg-shlibdeps; the font the client reads from its file and
# the opener of links are no libraries, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
