# Nothing above the host layer knows the host: the game's sources (Src/Game)
# start no threads, take no locks, sleep on no host clock, open no host files
# and read no host options; they reach all of it through the platform calls
# of Src/Platform. Fails listing every line that does.
#
#   cmake -DSRC=path/to/Src -P game_knows_no_host.cmake

if(NOT SRC)
  message(FATAL_ERROR "SRC is required")
endif()
set(_patterns
  "#include <(thread|mutex|condition_variable|chrono|fstream|filesystem|string)>"
  "std::(thread|mutex|condition_variable|lock_guard|unique_lock|this_thread|chrono|string|to_string)"
  "[^A-Za-z_]fopen[ (]"
  "Host_GetOptions"
  "Host_WarnOnce"
  "getenv"
)
file(GLOB_RECURSE _files "${SRC}/Game/*.cpp" "${SRC}/Game/*.h")
set(_found "")
foreach(_f ${_files})
  file(STRINGS "${_f}" _lines)
  set(_n 0)
  foreach(_line IN LISTS _lines)
    math(EXPR _n "${_n} + 1")
    foreach(_p ${_patterns})
      if(_line MATCHES "${_p}")
        file(RELATIVE_PATH _rel "${SRC}" "${_f}")
        string(APPEND _found "${_rel}:${_n}: ${_line}\n")
        break()
      endif()
    endforeach()
  endforeach()
endforeach()
if(_found)
  message(FATAL_ERROR "game code uses host facilities directly:\n${_found}")
endif()
