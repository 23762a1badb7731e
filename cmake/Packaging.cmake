# Installing like a desktop program, and the Debian package made from it.
#
# Executables go to bin/, the generated Data/ folder to share/lumitag/, the
# picture editor to libexec/lumitag/ (its Tools folder when installed), the
# udev rule to lib/udev/rules.d (rules.d under /etc belongs to the
# administrator; the plugdev rule for SSH users is shipped in share/lumitag/
# for the administrator to copy there), the desktop entry, AppStream
# metainfo, MIME type and icon to where desktop environments and software
# centres look for them, and the manual pages and package documentation
# compressed as Debian wants them. The programs find these folders through
# config/LumitagConfig.h, made from the same GNUInstallDirs variables.

set(LUMITAG_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/lumitag)
set(LUMITAG_INSTALL_TOOLSDIR ${CMAKE_INSTALL_LIBEXECDIR}/lumitag)
# Not CMAKE_INSTALL_DOCDIR: that follows the project name's capital letter,
# and the package's documentation folder is named after the package.
set(LUMITAG_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/lumitag)

if(LUMITAG_BUILD_GUI)
  install(TARGETS lumitag RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(TARGETS imagedit RUNTIME DESTINATION ${LUMITAG_INSTALL_TOOLSDIR})
endif()
install(DIRECTORY ${LUMITAG_PROGRAM_DIR}/Data DESTINATION ${LUMITAG_INSTALL_DATADIR})
install(FILES resources/udev/70-lumitag.rules DESTINATION ${LUMITAG_INSTALL_UDEVRULESDIR})
install(FILES resources/udev/71-lumitag-plugdev.rules DESTINATION ${LUMITAG_INSTALL_DATADIR}/udev)
install(FILES resources/desktop/${LUMITAG_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/desktop/${LUMITAG_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES resources/desktop/${LUMITAG_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${LUMITAG_APP_ID}.xml)
install(FILES resources/desktop/${LUMITAG_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Files installed gzip-compressed the way Debian asks (gzip -9n: best
# compression, no name or time stamp, so the package builds reproducibly).
find_program(GZIP gzip REQUIRED)
function(lumitag_gzip source output)
  get_filename_component(plain ${output} NAME_WLE)
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${folder}/${plain}
    COMMAND ${GZIP} -9nf ${folder}/${plain}
    DEPENDS ${source}
    COMMENT "Compressing ${plain}"
    VERBATIM)
endfunction()

# Manual pages: written for users in resources/man/, the version filled in.
set(LUMITAG_MAN_PAGES "")
foreach(page lumitag.1 lumitag-cli.1 imagedit.1)
  configure_file(resources/man/${page} ${CMAKE_BINARY_DIR}/man/source/${page} @ONLY)
  lumitag_gzip(${CMAKE_BINARY_DIR}/man/source/${page} ${CMAKE_BINARY_DIR}/man/${page}.gz)
  list(APPEND LUMITAG_MAN_PAGES ${CMAKE_BINARY_DIR}/man/${page}.gz)
endforeach()

lumitag_gzip(${PROJECT_SOURCE_DIR}/resources/debian/changelog ${CMAKE_BINARY_DIR}/doc/changelog.Debian.gz)
add_custom_target(lumitag_docs ALL DEPENDS ${LUMITAG_MAN_PAGES} ${CMAKE_BINARY_DIR}/doc/changelog.Debian.gz)
install(FILES ${LUMITAG_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES resources/debian/copyright ${CMAKE_BINARY_DIR}/doc/changelog.Debian.gz
        DESTINATION ${LUMITAG_INSTALL_DOCDIR})
install(FILES resources/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME lumitag)

set(CPACK_PACKAGE_NAME lumitag)
set(CPACK_PACKAGE_VENDOR "Lumitag")
set(CPACK_PACKAGE_CONTACT "Lumitag developers <lumitag@lumitag.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Program USB LED signs and name badges")
# Lines of the extended description stay within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Lumitag composes messages, pictures and date items for small USB LED
matrix signs and name badges, previews them pixel for pixel and sends them
over USB HID. A desktop program and a command-line tool over one core.")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A Debian revision of its own: the package is made from the release, and
# its changes are told in changelog.Debian (resources/debian/changelog,
# whose first entry must carry this version).
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# The build keeps its debug information; the package does not need it.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
# The library dependencies are computed from the binaries by dpkg-shlibdeps;
# only what no binary links is named: the fonts the sign's text and the
# interface are drawn with, one for each script the language packs use
# (Latin, Cyrillic and Vietnamese: Liberation and DejaVu; Chinese, Japanese
# and Korean: WenQuanYi; Arabic and Persian: DejaVu; Thai: TLWG). Without
# them those interfaces show empty boxes.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-wqy-microhei, fonts-dejavu-core, fonts-thai-tlwg")
# Qt's own texts (standard buttons, the file dialog) in the interface
# language; without the catalogues they stay English, nothing breaks.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${PROJECT_SOURCE_DIR}/resources/debian/postinst
    ${PROJECT_SOURCE_DIR}/resources/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
