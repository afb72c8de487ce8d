# The game's folders stand in the order of its subsystems, and a file includes
# only what stands at or below its own folder:
#
#   support   the zk* files of core/, gfx/, audio/ and online/ (the support
#             library): they include only support and platform headers, each
#             folder's at or below its own subsystem
#   1 core  2 data  3 sim  4 physics  5 moves  6 behaviours  7 teamai  8 gfx
#   9 anim  10 arena  11 camera  12 audio  14 presentation  15 shell
#   16 screens  17 ai  18 career_screens  19 online
#   top       core's GameMain, GameLifecycle, GameFlow, GameFrames,
#             GameOptions, GamePresets, GameIcon and Input: they see every folder
#
# A folder's record header (structs, enums and constants only) sits at the
# bottom: every file may include it, and it includes only other record
# headers, standard headers and the platform's memory types. The host layer
# includes no game header (the host's entry point aside).
#
# A folder's functions that other folders call are declared in its services
# header (XxxServices.h). An include against the order is allowed only when
# the baseline lists it (one "includer included" pair a line, paths below
# Src/Game), and a listed one names a services header: these are the calls the
# design itself makes across subsystems, upward. The baseline may only shrink
# (but for the one line of a call that a newly built part of the design makes
# upward): a new backward include fails, and so does a listed one that has
# gone, so that its line is taken out.
#
#   cmake -DSRC=path/to/Src -DBASELINE=game_layers_baseline.txt -P game_layers.cmake

cmake_minimum_required(VERSION 3.25)


if(NOT SRC OR NOT BASELINE)
  message(FATAL_ERROR "SRC and BASELINE are required")
endif()
get_filename_component(SRC "${SRC}" ABSOLUTE)

set(_rank_core 1)
set(_rank_data 2)
set(_rank_sim 3)
set(_rank_physics 4)
set(_rank_moves 5)
set(_rank_behaviours 6)
set(_rank_teamai 7)
set(_rank_gfx 8)
set(_rank_anim 9)
set(_rank_arena 10)
set(_rank_camera 11)
set(_rank_audio 12)
set(_rank_presentation 14)
set(_rank_shell 15)
set(_rank_screens 16)
set(_rank_ai 17)
set(_rank_career_screens 18)
set(_rank_online 19)
set(_rank_top 20)

set(_top_names GameMain GameLifecycle GameFlow GameFrames GameOptions GamePresets GameIcon Input GameServices)
set(_support_folders core gfx audio online)

# One record header a folder (paths below Src/Game); the support library has
# its own in core, gfx and online, and core one more for the program's top.
set(_records
  core/zktypes.h
  gfx/zkgfxtypes.h
  online/zknettypes.h
  core/GameTypes.h
  data/DataTypes.h
  physics/PhysicsTypes.h
  moves/MoveTypes.h
  behaviours/BhvTypes.h
  teamai/TeamAiTypes.h
  anim/AnimTypes.h
  arena/ArenaTypes.h
  presentation/PresentationTypes.h
  shell/ShellTypes.h
  screens/ScreenTypes.h
  ai/Legacy/LegacyTypes.h
  career_screens/CareerScreenTypes.h
  online/OnlineTypes.h
)

# Where a path below Src/Game stands: _kind is top, support, record or plain.
function(_layer_place rel)
  string(REGEX MATCH "^[^/]+" _folder "${rel}")
  get_filename_component(_stem "${rel}" NAME_WE)
  set(_kind plain)
  set(_support 0)
  if(_folder IN_LIST _support_folders AND _stem MATCHES "^zk")
    set(_support 1)
  endif()
  if(rel IN_LIST _records)
    set(_kind record)
  elseif(_folder STREQUAL "core" AND _stem IN_LIST _top_names)
    set(_kind top)
  elseif(_folder IN_LIST _support_folders AND _stem MATCHES "^zk")
    set(_kind support)
  endif()
  if(_kind STREQUAL "top")
    set(_rank ${_rank_top})
  elseif(DEFINED _rank_${_folder})
    set(_rank ${_rank_${_folder}})
  else()
    set(_rank "")
  endif()
  set(_kind ${_kind} PARENT_SCOPE)
  set(_support ${_support} PARENT_SCOPE)
  set(_rank ${_rank} PARENT_SCOPE)
  set(_folder ${_folder} PARENT_SCOPE)
endfunction()

# The baseline.
set(_errors "")
file(STRINGS "${BASELINE}" _base_lines)
set(_baseline "")
foreach(_line IN LISTS _base_lines)
  string(REGEX REPLACE "#.*" "" _line "${_line}")
  string(STRIP "${_line}" _line)
  if(_line STREQUAL "")
    continue()
  endif()
  if(NOT _line MATCHES "^([^ ]+) +([^ ]+)$")
    message(FATAL_ERROR "${BASELINE}: not an 'includer included' pair: ${_line}")
  endif()
  set(_includer "${CMAKE_MATCH_1}")
  set(_included "${CMAKE_MATCH_2}")
  if(NOT _included MATCHES "Services\\.h$")
    string(APPEND _errors "${BASELINE}: ${_includer} reaches ${_included}, not a services header\n")
  endif()
  list(APPEND _baseline "${_includer}>${_included}")
endforeach()

set(_new "")
set(_seen "")
foreach(_r IN LISTS _records)
  if(NOT EXISTS "${SRC}/Game/${_r}")
    string(APPEND _errors "record header ${_r} is missing\n")
  endif()
endforeach()

file(GLOB_RECURSE _files "${SRC}/Game/*.cpp" "${SRC}/Game/*.h")
list(SORT _files)
foreach(_f IN LISTS _files)
  file(RELATIVE_PATH _rel "${SRC}/Game" "${_f}")
  _layer_place("${_rel}")
  set(_from_kind ${_kind})
  set(_from_support ${_support})
  set(_from_rank ${_rank})
  set(_from_folder ${_folder})
  if(_from_rank STREQUAL "")
    string(APPEND _errors "${_rel}: folder ${_from_folder} has no place in the order\n")
    continue()
  endif()
  file(STRINGS "${_f}" _incs REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(_inc IN LISTS _incs)
    if(_inc MATCHES "<[^>]+>")
      continue()
    endif()
    string(REGEX MATCH "\"([^\"]+)\"" _m "${_inc}")
    set(_path "${CMAKE_MATCH_1}")
    if(_path MATCHES "^Platform/")
      if(_from_kind STREQUAL "record" AND NOT _path STREQUAL "Platform/ee/ee_memory.h")
        string(APPEND _errors "${_rel}: a record header includes ${_path}\n")
      endif()
      continue()
    endif()
    if(NOT _path MATCHES "^Game/(.+)$")
      if(_from_kind STREQUAL "record")
        string(APPEND _errors "${_rel}: a record header includes ${_path}\n")
      endif()
      continue()
    endif()
    set(_to "${CMAKE_MATCH_1}")
    _layer_place("${_to}")
    set(_to_kind ${_kind})
    set(_to_rank ${_rank})
    set(_to_support ${_support})
    if(_to_rank STREQUAL "")
      string(APPEND _errors "${_rel}: includes ${_to}, whose folder has no place in the order\n")
      continue()
    endif()
    if(_to_kind STREQUAL "record" AND (_to_support OR NOT _from_support))
      continue()
    endif()
    if(_from_kind STREQUAL "record")
      string(APPEND _errors "${_rel}: a record header includes ${_to}, which is not one\n")
      continue()
    endif()
    if(_to_rank LESS_EQUAL _from_rank AND (_to_support OR NOT _from_support))
      continue()
    endif()
    set(_pair "${_rel}>${_to}")
    if(_pair IN_LIST _baseline)
      list(APPEND _seen "${_pair}")
    else()
      string(APPEND _new "  ${_rel} ${_to}\n")
    endif()
  endforeach()
endforeach()

# The host layer knows no game header (its entry point, which starts the
# game, aside).
file(GLOB_RECURSE _host_files "${SRC}/Platform/*.cpp" "${SRC}/Platform/*.h")
foreach(_f IN LISTS _host_files)
  if(_f MATCHES "/host_main\\.cpp$")
    continue()
  endif()
  file(STRINGS "${_f}" _incs REGEX "^[ \t]*#[ \t]*include[ \t]*\"Game/")
  if(_incs)
    file(RELATIVE_PATH _rel "${SRC}" "${_f}")
    string(APPEND _errors "${_rel}: the host layer includes a game header\n")
  endif()
endforeach()

set(_stale "")
foreach(_pair IN LISTS _baseline)
  if(NOT _pair IN_LIST _seen)
    string(REPLACE ">" " " _line "${_pair}")
    string(APPEND _stale "  ${_line}\n")
  endif()
endforeach()

list(LENGTH _baseline _count)
if(_new)
  string(APPEND _errors "includes against the order of the folders, not in the baseline:\n${_new}")
endif()
if(_stale)
  string(APPEND _errors "baseline lines whose include has gone (take them out of ${BASELINE}):\n${_stale}")
endif()
if(_errors)
  message(FATAL_ERROR "${_errors}")
endif()
message(STATUS "layers hold; ${_count} backward includes in the baseline")
