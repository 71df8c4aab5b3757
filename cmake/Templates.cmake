# The package templates in res/templates/ are copied beside the programs in
# the build tree, bin/res/templates, so a program run from there finds them
# the way an installed one does (the program's data folder holds res/ as the
# source tree does, so tests may hand the source tree as the data folder).
# Files are copied again when they change; the copy is part of the default
# build.
file(GLOB_RECURSE rezirezu_template_files CONFIGURE_DEPENDS
     LIST_DIRECTORIES false RELATIVE ${PROJECT_SOURCE_DIR}/res/templates
     ${PROJECT_SOURCE_DIR}/res/templates/*)
set(rezirezu_template_outputs "")
foreach(file IN LISTS rezirezu_template_files)
  set(source ${PROJECT_SOURCE_DIR}/res/templates/${file})
  set(target ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/res/templates/${file})
  add_custom_command(
    OUTPUT ${target}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${target}
    DEPENDS ${source}
    COMMENT "Copying res/templates/${file}"
    VERBATIM)
  list(APPEND rezirezu_template_outputs ${target})
endforeach()
add_custom_target(rezirezu_templates ALL DEPENDS ${rezirezu_template_outputs})
