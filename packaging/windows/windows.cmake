# The Windows installer: the executables, the Qt libraries, plugins and QML modules that
# windeployqt gathers next to them, a start-menu entry, made into an NSIS installer by CPack.
# Read packaging/windows/README.md for the steps on a Windows machine.

# A window of its own, without a console behind it, and the logo as the executable's icon.
set_target_properties(quillora PROPERTIES WIN32_EXECUTABLE ON)
target_sources(quillora PRIVATE ${CMAKE_CURRENT_LIST_DIR}/quillora.rc)

# windeployqt copies what the executables need at run time into a staging folder, which is then
# installed as it is. The QML folder is the sources' one: windeployqt reads the imports from it.
find_program(QUILLORA_WINDEPLOYQT windeployqt HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" REQUIRED)
set(QUILLORA_DEPLOY_DIR ${CMAKE_CURRENT_BINARY_DIR}/deploy)
add_custom_target(quillora_windeploy ALL
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${QUILLORA_DEPLOY_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUILLORA_DEPLOY_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:quillora> $<TARGET_FILE:quillora-cli> ${QUILLORA_DEPLOY_DIR}
  COMMAND ${QUILLORA_WINDEPLOYQT} --release --no-translations --no-system-d3d-compiler
          --qmldir ${PROJECT_SOURCE_DIR}/qml --dir ${QUILLORA_DEPLOY_DIR}
          ${QUILLORA_DEPLOY_DIR}/$<TARGET_FILE_NAME:quillora> ${QUILLORA_DEPLOY_DIR}/$<TARGET_FILE_NAME:quillora-cli>
  DEPENDS quillora quillora-cli
  VERBATIM)
install(DIRECTORY ${QUILLORA_DEPLOY_DIR}/ DESTINATION ${CMAKE_INSTALL_BINDIR})

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME Quillora)
set(CPACK_PACKAGE_VENDOR "Quillora programme")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY Quillora)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Training in digital transformation for public administration staff")
# Installed for every account of the computer (Program Files), as IT support deploys it; each
# account keeps its own data in %APPDATA%\Quillora.
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DISPLAY_NAME Quillora)
set(CPACK_NSIS_PACKAGE_NAME Quillora)
set(CPACK_NSIS_MUI_ICON ${CMAKE_CURRENT_SOURCE_DIR}/windows/quillora.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_CURRENT_SOURCE_DIR}/windows/quillora.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\\\quillora.exe")
set(CPACK_NSIS_CONTACT ${QUILLORA_CONTACT_EMAIL})
set(CPACK_NSIS_URL_INFO_ABOUT "https://quillora-formation.org")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# Start-menu entry: "Quillora" starts bin\quillora.exe. The command-line companion gets none; it
# is run from a terminal by support staff.
set(CPACK_PACKAGE_EXECUTABLES "quillora" "Quillora")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY bin)
set(CPACK_NSIS_MENU_LINKS "bin/quillora.exe" "Quillora")
include(CPack)
