# The game's face on the command line: --help lists every option and exits 0,
# the README's Options section names the same options, --version exits 0, and
# an unknown option or a bad value exits 2 with what was wrong.
#
#   cmake -DGAME=path/to/game -DREADME=path/to/README.md -P game_help.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT GAME OR NOT README)
  message(FATAL_ERROR "GAME and README are required")
endif()

execute_process(COMMAND ${GAME} --help RESULT_VARIABLE _rc OUTPUT_VARIABLE _help ERROR_VARIABLE _err TIMEOUT 30)
if(NOT _rc STREQUAL "0")
  message(FATAL_ERROR "game --help exited with ${_rc}\n${_err}")
endif()

# The options --help lists: the first word of each option line.
set(_help_options)
string(REPLACE "\n" ";" _lines "${_help}")
foreach(_line IN LISTS _lines)
  if(_line MATCHES "^  (-h,)?(--[a-z][a-z0-9-]*)")
    list(APPEND _help_options "${CMAKE_MATCH_2}")
  endif()
endforeach()
list(LENGTH _help_options _count)
if(_count LESS 20)
  message(FATAL_ERROR "game --help lists only ${_count} options:\n${_help}")
endif()

# The options the README's Options section names (up to the next "## ").
file(READ "${README}" _readme)
string(FIND "${_readme}" "\n## Options\n" _at)
if(_at LESS 0)
  message(FATAL_ERROR "the README has no Options section")
endif()
string(SUBSTRING "${_readme}" ${_at} -1 _section)
string(SUBSTRING "${_section}" 1 -1 _section)
string(FIND "${_section}" "\n## " _end)
if(_end GREATER 0)
  string(SUBSTRING "${_section}" 0 ${_end} _section)
endif()
string(REGEX MATCHALL "`--[a-z][a-z0-9-]*" _readme_options "${_section}")
list(TRANSFORM _readme_options REPLACE "^`" "")
list(REMOVE_DUPLICATES _readme_options)

foreach(_o IN LISTS _help_options)
  if(NOT _o STREQUAL "--help" AND NOT _o IN_LIST _readme_options)
    message(FATAL_ERROR "game --help lists ${_o}, the README's Options section does not")
  endif()
endforeach()
foreach(_o IN LISTS _readme_options)
  if(NOT _o IN_LIST _help_options)
    message(FATAL_ERROR "the README's Options section names ${_o}, game --help does not list it")
  endif()
endforeach()

execute_process(COMMAND ${GAME} --version RESULT_VARIABLE _rc OUTPUT_VARIABLE _out TIMEOUT 30)
if(NOT _rc STREQUAL "0" OR NOT _out MATCHES "^cbgame [0-9]+\\.[0-9]+")
  message(FATAL_ERROR "game --version exited with ${_rc} and said '${_out}'")
endif()

foreach(_bad "--no-such-option" "--frames;0" "--dump-frames;9:3;frames" "--camera;high" "stray")
  execute_process(COMMAND ${GAME} ${_bad} RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err TIMEOUT 30)
  if(NOT _rc STREQUAL "2" OR NOT _err MATCHES "^game: .*\nusage: game")
    message(FATAL_ERROR "game ${_bad} exited with ${_rc} and said '${_err}'")
  endif()
endforeach()
