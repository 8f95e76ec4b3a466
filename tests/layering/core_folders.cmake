cmake_minimum_required(VERSION 3.25)
# The folders of src/core are layers. A file may include the headers of its
# own folder and of the folders on lower lines of CORE_LAYERS, never those of
# a folder on its own line or above: so calculation never calls into the
# applications, nor the display into the programs. A public header
# (include/core/<name>.h) belongs to the folder that defines what it
# declares (CORE_PUBLIC_HEADERS); one that declares nothing to define
# (constants, types and inline functions only) belongs to none and is open to
# every folder.
#
#   cmake -DCORE=<src/core> -P core_folders.cmake
#       checks every file under src/core;
#   cmake -DCORE=<src/core> -DPROBE=<file> -DPROBE_FOLDER=<folder> -P core_folders.cmake
#       checks one file as if it lay in <folder>.
# Either way it fails naming each include that goes the wrong way.

# Lowest first; folders on one line stand side by side.
set(CORE_LAYERS
  "state host"
  "texts lcd"
  "menus"
  "calc resets"
  "display settings data"
  "keyboard memory"
  "math self_test apps keys"
  "programs")

# name=folder for every header in include/core
set(CORE_PUBLIC_HEADERS
  calc_state=state
  calc_state_repair=state
  core_host=host
  lcd_image=
  key_codes=texts
  lcd_drawing=lcd
  display=display
  number_transfer=calc
  key_script=keyboard
  face_labels=keyboard
  key_dispatch=keys)

set(rank 0)
foreach(line IN LISTS CORE_LAYERS)
  math(EXPR rank "${rank} + 1")
  string(REPLACE " " ";" folders "${line}")
  foreach(folder IN LISTS folders)
    set(rank_of_${folder} ${rank})
  endforeach()
endforeach()
foreach(entry IN LISTS CORE_PUBLIC_HEADERS)
  string(REGEX REPLACE "=.*" "" name "${entry}")
  string(REGEX REPLACE "^[^=]*=" "" folder "${entry}")
  set(folder_of_public_${name} "${folder}")
  set(known_public_${name} TRUE)
endforeach()

set(problems "")

# The folder a file or an included header belongs to: "" for one open to
# all, "-" for a header of no core folder (a lower library, the standard
# library), "?" for a name the tables above lack.
function(core_folder_of path result)
  if(path MATCHES "^core/([a-z_]+)\\.h$")
    set(name ${CMAKE_MATCH_1})
    if(known_public_${name})
      set(${result} "${folder_of_public_${name}}" PARENT_SCOPE)
    else()
      set(${result} "?core/${name}.h" PARENT_SCOPE)
    endif()
  elseif(path MATCHES "^([a-z_]+)/")
    set(folder ${CMAKE_MATCH_1})
    if(DEFINED rank_of_${folder})
      set(${result} ${folder} PARENT_SCOPE)
    elseif(EXISTS "${CORE}/${folder}")
      set(${result} "?${folder}/" PARENT_SCOPE)
    else()
      set(${result} "-" PARENT_SCOPE)
    endif()
  else()
    set(${result} "-" PARENT_SCOPE)
  endif()
endfunction()

function(check_file file folder shown)
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    core_folder_of("${header}" target)
    if(target STREQUAL "-" OR target STREQUAL "" OR target STREQUAL folder)
      continue()
    endif()
    if(target MATCHES "^\\?")
      string(SUBSTRING "${target}" 1 -1 name)
      list(APPEND problems "${shown}: ${name} has no place in the layers of tests/layering/core_folders.cmake")
    elseif(NOT rank_of_${target} LESS rank_of_${folder})
      list(APPEND problems "${shown}: ${folder} may not include ${header} (${target} is not below ${folder})")
    endif()
  endforeach()
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

if(DEFINED PROBE)
  if(NOT DEFINED rank_of_${PROBE_FOLDER})
    message(FATAL_ERROR "no folder ${PROBE_FOLDER} in the layers")
  endif()
  check_file("${PROBE}" ${PROBE_FOLDER} "probe in ${PROBE_FOLDER}")
else()
  file(GLOB_RECURSE files RELATIVE "${CORE}" "${CORE}/*.h" "${CORE}/*.cpp")
  foreach(file IN LISTS files)
    if(file MATCHES "^include/core/([a-z_]+)\\.h$")
      core_folder_of("core/${CMAKE_MATCH_1}.h" folder)
      if(folder STREQUAL "")
        # Open to all, so it may include only what is open to all.
        set(folder "-open")
        set(rank_of_-open 0)
      endif()
    elseif(file MATCHES "^([a-z_]+)/")
      core_folder_of("${file}" folder)
    else()
      continue()
    endif()
    if(folder MATCHES "^\\?")
      string(SUBSTRING "${folder}" 1 -1 name)
      list(APPEND problems "src/core/${file}: ${name} has no place in the layers of tests/layering/core_folders.cmake")
      continue()
    endif()
    check_file("${CORE}/${file}" ${folder} "src/core/${file}")
  endforeach()
endif()

if(problems)
  foreach(problem IN LISTS problems)
    message(NOTICE "${problem}")
  endforeach()
  list(LENGTH problems count)
  message(FATAL_ERROR "${count} include(s) against the layers of src/core")
endif()
