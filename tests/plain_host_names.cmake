# The host layer and the game name their identifiers plainly: no console
# maker's trade name (DualShock, Ps1, Ps2) is part of one. Texts in quotes
# are left alone (the game's own strings stay as they are). Fails listing
# every line that has one.
#
#   cmake -DROOT=path/to/repository -P plain_host_names.cmake

if(NOT ROOT)
  message(FATAL_ERROR "ROOT is required")
endif()
file(GLOB_RECURSE _files "${ROOT}/Src/*.cpp" "${ROOT}/Src/*.h" "${ROOT}/tests/*.cpp" "${ROOT}/tests/*.h"
     "${ROOT}/tools/*.cpp" "${ROOT}/tools/*.h" "${ROOT}/ps2/*.cpp" "${ROOT}/ps2/*.h" "${ROOT}/bench/*.cpp")
set(_found "")
foreach(_f ${_files})
  file(STRINGS "${_f}" _lines)
  set(_n 0)
  foreach(_line IN LISTS _lines)
    math(EXPR _n "${_n} + 1")
    string(REGEX REPLACE "\"([^\"\\\\]|\\\\.)*\"" "\"\"" _code "${_line}")
    if(_code MATCHES "DualShock|Ps[12]")
      file(RELATIVE_PATH _rel "${ROOT}" "${_f}")
      string(APPEND _found "${_rel}:${_n}: ${_line}\n")
    endif()
  endforeach()
endforeach()
if(_found)
  message(FATAL_ERROR "identifiers with a trade name:\n${_found}")
endif()
