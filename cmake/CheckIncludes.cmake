# Fails when a file under SOURCE_DIR includes a header of a folder above its
# own, or of a peer, in the order of Layers.cmake; when a folder is missing
# from that order; or when a Qt header appears outside app/.
#
#   cmake -DSOURCE_DIR=<src> [-DSTAMP=<file>] -P CheckIncludes.cmake
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckIncludes: SOURCE_DIR is not set")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

# folder -> level; longer folder names are matched first.
set(folders "")
set(level 0)
foreach(entry IN LISTS REZIREZU_LAYERS)
  string(REPLACE "|" ";" peers "${entry}")
  foreach(folder IN LISTS peers)
    set(level_of_${folder} ${level})
    list(APPEND folders ${folder})
  endforeach()
  math(EXPR level "${level} + 1")
endforeach()
list(SORT folders COMPARE STRING ORDER DESCENDING)  # "writers/x" before "writers"

# The folder a path (relative to SOURCE_DIR) belongs to; empty when none.
function(folder_of path out)
  foreach(folder IN LISTS folders)
    string(LENGTH "${folder}/" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    if(head STREQUAL "${folder}/")
      set(${out} ${folder} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.hpp ${SOURCE_DIR}/*.c ${SOURCE_DIR}/*.cpp)
set(problems "")
foreach(file IN LISTS files)
  get_filename_component(directory ${file} DIRECTORY)
  folder_of("${file}" own)
  # The desktop program is the top of the house: its sub-folders (windows,
  # documents, dialogs...) are one folder as far as the order goes.
  if(NOT own STREQUAL directory AND NOT own STREQUAL "app")
    list(APPEND problems "${file}: its folder ${directory}/ is not in the order of cmake/Layers.cmake")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" header "${line}")
    if(NOT own STREQUAL "app" AND header MATCHES "^Q[A-Za-z]*(/|$)")
      list(APPEND problems "${file}: includes the Qt header ${header} outside app/")
      continue()
    endif()
    if(NOT line MATCHES "\"")
      continue()
    endif()
    if(NOT header MATCHES "/")
      continue()  # a header beside the file, in its own folder
    endif()
    folder_of("${header}" target)
    if(target STREQUAL "" OR NOT EXISTS ${SOURCE_DIR}/${header})
      continue()  # not a header of src/ (a test fixture, a library)
    endif()
    if(target STREQUAL own)
      continue()
    endif()
    if(NOT level_of_${target} LESS level_of_${own})
      list(APPEND problems "${file}: ${own}/ may not include ${header} (${target}/ is not below it)")
    endif()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Includes against the folder order (cmake/Layers.cmake):\n  ${text}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
