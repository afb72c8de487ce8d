# Set-up and checks shared by the pad-driven game tests (include()d; they
# read GAME, CHECK, GOLDEN and WORK of the including script).

# zk_begin_work(VAR...): each named variable must be set; WORK is emptied and
# holds an empty memory-card folder.
macro(zk_begin_work)
  foreach(_var ${ARGN})
    if(NOT ${_var})
      string(REPLACE ";" ", " _vars "${ARGN}")
      message(FATAL_ERROR "${_vars} are required")
    endif()
  endforeach()
  file(REMOVE_RECURSE "${WORK}")
  file(MAKE_DIRECTORY "${WORK}/memcards")
endmacro()

# The pad lines that set a season up from the title: the modes menu's season
# tab, the set-up on the user's team, the coach profile's styles kept; the
# season's hub 250 opens at frame 722.
set(ZK_PAD_TO_SEASON_HUB "1 0 -
202-202 0 START
262-262 0 CROSS
322-322 0 DOWN
352-352 0 CROSS
422-422 0 R1
482-482 0 START
602-602 0 START
662-662 0 CROSS
722-722 0 CROSS
")

# zk_run_front_end(FRAMES TIMEOUT ARGS...): the game from its start for
# FRAMES frames, headless and unpaced on seed 1, driven by WORK/pad.txt with
# its cards in WORK/memcards; it must end on its own.
function(zk_run_front_end _frames _timeout)
  execute_process(COMMAND ${GAME} --frames ${_frames} --headless --seed 1 --unpaced --memcards "${WORK}/memcards"
                          --input "${WORK}/pad.txt" ${ARGN}
                  RESULT_VARIABLE _rc ERROR_VARIABLE _err TIMEOUT ${_timeout})
  if(NOT _rc STREQUAL "0")
    message(FATAL_ERROR "the run did not end on its own (${_rc})\n${_err}")
  endif()
endfunction()

# zk_check_goldens(FRAME,NAME...): each dumped frame WORK/frames/frameFRAME
# (FRAME written in six digits) shows the picture GOLDEN/NAME.png, pixel for
# pixel.
function(zk_check_goldens)
  foreach(_pair ${ARGN})
    string(REPLACE "," ";" _pair "${_pair}")
    list(GET _pair 0 _frame)
    list(GET _pair 1 _golden)
    string(LENGTH "${_frame}" _digits)
    while(_digits LESS 6)
      string(PREPEND _frame "0")
      math(EXPR _digits "${_digits} + 1")
    endwhile()
    execute_process(COMMAND ${CHECK} ${GOLDEN}/${_golden}.png ${WORK}/frames/frame${_frame}.png
                    RESULT_VARIABLE _rc ERROR_VARIABLE _err)
    if(NOT _rc EQUAL 0)
      message(FATAL_ERROR "frame ${_frame} is not ${_golden}.png: ${_err}")
    endif()
  endforeach()
endfunction()

# zk_check_note(DIR FRAME SCREENS PAD WHAT): the note of dumped frame FRAME
# (four digits) in DIR lists the screens SCREENS and, when PAD is not "-",
# names PAD (side and slot) as the player pad 0 drives.
function(zk_check_note _dir _frame _screens _pad _what)
  file(STRINGS "${_dir}/frame00${_frame}.txt" _lines)
  list(GET _lines 0 _first)
  if(NOT _first STREQUAL "screens ${_screens}")
    message(FATAL_ERROR "frame ${_frame}: ${_what}: the screens are \"${_first}\"")
  endif()
  if(NOT _pad STREQUAL "-")
    list(FILTER _lines INCLUDE REGEX "^pad0 ")
    if(NOT _lines MATCHES "^pad0 ${_pad} ")
      message(FATAL_ERROR "frame ${_frame}: ${_what}: the pad's player is \"${_lines}\", not \"${_pad}\"")
    endif()
  endif()
endfunction()
