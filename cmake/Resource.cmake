# The program's data folder Resource/ (package templates) is copied beside
# the programs in the build tree, bin/Resource, so a program run from there
# finds its templates the way an installed one does. Files are copied again
# when they change; the copy is part of the default build.
file(GLOB_RECURSE rezirezu_resource_files CONFIGURE_DEPENDS
     LIST_DIRECTORIES false RELATIVE ${PROJECT_SOURCE_DIR}/Resource
     ${PROJECT_SOURCE_DIR}/Resource/*)
set(rezirezu_resource_outputs "")
foreach(file IN LISTS rezirezu_resource_files)
  set(source ${PROJECT_SOURCE_DIR}/Resource/${file})
  set(target ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Resource/${file})
  add_custom_command(
    OUTPUT ${target}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${target}
    DEPENDS ${source}
    COMMENT "Copying Resource/${file}"
    VERBATIM)
  list(APPEND rezirezu_resource_outputs ${target})
endforeach()
add_custom_target(rezirezu_resource ALL DEPENDS ${rezirezu_resource_outputs})
