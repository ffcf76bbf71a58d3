# SPDX-FileCopyrightText: 2026 The Quillmere developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian packages: `cpack -G DEB` in a build folder (tools/package does it
# all) makes one package of each install component (cmake/Install.cmake):
#   quillmere-cli_<version>_<arch>.deb  the command-line programs, for servers
#   quillmere_<version>_<arch>.deb      the wizard, which needs the former
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmere)
set(CPACK_PACKAGE_VENDOR "The Quillmere developers")
set(CPACK_PACKAGE_CONTACT "The Quillmere developers <developers@quillmere.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${QUILLMERE_CLI_COMPONENT} ${QUILLMERE_WINDOW_COMPONENT})
string(TOUPPER ${QUILLMERE_CLI_COMPONENT} cli)
string(TOUPPER ${QUILLMERE_WINDOW_COMPONENT} window)

# The Debian revision: the first packaging of each version. packaging/changelog
# has an entry for each version and revision.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(package_version ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quillmere.org/")
# The libraries each package's programs link, as dpkg-shlibdeps finds them
# (needs dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_${cli}_PACKAGE_NAME quillmere-cli)
set(CPACK_DEBIAN_${cli}_DESCRIPTION "submit a web feed to online feed directories (command line)
quillmere-submit tells online feed directories, hubs and search engines that a
web feed exists or changed, without a window, for deploy scripts and servers:
automatic directories receive an XML-RPC weblogUpdates.ping, manual ones get
their web forms filled in from the feed's own details. quillmere-catalog
writes the update file to publish a catalogue of directories.

This package holds the command-line programs and the shipped catalogue; the
desktop wizard is in the package quillmere.")
# The history is an SQLite database, opened through Qt's SQL driver plug-in,
# which the programs load at run time, so dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_${cli}_PACKAGE_DEPENDS libqt6sql6-sqlite)
# https addresses are checked against the system's trusted authorities.
set(CPACK_DEBIAN_${cli}_PACKAGE_RECOMMENDS ca-certificates)
# Before 1.1 one package, quillmere, held these programs and the catalogue.
set(CPACK_DEBIAN_${cli}_PACKAGE_BREAKS "quillmere (<< 1.1)")
set(CPACK_DEBIAN_${cli}_PACKAGE_REPLACES "quillmere (<< 1.1)")

set(CPACK_DEBIAN_${window}_PACKAGE_NAME quillmere)
set(CPACK_DEBIAN_${window}_DESCRIPTION "submit a web feed to online feed directories
Quillmere is a desktop wizard that gets a web feed known. In one run it
submits the address of an RSS, Atom or JSON feed to many online feed
directories and search engines and tells, per directory, what happened:
automatic directories receive an XML-RPC weblogUpdates.ping, manual ones get
their web forms filled in from the feed's own details. Its catalogue of
directories can be extended by hand or updated from a server.

The command-line programs, for deploy scripts, are in the package
quillmere-cli.")
# The wizard runs the same catalogue and engines; the two always come from
# one build.
set(CPACK_DEBIAN_${window}_PACKAGE_DEPENDS "quillmere-cli (= ${package_version})")
set(CPACK_DEBIAN_${window}_PACKAGE_SECTION x11)
# Qt's own translations: the standard buttons and file dialogs in the
# language the window's own texts are shown in.
set(CPACK_DEBIAN_${window}_PACKAGE_RECOMMENDS qt6-translations-l10n)

# Every package's /usr/share/doc/<package>: the licence in machine-readable
# form and the Debian changelog, compressed as Debian keeps it (gzip -9n:
# no name or time inside).
set(changelog ${PROJECT_BINARY_DIR}/packaging/changelog.Debian)
configure_file(packaging/changelog ${changelog} COPYONLY)
add_custom_command(OUTPUT ${changelog}.gz
  COMMAND gzip -9nkf ${changelog}
  DEPENDS ${changelog}
  COMMENT "Compressing the Debian changelog" VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${changelog}.gz)
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER ${component} upper)
  install(FILES packaging/copyright ${changelog}.gz
    DESTINATION share/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME} COMPONENT ${component})
endforeach()

include(CPack)
