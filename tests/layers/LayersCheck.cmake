# The house drawn from the includes: a file of a room includes headers of its own room and
# of the rooms below it only, as its library links them, and only the SQLite door includes
# sqlite3.h. Run as cmake -DSOURCE_DIR=<the project's src folder> -P LayersCheck.cmake.
cmake_minimum_required(VERSION 3.20)

# What each room may include besides itself; every room may include the base.
set(below_base "")
set(below_language "")
set(below_data/sqlite "")
set(below_data/records data/sqlite)
set(below_data/binding data/records data/sqlite)
set(below_data/file data/records data/sqlite)
set(below_scores data/file data/records data/sqlite)
set(below_import data/file data/records data/sqlite)
set(below_search data/records data/sqlite)
set(below_report scores data/file data/records data/sqlite)
set(below_ui language)
set(below_controls ui data/binding data/records data/sqlite)
set(below_pages controls ui search scores data/binding data/records data/sqlite)
set(below_about ui)
set(below_modules pages ui)
set(below_app pages about controls ui search report scores data/file data/binding data/records data/sqlite language)

# The room of each header, by its bare name; a form's generated header is its form's.
file(GLOB_RECURSE headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.ui)
foreach(header ${headers})
  get_filename_component(room ${header} DIRECTORY)
  get_filename_component(name ${header} NAME)
  if(name MATCHES "^(.*)\\.ui$")
    set(name "ui_${CMAKE_MATCH_1}.h")
  endif()
  set(room_of_${name} ${room})
endforeach()

set(faults "")
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
foreach(source ${sources})
  get_filename_component(room ${source} DIRECTORY)
  if(NOT DEFINED below_${room})
    string(APPEND faults "${source}: the room ${room} has no place in the house\n")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" name
                         "${line}")
    if(name STREQUAL "sqlite3.h" AND NOT room STREQUAL "data/sqlite")
      string(APPEND faults "${source}: includes sqlite3.h outside the SQLite door\n")
    endif()
    if(NOT DEFINED room_of_${name})
      continue() # Qt, the standard library or a generated header
    endif()
    set(target ${room_of_${name}})
    if(NOT target STREQUAL room AND NOT target IN_LIST below_${room} AND
       NOT target STREQUAL "base")
      string(APPEND faults "${source}: includes ${name} of ${target}, not below ${room}\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes that run up the house:\n${faults}")
endif()
