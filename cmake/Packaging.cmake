# SPDX-FileCopyrightText: 2026 The Quillmere developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package: `cpack -G DEB` in a build folder (tools/package does it
# all) makes quillmere_<version>_<arch>.deb of what the install rules put
# under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmere)
set(CPACK_PACKAGE_VENDOR "The Quillmere developers")
set(CPACK_PACKAGE_CONTACT "The Quillmere developers <developers@quillmere.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "submit a web feed to online feed directories")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quillmere.org/")
# The long description below the summary line; CPack indents it and marks
# the empty line between the paragraphs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
Quillmere is a desktop wizard that gets a web feed known. In one run it
submits the address of an RSS or RDF feed to many online feed directories
and search engines and tells, per directory, what happened: automatic
directories receive an XML-RPC weblogUpdates.ping, manual ones get their web
forms filled in from the feed's own details. Its catalogue of directories
can be extended by hand or updated from a server.

quillmere-submit does the same work without a window, for deploy scripts;
quillmere-catalog writes the update file to publish a catalogue.")
# The libraries the programs link, as dpkg-shlibdeps finds them (needs dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# https addresses are checked against the system's trusted authorities.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS ca-certificates)

include(CPack)
