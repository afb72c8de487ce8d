# The options from a pad, saved: the title menu's "Options" opens the
# options screen on its rules; CROSS turns "Shot Clock" off (the screen then
# shows "Off"), TRIANGLE goes back to the title menu, whose "Memory Card"
# saves the settings on an empty card. A second run does the same without
# the CROSS. The two settings images differ in the shot-clock word alone, and
# there the one run holds 1, the other 0.
#
#   cmake -DGAME=game -DCHECK=png_colours_check -DWORK=dir -P game_options_saved.cmake

if(NOT GAME OR NOT CHECK OR NOT WORK)
  message(FATAL_ERROR "GAME, CHECK and WORK are required")
endif()
file(REMOVE_RECURSE "${WORK}")

# The settings image: the settings record at byte 4304, its shot-clock word
# 232 bytes into it.
set(_shot_clock 4536)

function(save _dir _change)
  file(MAKE_DIRECTORY "${WORK}/${_dir}/memcards")
  file(WRITE "${WORK}/${_dir}/pad.txt" "1 0 -
202-202 0 START
262-262 0 CROSS
322-322 0 DOWN
332-332 0 DOWN
352-352 0 CROSS
${_change}
462-462 0 TRIANGLE
522-522 0 DOWN
542-542 0 CROSS
602-602 0 DOWN
622-622 0 CROSS
702-702 0 CROSS
802-802 0 START
882-882 0 RIGHT
902-902 0 CROSS
")
  execute_process(COMMAND ${GAME} --frames 1102 --headless --seed 1 --unpaced --memcards "${WORK}/${_dir}/memcards"
                          --input "${WORK}/${_dir}/pad.txt" --dump-frames 402:452 "${WORK}/${_dir}/frames"
                  RESULT_VARIABLE _rc ERROR_VARIABLE _err TIMEOUT 280)
  if(NOT _rc STREQUAL "0")
    message(FATAL_ERROR "the ${_dir} run did not end on its own (${_rc})\n${_err}")
  endif()
  file(GLOB _saves "${WORK}/${_dir}/memcards/*/*Setting1/*Setting1")
  list(LENGTH _saves _n)
  if(NOT _n EQUAL 1)
    message(FATAL_ERROR "the ${_dir} run saved no settings: ${_saves}")
  endif()
  file(READ "${_saves}" _hex HEX)
  set(_image_${_dir} "${_hex}" PARENT_SCOPE)
endfunction()

save(changed "432-432 0 CROSS")
save(kept "")

# The options screen is up on its rules: its first row drawn (as
# the frame buffer holds its colour).
execute_process(COMMAND ${CHECK} "${WORK}/changed/frames/frame000422.png" 640 448 202838:800@40,112,600,128
                RESULT_VARIABLE _rc ERROR_VARIABLE _err)
if(NOT _rc STREQUAL "0")
  message(FATAL_ERROR "the options screen shows no rows\n${_err}")
endif()

string(LENGTH "${_image_changed}" _len)
string(LENGTH "${_image_kept}" _len_kept)
if(NOT _len EQUAL 9432 OR NOT _len_kept EQUAL 9432)
  message(FATAL_ERROR "the settings images hold ${_len} and ${_len_kept} hex digits, not 9432")
endif()
# Byte by byte: every differing byte lies in the shot-clock word.
math(EXPR _last "${_len} / 2 - 1")
set(_differ "")
foreach(_i RANGE 0 ${_last})
  math(EXPR _at "${_i} * 2")
  string(SUBSTRING "${_image_changed}" ${_at} 2 _a)
  string(SUBSTRING "${_image_kept}" ${_at} 2 _b)
  if(NOT _a STREQUAL _b)
    list(APPEND _differ ${_i})
  endif()
endforeach()
if(NOT _differ)
  message(FATAL_ERROR "CROSS on \"Shot Clock\" changed nothing in the saved settings")
endif()
math(EXPR _word_end "${_shot_clock} + 3")
foreach(_i ${_differ})
  if(_i LESS _shot_clock OR _i GREATER _word_end)
    message(FATAL_ERROR "the saved settings differ at byte ${_i}, outside the shot-clock word: ${_differ}")
  endif()
endforeach()
math(EXPR _at "${_shot_clock} * 2")
string(SUBSTRING "${_image_changed}" ${_at} 8 _changed_word)
string(SUBSTRING "${_image_kept}" ${_at} 8 _kept_word)
if(NOT _changed_word STREQUAL "00000000" OR NOT _kept_word STREQUAL "01000000")
  message(FATAL_ERROR "the shot-clock words are ${_changed_word} and ${_kept_word}, not 00000000 and 01000000")
endif()
message(STATUS "the options screen changed the shot clock and the saved settings hold it alone")
