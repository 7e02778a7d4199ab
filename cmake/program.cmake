# add_program(NAME RC_FILE SOURCES...): one of the two window programs, with
# its resource script from resources/ and the libraries both link.
function(add_program name rc_file)
  add_executable(${name} WIN32 ${ARGN} ${RESOURCES_DIR}/${rc_file})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${RESOURCES_DIR})
  target_link_libraries(${name} PRIVATE core dde ui)
endfunction()
