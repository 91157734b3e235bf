# The Debian package, made by CPack from the install rules (scripts/package.sh runs it).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quillora programme")
set(CPACK_PACKAGE_CONTACT "Quillora programme <${QUILLORA_CONTACT_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "training in digital transformation for public administration staff")
set(CPACK_PACKAGE_DESCRIPTION
  "Quillora carries the modules of the programme in digital transformation:\n"
  "lessons, assessments graded on the computer, placement tests, progress,\n"
  "badges and certificates. It works offline, keeps one database per learner\n"
  "profile and synchronises with the programme's server over HTTPS.\n"
  "\n"
  "The package holds the desktop application and quillora-cli, its\n"
  "command-line companion for support staff.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quillora-formation.org")
# The shared libraries the executables link are found by dpkg-shlibdeps; what Qt loads by name at
# run time is not: the QML modules the interface imports, the platform plugins and the SVG image
# plugin. Reading aloud needs a speech plugin, recommended only: without one the application
# simply offers no reading aloud.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qml6-module-qtqml, qml6-module-qtqml-models, qml6-module-qtqml-workerscript, qml6-module-qtquick, qml6-module-qtquick-window, qml6-module-qtquick-controls, qml6-module-qtquick-templates, qml6-module-qtquick-layouts, qml6-module-qtquick-shapes, qml6-module-qtquick-dialogs, qml6-module-qt-labs-folderlistmodel, qt6-translations-l10n, qt6-qpa-plugins, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-speech-speechd-plugin | qt6-speech-flite-plugin, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
