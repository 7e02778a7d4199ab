# 64-bit Windows executables: the small 64-bit tree (build/win64).
set(MINGW_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-toolchain.cmake)
