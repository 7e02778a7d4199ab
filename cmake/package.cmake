# The release archive: `cmake --build build/win32 --target package` makes
# zumbrel-quorla-VERSION-win32.zip with the three programs, the hook DLLs
# and the 64-bit helper that `ddecmd monitor` finds beside ddecmd.exe, and
# a README for Windows users, all at the archive's top.
install(TARGETS Zumbrel Quorla ddecmd ddemonitor RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/resources/README-windows.txt DESTINATION . RENAME README.txt)
# The monitor's 64-bit side, from the 64-bit tree, stripped as CPack
# strips the targets above.
find_program(WIN64_STRIP x86_64-w64-mingw32-strip REQUIRED)
foreach(file ddemonitor64-${PROJECT_VERSION}.dll ddemonitor64-helper-${PROJECT_VERSION}.exe)
  install(PROGRAMS ${WIN64_BIN_DIR}/${file} DESTINATION .)
  install(CODE "execute_process(COMMAND \"${WIN64_STRIP}\" --strip-debug \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${file}\" COMMAND_ERROR_IS_FATAL ANY)")
endforeach()
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME zumbrel-quorla)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME zumbrel-quorla-${PROJECT_VERSION}-win32)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)  # the debug information stays in the build tree
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
