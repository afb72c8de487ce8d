# The pause menu in a game from a pad: a seeded exhibition whose home side
# the pad plays. START pauses into the pause menu over the frozen game and
# TRIANGLE resumes it; during the introductions only the statistics and
# quit items are offered, so a second START opens the menu on the
# statistics item: CROSS opens the statistics menu, three downs and CROSS
# its injuries. A second run pauses, goes up to "Quit Game" (the last item
# offered), opens the quit menu, takes "Quit" and the game ends: the run
# leaves long before its last frame.
#
#   cmake -DGAME=path/to/game -DCHECK=png_colours_check -DWORK=dir -P game_pause_menu.cmake

if(NOT GAME OR NOT CHECK OR NOT WORK)
  message(FATAL_ERROR "GAME, CHECK and WORK are required")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/stats" "${WORK}/quit")

function(check _dir _frame _what)
  execute_process(COMMAND ${CHECK} "${WORK}/${_dir}/frame00${_frame}.png" 640 448 ${ARGN}
                  RESULT_VARIABLE _rc ERROR_VARIABLE _err)
  if(NOT _rc STREQUAL "0")
    message(FATAL_ERROR "${_dir} frame ${_frame}: ${_what}\n${_err}")
  endif()
endfunction()

# One seeded exhibition of _frames frames driven by the pad script of _dir,
# its frames from 1340 on dumped there (the game itself starts after the
# loading and versus screens, near frame 1060).
function(play _dir _frames)
  math(EXPR _last "${_frames} - 1")
  execute_process(COMMAND ${GAME} --play 7 123 --seed 1 --frames ${_frames} --unpaced --headless
                          --input "${WORK}/${_dir}/pad.txt" --dump-frames 1340:${_last} "${WORK}/${_dir}"
                  RESULT_VARIABLE _rc ERROR_VARIABLE _err TIMEOUT 300)
  if(NOT _rc STREQUAL "0")
    message(FATAL_ERROR "the ${_dir} run ended with ${_rc}\n${_err}")
  endif()
endfunction()

# The pause menu's panel, along its top above the items, and the quit
# menu's, in the middle below its caption; the statistics menu's caption
# (as the frame buffer holds their colours).
set(_panel 080848)
set(_pause_top ${_panel}:4000@180,96,460,140)
set(_no_pause_top ${_panel}:<1@180,96,460,140)
set(_quit_panel ${_panel}:4000@180,200,460,300)
set(_stats_caption d8a828:50@170,70,470,110)
set(_no_stats_caption d8a828:<1@170,70,470,110)

file(WRITE "${WORK}/stats/pad.txt"
     "1 0 -\n1350-1350 0 START\n1380-1380 0 TRIANGLE\n1410-1410 0 START\n1440-1440 0 CROSS\n"
     "1460-1460 0 DOWN\n1470-1470 0 DOWN\n1480-1480 0 DOWN\n1500-1500 0 CROSS\n")
play(stats 1530)
check(stats 1345 "the game is paused before START" ${_no_pause_top})
check(stats 1360 "START did not open the pause menu" ${_pause_top})
check(stats 1390 "TRIANGLE did not resume the game" ${_no_pause_top})
# The players' places each dumped frame lists.
file(SHA256 "${WORK}/stats/frame001385.txt" _a)
file(SHA256 "${WORK}/stats/frame001395.txt" _b)
if(_a STREQUAL _b)
  message(FATAL_ERROR "the game does not run on after TRIANGLE")
endif()
check(stats 1420 "the second START did not open the pause menu" ${_pause_top})
file(SHA256 "${WORK}/stats/frame001422.txt" _a)
file(SHA256 "${WORK}/stats/frame001432.txt" _b)
if(NOT _a STREQUAL _b)
  message(FATAL_ERROR "the game moves under the pause menu")
endif()
check(stats 1450 "CROSS on the statistics item did not open the statistics menu" ${_no_pause_top}
      ${_stats_caption})
check(stats 1520 "the statistics menu's injuries item did not open the injuries screen" ${_no_pause_top}
      ${_no_stats_caption})

file(WRITE "${WORK}/quit/pad.txt"
     "1 0 -\n1350-1350 0 START\n1370-1370 0 UP\n1380-1380 0 CROSS\n1400-1400 0 UP\n1410-1410 0 CROSS\n")
play(quit 3050)
check(quit 1390 "CROSS on \"Quit Game\" did not open the quit menu" ${_no_pause_top} ${_quit_panel})
file(GLOB _frames "${WORK}/quit/frame*.png")
list(LENGTH _frames _count)
if(_count GREATER 200)
  message(FATAL_ERROR "the game did not end on \"Quit\": ${_count} frames were drawn after frame 1340")
endif()
message(STATUS "START pauses into the pause menu; resume, statistics, injuries and quit work")
