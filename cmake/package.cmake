# The release archive: `cmake --build build/win32 --target package` makes
# zumbrel-quorla-VERSION-win32.zip with the three programs, the hook DLL
# that `ddecmd monitor` loads from beside ddecmd.exe, and a README for
# Windows users, all at the archive's top.
install(TARGETS Zumbrel Quorla ddecmd ddemonitor RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/resources/README-windows.txt DESTINATION . RENAME README.txt)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME zumbrel-quorla)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME zumbrel-quorla-${PROJECT_VERSION}-win32)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)  # the debug information stays in the build tree
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
