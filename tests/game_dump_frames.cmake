# A headless run writes the presented frames it is asked for as PNG files.
#   CASE=range: frames 1 and 2 of a 4-frame run, as PNG files.
#   CASE=first: a 1-frame run hands exactly its one frame to the outputs, 640
#   x 448; the intro movie shows its first picture in frame 2 (the player's
#   display shows its other buffer first); the frame after the intro's 102
#   is the front end's loading screen fading in over the clear colour the
#   game starts with (black).
#   CASE=folder: a folder that does not exist yet is made, two levels deep.
#   CASE=unwritable: frames that cannot be written end the run, failed, with
#   a message; so does a trace or a screen log that cannot be written.
#   CASE=late: frames dumped from frame 1700 of a game (its play), which draws nothing
#   until shortly before, are byte for byte those of a run that draws from
#   its first frame (a screenshot folder makes it draw them all).
function(run_game)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK})
  execute_process(COMMAND ${GAME} --unpaced --headless ${ARGN} ${WORK} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "game ended with ${rc}")
  endif()
  file(GLOB frames ${WORK}/*.png)
  set(frames "${frames}" PARENT_SCOPE)
endfunction()

if(CASE STREQUAL "folder")
  file(REMOVE_RECURSE ${WORK})
  execute_process(COMMAND ${GAME} --unpaced --headless --frames 3 --dump-frames 0:1 ${WORK}/new/deeper
                  RESULT_VARIABLE rc)
  file(GLOB frames ${WORK}/new/deeper/*.png)
  list(LENGTH frames n)
  if(NOT rc EQUAL 0 OR NOT n EQUAL 2)
    message(FATAL_ERROR "expected exit 0 and two frames in a new folder, got ${rc} and: ${frames}")
  endif()
  return()
endif()

if(CASE STREQUAL "unwritable")
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK})
  # A folder under a plain file can be neither made nor written, whoever runs the test.
  file(WRITE ${WORK}/plain "")
  foreach(args "--dump-frames;0:1;${WORK}/plain/frames" "--trace;${WORK}/plain/game.trace;--play;7;123;--seed;3"
               "--screen-log;${WORK}/plain/screens.txt")
    execute_process(COMMAND ${GAME} --unpaced --headless --frames 30 ${args}
                    RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 120)
    if(rc EQUAL 0 OR NOT err MATCHES "cannot")
      message(FATAL_ERROR "${args}: expected a failed run with a message, got ${rc}: ${err}")
    endif()
  endforeach()
  return()
endif()

if(CASE STREQUAL "late")
  set(game --unpaced --headless --play 7 123 --seed 123 --frames 1704)
  file(REMOVE_RECURSE ${WORK})
  foreach(run late whole)
    file(MAKE_DIRECTORY ${WORK}/${run})
  endforeach()
  execute_process(COMMAND ${GAME} ${game} --dump-frames 1700:1703 ${WORK}/late RESULT_VARIABLE late_rc)
  execute_process(COMMAND ${GAME} ${game} --dump-frames 1700:1703 ${WORK}/whole --screenshot-dir ${WORK}/shots
                  RESULT_VARIABLE whole_rc)
  if(NOT late_rc EQUAL 0 OR NOT whole_rc EQUAL 0)
    message(FATAL_ERROR "the games ended with ${late_rc} and ${whole_rc}")
  endif()
  foreach(i RANGE 1700 1703)
    foreach(f frame00${i}.png frame00${i}.txt)
      if(NOT EXISTS ${WORK}/late/${f} OR NOT EXISTS ${WORK}/whole/${f})
        message(FATAL_ERROR "${f} was not written by both runs")
      endif()
      file(SHA256 ${WORK}/late/${f} late)
      file(SHA256 ${WORK}/whole/${f} whole)
      if(NOT late STREQUAL whole)
        message(FATAL_ERROR "${f} of the run drawn from frame 1692 differs from the run drawn from the start")
      endif()
    endforeach()
  endforeach()
  return()
endif()

if(CASE STREQUAL "first")
  # check_frame(N WHAT COLOUR...): frame N of the last run shows the colours.
  function(check_frame _n _what)
    execute_process(COMMAND ${CHECK} ${WORK}/frame000${_n}.png 640 448 ${ARGN} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "frame000${_n}.png is not ${_what}")
    endif()
  endfunction()
  run_game(--frames 1 --dump-frames 0:0)
  if(NOT frames STREQUAL "${WORK}/frame000000.png")
    message(FATAL_ERROR "expected frame000000.png alone, found: ${frames}")
  endif()
  check_frame(000 "a 640 x 448 picture" 000000:0)
  run_game(--frames 103 --dump-frames 2:102)
  # The intro's floor lies lit along the bottom; its stop leaves the screen
  # black; then the front end's loading screen fades in over the title
  # picture: its rule is drawn across, the picture's blue shows above the
  # band and nothing is left at the clear colour (black).
  check_frame(002 "the intro movie's first picture" 000000:<100@0,340,640,448)
  check_frame(101 "the black screen the intro leaves" 000000:286720)
  check_frame(102 "a 640 x 448 picture of the loading screen over the title picture" d8a828:600@0,251,640,252
              203870:1000@0,0,640,40 000000:<1000@0,0,640,290)
  return()
endif()

run_game(--frames 4 --dump-frames 1:2)
list(LENGTH frames n)
if(NOT n EQUAL 2 OR NOT EXISTS ${WORK}/frame000001.png OR NOT EXISTS ${WORK}/frame000002.png)
  message(FATAL_ERROR "expected frame000001.png and frame000002.png, found: ${frames}")
endif()
file(READ ${WORK}/frame000001.png head LIMIT 8 HEX)
if(NOT head STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "frame000001.png is not a PNG file")
endif()
